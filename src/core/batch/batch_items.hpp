#pragma once
// How a batch list is read: where one name ends and the next begins, and which
// names are scored, refused or skipped.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/text/gbk_text.hpp"

namespace tavrin {

// The bytes of the separator at text[at] (space, tab, CR, LF, CR LF, "," or
// ";", the full-width "、", "，", "；" or space, or a NUL byte, which ends an
// item rather than hiding the names around it), 0 when no separator starts
// there. `at` must be a character boundary: a trail byte is never read as a
// separator.
std::size_t SeparatorLengthAt(std::string_view text, std::size_t at);

// Calls visit(item, empty) for every item of `text` in order, including the
// empty items between two separators in a row (visit gets them too, so that
// progress can count every item); `empty` is item.empty(). A text may be cut
// at any separator and each piece read on its own.
template <typename Visit>
void ForEachBatchItemOrGap(std::string_view text, Visit&& visit) {
  std::size_t start = 0, at = 0;
  while (at < text.size()) {
    const std::size_t separator = SeparatorLengthAt(text, at);
    if (separator == 0) {
      at += CharLengthAt(text, at);
      continue;
    }
    visit(text.substr(start, at - start));
    at += separator;
    start = at;
  }
  if (start < text.size()) visit(text.substr(start));
}

// The same, for the items that are not empty.
template <typename Visit>
void ForEachBatchItem(std::string_view text, Visit&& visit) {
  ForEachBatchItemOrGap(text, [&](std::string_view item) {
    if (!item.empty()) visit(item);
  });
}

// Every item of a batch input, empty ones included.
std::vector<GbkText> BatchItems(std::string_view input);
// Their number, without making them.
std::size_t CountBatchItems(std::string_view input);

// What a batch does with one item. A name is a surname (one character, or two
// when they are a compound surname of the product's list: 欧阳娜娜 is 欧阳 +
// 娜娜) and one to three given-name characters. Of the right length, it is
// scored when every character is a GBK hanzi with a stroke count, and refused
// naming the first character that is not (a character outside GBK, carried
// as its mark, is one character: outside_gbk.hpp); of any other length it is
// not a name.
struct BatchItemReading {
  enum class Kind { NotAName, Refuse, Score };
  Kind kind = Kind::NotAName;
  std::string_view refused;       // Refuse: the first character without a count
  std::size_t surname_bytes = 0;  // Score: 2, or 4 for a compound surname
  std::array<int, 5> strokes{};   // Score: each character's count, in order
};
BatchItemReading ReadBatchItem(std::string_view item);

// True when `surname` (two characters) is a compound surname of the list.
bool IsCompoundSurname(std::string_view surname);

}  // namespace tavrin
