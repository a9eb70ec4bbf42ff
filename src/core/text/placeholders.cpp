#include "core/text/placeholders.hpp"

#include <array>

namespace tavrin {

GbkText FillTemplate(std::string_view text, const TemplateValues& values) {
  // Only a character whose first byte opens some key is compared with the keys.
  std::array<bool, 256> opens{};
  for (const auto& [key, value] : values) {
    if (!key.empty()) opens[static_cast<unsigned char>(key[0])] = true;
  }
  GbkText page;
  page.reserve(text.size() + text.size() / 2);
  std::size_t copied = 0;  // the text before this place is on the page
  for (std::size_t at = 0; at < text.size();) {
    const GbkText* value = nullptr;
    std::size_t key_size = 0;
    if (opens[static_cast<unsigned char>(text[at])]) {
      for (const auto& [key, filled] : values) {
        if (!key.empty() && text.substr(at).starts_with(key)) {
          value = &filled;
          key_size = key.size();
          break;
        }
      }
    }
    if (value == nullptr) {
      at += CharLengthAt(text, at);
      continue;
    }
    page += text.substr(copied, at - copied);
    page += *value;
    at = copied = at + key_size;
  }
  page += text.substr(copied);
  return page;
}

}  // namespace tavrin
