#pragma once
// A direct table by GBK code of every answer the dictionary gives for a two-byte
// character, built once (on first use, safely from any thread) from the embedded
// tables. Its answers are those of the table searches (dictionary/lookup_rules.hpp)
// for every two-byte code; a lookup is then one array access.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/text/gbk_text.hpp"

namespace tavrin {

class CharacterIndex {
 public:
  // The index, built at the first call (it reads every dictionary table).
  static const CharacterIndex& Get();
  // The index once it pays: nothing for the first lookups of a process, which
  // the table searches answer (with the same answers) far sooner than the
  // index is built, so that a name test asks about a few characters without
  // building it; built at the lookup after them, and from then on. Whoever
  // knows that many lookups are coming (a batch, a list of suggestions) calls
  // Get() directly.
  static const CharacterIndex* IfWorthIt();

  // Only for a two-byte text whose first byte is a lead byte.
  int Strokes(std::string_view character) const { return entries_[Slot(character)].strokes; }
  std::string_view Element(std::string_view character) const;
  std::string_view Pinyin(std::string_view character) const {
    const Entry& entry = entries_[Slot(character)];
    return std::string_view(readings_).substr(entry.pinyin, entry.pinyin_size);
  }
  // The traditional form a SimpTradStrokes row gives the character; empty when no row does.
  std::string_view SimpTradForm(std::string_view character) const;

  static constexpr std::size_t Code(std::string_view character) {
    return static_cast<std::size_t>(static_cast<unsigned char>(character[0])) << 8 |
           static_cast<unsigned char>(character[1]);
  }
  // Where the index keeps a character: its code less 0x8000, since a lead
  // byte is 0x81 or above. Only for a character that opens with a lead byte.
  static constexpr std::size_t Slot(std::string_view character) { return Code(character) - 0x8000; }

 private:
  CharacterIndex();

  // Sixteen bytes a code and no storage of its own: the whole index is one
  // array and one text, so building it makes two allocations that last.
  struct Entry {
    std::int16_t strokes = 0;
    std::uint8_t element = 5;  // 金 木 水 火 土, 5 for 未
    std::uint8_t simp_trad_size = 0;
    std::uint32_t simp_trad = 0;  // byte offset + 1 of the form in SimpTradStrokes; 0 for none
    std::uint32_t pinyin = 0;     // byte offset of the readings in readings_
    std::uint32_t pinyin_size = 0;
  };
  std::vector<Entry> entries_;
  GbkText readings_;  // every code's tone-marked readings, one after another
};

}  // namespace tavrin
