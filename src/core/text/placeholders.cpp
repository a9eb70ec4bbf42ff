#include "core/text/placeholders.hpp"

#include <algorithm>

namespace tavrin {

GbkText FillPlaceholders(std::string_view text, const PlaceholderValues& values) {
  GbkText page;
  page.reserve(text.size() + text.size() / 2);
  std::size_t copied = 0;  // the text before this place is on the page
  bool any_close = true;   // false once no "}" follows a "{/": none follows a later one either
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '{' || at + 1 >= text.size() || text[at + 1] != '/') {
      at += CharLengthAt(text, at);
      continue;
    }
    std::size_t close = at;
    while (any_close && close < text.size() && text[close] != '}') close += CharLengthAt(text, close);
    if (close >= text.size()) any_close = false;
    const auto value =
        !any_close ? values.end() : std::find_if(values.begin(), values.end(), [&](const auto& entry) {
          return entry.first == text.substr(at, close + 1 - at);
        });
    if (value == values.end()) {
      at += 2;
      continue;
    }
    page += text.substr(copied, at - copied);
    page += value->second;
    at = copied = close + 1;
  }
  page += text.substr(copied);
  return page;
}

}  // namespace tavrin
