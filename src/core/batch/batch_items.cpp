#include "core/batch/batch_items.hpp"

#include <algorithm>
#include <cstdint>

#include "core/dictionary/hanzi.hpp"
#include "core/dictionary/index.hpp"
#include "core/text/outside_gbk.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {

std::size_t SeparatorLengthAt(std::string_view text, std::size_t at) {
  switch (text[at]) {
    case '\r':
      return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;  // CR LF is one line break
    case ' ':
    case '\t':
    case '\n':
    case '\0':
    case ',':
    case ';':
      return 1;
    default:
      break;
  }
  const std::string_view character = text.substr(at, CharLengthAt(text, at));
  return character == "、" || character == "，" || character == "；" || character == "　" ? 2 : 0;
}

std::vector<GbkText> BatchItems(std::string_view input) {
  std::vector<GbkText> items;
  ForEachBatchItemOrGap(input, [&](std::string_view item) { items.emplace_back(item); });
  return items;
}

std::size_t CountBatchItems(std::string_view input) {
  std::size_t count = 0;
  ForEachBatchItemOrGap(input, [&](std::string_view) { ++count; });
  return count;
}

bool IsCompoundSurname(std::string_view surname) {
  // The list's rows, "|欧阳|", read once into a sorted list of their four
  // bytes as one number: a batch asks once for every name of three or more
  // characters.
  const auto packed = [](std::string_view four) {
    std::uint32_t key = 0;
    for (const char byte : four) key = key << 8 | static_cast<unsigned char>(byte);
    return key;
  };
  static const std::vector<std::uint32_t> surnames = [&] {
    std::vector<std::uint32_t> read;
    for (std::string_view row : SplitText(data::CompoundSurnameTable(), "\r\n")) {
      if (row.size() == 6 && row.front() == '|' && row.back() == '|')
        read.push_back(packed(row.substr(1, 4)));
    }
    std::sort(read.begin(), read.end());
    return read;
  }();
  return surname.size() == 4 && std::binary_search(surnames.begin(), surnames.end(), packed(surname));
}

BatchItemReading ReadBatchItem(std::string_view item) {
  // The characters of the item, up to one more than a name can hold.
  std::array<std::string_view, 6> characters;
  std::size_t count = 0;
  for (std::size_t at = 0; at < item.size() && count < characters.size();
       at += MarkedCharLengthAt(item, at)) {
    characters[count++] = item.substr(at, MarkedCharLengthAt(item, at));
  }
  const bool compound = count >= 3 && characters[0].size() == 2 && characters[1].size() == 2 &&
                        IsCompoundSurname(item.substr(0, 4));
  const std::size_t surname = compound ? 2 : 1;
  BatchItemReading reading;
  if (count < surname + 1 || count > surname + 3 || count == characters.size()) return reading;
  const CharacterIndex& index = CharacterIndex::Get();
  for (std::size_t i = 0; i < count; ++i) {
    const int strokes = IsGbkHanzi(characters[i]) ? index.Strokes(characters[i]) : 0;
    if (strokes <= 0) {
      reading.kind = BatchItemReading::Kind::Refuse;
      reading.refused = characters[i];
      return reading;
    }
    reading.strokes[i] = strokes;
  }
  reading.kind = BatchItemReading::Kind::Score;
  reading.surname_bytes = 2 * surname;
  return reading;
}

}  // namespace tavrin
