#include "core/suggest/suggest_tables.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

Leaning LeaningNamed(std::string_view name) {
  if (name == "男") return Leaning::Male;
  if (name == "女") return Leaning::Female;
  return Leaning::Either;
}

struct NameCharacterList {
  std::vector<NameCharacter> characters;
  std::unordered_map<std::string_view, std::size_t> by_character;  // views into `characters`
};

const NameCharacterList& List() {
  static const NameCharacterList list = [] {
    NameCharacterList read;
    // |字|倾向|常用度|叠字|字义|
    for (std::string_view row : SplitText(data::NameCharacterTable(), "\r\n")) {
      const std::vector<std::string_view> fields = SplitText(row, "|");
      if (fields.size() < 5 || fields[1].size() != 2) continue;
      read.characters.push_back({GbkText(fields[1]), LeaningNamed(fields[2]), ReadNumber(fields[3]),
                                 fields[4] == "是", fields.size() > 5 ? GbkText(fields[5]) : GbkText()});
    }
    for (std::size_t i = 0; i < read.characters.size(); ++i) {
      read.by_character.emplace(read.characters[i].character, i);
    }
    return read;
  }();
  return list;
}

// The rows of the poem table by their keys (the pair in the order of its
// line), the first row of a key answering: four-byte keys in one
// open-addressing table of row places, built in one walk over the table with
// no allocation per row. A list of suggestions asks for fifty pairs; a map
// of string views over all the rows cost more than the rest of the list.
class PoemIndex {
 public:
  PoemIndex() {
    const std::string_view table = data::PoemLineTable();
    std::size_t rows = 0;
    for (std::size_t at = table.find('\n'); at != std::string_view::npos; at = table.find('\n', at + 1))
      ++rows;
    std::size_t size = 1024;
    while (size < 2 * (rows + 1)) size *= 2;
    places_.assign(size, {0, 0});
    // Rows end with CR LF, neither of which can close a two-byte character.
    for (std::size_t start = 0; start < table.size();) {
      const std::size_t end = std::min(table.find("\r\n", start), table.size());
      const std::string_view row = table.substr(start, end - start);
      if (const std::string_view key = KeyOf(row); key.size() == 4) {
        Place& place = places_[Slot(Packed(key))];
        if (place.row == 0)
          place = {Packed(key), static_cast<std::uint32_t>(start + 1),
                   static_cast<std::uint32_t>(row.size())};
      }
      start = end + 2;
    }
  }

  // The row keyed `key`; empty when there is none.
  std::string_view Row(std::string_view key) const {
    if (key.size() != 4) return {};
    const Place& place = places_[Slot(Packed(key))];
    return place.row == 0 ? std::string_view() : data::PoemLineTable().substr(place.row - 1, place.row_size);
  }

 private:
  struct Place {
    std::uint32_t key = 0;
    std::uint32_t row = 0;  // byte offset + 1 of the row; 0 for a free place
    std::uint32_t row_size = 0;
  };

  // The first field, as FieldAfter reads it; a row "|字字|" is read directly.
  static std::string_view KeyOf(std::string_view row) {
    if (row.size() > 5 && row[0] == '|' && row[5] == '|' && CharLengthAt(row, 1) == 2 &&
        CharLengthAt(row, 3) == 2)
      return row.substr(1, 4);
    return FieldAfter(row, "|");
  }
  static std::uint32_t Packed(std::string_view key) {
    std::uint32_t packed = 0;
    for (const char byte : key) packed = packed << 8 | static_cast<unsigned char>(byte);
    return packed;
  }
  // The place of `key`, or the free place where it would go.
  std::size_t Slot(std::uint32_t key) const {
    const std::size_t mask = places_.size() - 1;
    std::size_t at = (std::size_t{key} * 0x9E3779B97F4A7C15ull) >> 40 & mask;
    while (places_[at].row != 0 && places_[at].key != key) at = (at + 1) & mask;
    return at;
  }

  std::vector<Place> places_;
};

const PoemIndex& Poems() {
  static const PoemIndex index;
  return index;
}

}  // namespace

const std::vector<NameCharacter>& NameCharacters() { return List().characters; }

const NameCharacter* FindNameCharacter(std::string_view character) {
  const NameCharacterList& list = List();
  const auto found = list.by_character.find(character);
  return found != list.by_character.end() ? &list.characters[found->second] : nullptr;
}

std::optional<PoemLine> PoemLineFor(std::string_view first, std::string_view second) {
  const PoemIndex& poems = Poems();
  for (const GbkText& key : {GbkText(first) + GbkText(second), GbkText(second) + GbkText(first)}) {
    const std::string_view row = poems.Row(key);
    if (row.empty()) continue;
    // |key|line|title|author|
    const std::vector<std::string_view> fields = SplitText(row, "|");
    if (fields.size() < 5) continue;
    return PoemLine{GbkText(fields[2]), GbkText(fields[3]), GbkText(fields[4])};
  }
  return std::nullopt;
}

GbkText SourceText(const PoemLine& line) { return line.line + "——《" + line.title + "》" + line.author; }

}  // namespace tavrin
