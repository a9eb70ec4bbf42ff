#include "core/dictionary/index.hpp"

#include <algorithm>
#include <array>
#include <atomic>

#include "core/dictionary/lookup_rules.hpp"
#include "core/dictionary/pinyin.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// Every lead byte is 0x81 or above, so no two-byte character has a code below
// 0x8000: the index keeps a slot for each code from there, the code less 0x8000.
constexpr std::size_t kSlots = 0x8000;
constexpr std::array<std::string_view, 5> kElements = {"金", "木", "水", "火", "土"};

bool IsTwoByteAt(std::string_view text, std::size_t at) { return CharLengthAt(text, at) == 2; }

// The slot of the character at `at`, which must open with a lead byte.
std::size_t SlotAt(std::string_view text, std::size_t at) {
  return (std::size_t{static_cast<unsigned char>(text[at])} << 8 | static_cast<unsigned char>(text[at + 1])) -
         0x8000;
}

constexpr std::array<std::size_t, kElements.size()> kElementSlots = [] {
  std::array<std::size_t, kElements.size()> slots{};
  for (std::size_t e = 0; e < kElements.size(); ++e) slots[e] = CharacterIndex::Slot(kElements[e]);
  return slots;
}();

// Calls visit(slot, position) for the first character-aligned place of every
// two-byte character of the text: what a forward search for it would find.
template <typename Visit>
void ForEachFirstPlace(std::string_view text, Visit&& visit) {
  std::vector<bool> seen(kSlots);
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
    if (!IsTwoByteAt(text, at)) continue;
    const std::size_t slot = SlotAt(text, at);
    if (!seen[slot]) {
      seen[slot] = true;
      visit(slot, at);
    }
  }
}

// Calls visit(slot, rest) for the first row keyed "√" + character + "|" of each
// character, rest being the text after the key.
template <typename Visit>
void ForEachFirstRow(std::string_view table, Visit&& visit) {
  std::vector<bool> seen(kSlots);
  for (std::size_t at = 0; at < table.size(); at += CharLengthAt(table, at)) {
    if (table.substr(at, 2) != "√" || at + 4 >= table.size() || !IsLeadByte(table[at + 2]) ||
        table[at + 4] != '|') {
      continue;
    }
    const std::size_t slot = SlotAt(table, at + 2);
    if (!seen[slot]) {
      seen[slot] = true;
      visit(slot, table.substr(at + 5));
    }
  }
}

// For tables of lines "<syllable> <characters>": calls visit(slot, syllable)
// for each character's first place, the syllable being what the text before it
// holds from its line's start up to the first space (empty when there is none).
template <typename Visit>
void ForEachFirstLine(std::string_view table, Visit&& visit) {
  std::size_t line_start = 0, space = std::string_view::npos;
  std::vector<bool> seen(kSlots);
  for (std::size_t at = 0; at < table.size(); at += CharLengthAt(table, at)) {
    if (table[at] == '\n') {
      line_start = at + 1;
      space = std::string_view::npos;
      continue;
    }
    if (table[at] == ' ' && space == std::string_view::npos) space = at;
    if (!IsTwoByteAt(table, at)) continue;
    const std::size_t slot = SlotAt(table, at);
    if (seen[slot]) continue;
    seen[slot] = true;
    const bool has_syllable = space != std::string_view::npos && space > line_start;
    visit(slot, has_syllable ? table.substr(line_start, space - line_start) : std::string_view());
  }
}

bool IsGb2312Slot(std::size_t slot) {
  const std::size_t lead = (slot >> 8) + 0x80, trail = slot & 0xFF;
  return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// The index once anyone has asked for it, so that IfWorthIt answers from it
// at once after that.
std::atomic<const CharacterIndex*> built_index = nullptr;

}  // namespace

const CharacterIndex& CharacterIndex::Get() {
  static const CharacterIndex index;
  built_index.store(&index, std::memory_order_release);
  return index;
}

const CharacterIndex* CharacterIndex::IfWorthIt() {
  // A search reads at most the hundred-odd kilobytes of its tables; building
  // the index takes about fifteen million instructions. A name asks about its
  // three to five characters a few times each.
  constexpr int kSearchedLookups = 40;
  static std::atomic<int> lookups = 0;
  if (const CharacterIndex* index = built_index.load(std::memory_order_acquire)) return index;
  if (lookups.fetch_add(1, std::memory_order_relaxed) < kSearchedLookups) return nullptr;
  return &Get();
}

CharacterIndex::CharacterIndex() : entries_(kSlots) {
  // Stroke counts: the search asks the tables in the order names, simplified
  // forms, cells, groups, and the first to hold a character answers. Each
  // table writes the characters it holds, the last asked first, so that an
  // earlier table overwrites a later one.
  {
    const std::string_view table = data::StrokeGroups();
    int open = -1, close = -1;  // 1-based places of the last braces
    std::vector<bool> seen(kSlots);
    for (std::size_t at = 0; at < table.size(); at += CharLengthAt(table, at)) {
      if (table[at] == '{') open = static_cast<int>(at + 1);
      if (table[at] == '}') close = static_cast<int>(at + 1);
      if (!IsTwoByteAt(table, at) || seen[SlotAt(table, at)]) continue;
      seen[SlotAt(table, at)] = true;
      const int count = open < 0 || close < open
                            ? 0
                            : ReadNumber(table.substr(static_cast<std::size_t>(open),
                                                      static_cast<std::size_t>(close - open - 1)));
      entries_[SlotAt(table, at)].strokes = static_cast<std::int16_t>(count);
    }
  }
  const std::string_view cell_table = data::CharStrokeCells();
  ForEachFirstPlace(cell_table, [&](std::size_t slot, std::size_t at) {
    const int count = at + 2 <= cell_table.size() ? ReadNumber(cell_table.substr(at + 2, 2)) : 0;
    entries_[slot].strokes = static_cast<std::int16_t>(count);
  });
  const std::string_view simp_trad = data::SimpTradStrokes();
  ForEachFirstRow(simp_trad, [&](std::size_t slot, std::string_view rest) {
    entries_[slot].strokes = static_cast<std::int16_t>(ReadNumber(TextBefore(TextAfter(rest, "|"), "|")));
    const std::string_view form = TextBefore(rest, "|");
    entries_[slot].simp_trad = static_cast<std::uint32_t>(form.data() - simp_trad.data()) + 1;
    entries_[slot].simp_trad_size = static_cast<std::uint8_t>(form.size());
  });
  ForEachFirstRow(data::NameCharStrokes(), [&](std::size_t slot, std::string_view rest) {
    entries_[slot].strokes = static_cast<std::int16_t>(ReadNumber(TextBefore(rest, "|")));
  });

  // Elements: the label of the group before the character's first place, that
  // is the element character standing last before it.
  {
    const std::string_view table = data::ElementGroups();
    std::uint8_t last = 5;  // the element of the last element character passed; 5 for none yet
    std::vector<bool> seen(kSlots);
    for (std::size_t at = 0; at < table.size(); at += CharLengthAt(table, at)) {
      if (!IsTwoByteAt(table, at)) continue;
      const std::size_t slot = SlotAt(table, at);
      if (!seen[slot]) {
        seen[slot] = true;
        entries_[slot].element = last;
      }
      for (std::size_t e = 0; e < kElements.size(); ++e) {
        if (slot == kElementSlots[e]) last = static_cast<std::uint8_t>(e);
      }
    }
  }

  // Readings: every line of the pinyin table that holds the character, in
  // order, the main reading moved first; the fallback for the rest. The
  // (character, line) pairs are gathered in table order and then grouped by
  // character with a counting sort, which keeps each character's lines in order.
  const std::vector<std::string_view> lines = SplitText(data::PinyinTable(), "\r\n");
  std::vector<std::uint32_t> line_of_place;  // the lines of slot 0's places, then slot 1's, ...
  std::vector<std::uint32_t> first_place(kSlots + 1, 0);
  {
    struct Place {
      std::uint32_t slot, line;
    };
    std::vector<Place> places;
    places.reserve(data::PinyinTable().size() / 2);
    std::vector<std::uint32_t> last_line(kSlots, 0);  // line number + 1 of the slot's last place
    for (std::uint32_t number = 1; number <= lines.size(); ++number) {
      const std::string_view line = lines[number - 1];
      for (std::size_t at = 0; at < line.size(); at += CharLengthAt(line, at)) {
        if (!IsTwoByteAt(line, at)) continue;
        const std::size_t slot = SlotAt(line, at);
        if (last_line[slot] == number) continue;
        last_line[slot] = number;
        places.push_back({static_cast<std::uint32_t>(slot), number - 1});
        ++first_place[slot + 1];
      }
    }
    for (std::size_t slot = 0; slot < kSlots; ++slot) first_place[slot + 1] += first_place[slot];
    line_of_place.resize(places.size());
    std::vector<std::uint32_t>& next = last_line;  // where each slot's next line goes
    std::copy(first_place.begin(), first_place.end() - 1, next.begin());
    for (const Place& place : places) line_of_place[next[place.slot]++] = place.line;
  }
  auto has_readings = [&](std::size_t slot) { return first_place[slot + 1] > first_place[slot]; };

  // Until the readings are written, a slot's pinyin fields hold the syllable
  // that the answer needs from another table, as a place in that table: the
  // main reading for a character with readings, the fallback for a GB2312
  // character without. Only one of the two is ever needed, so they share the fields.
  const std::string_view mains = data::MainReadings(), firsts = data::FirstReadings();
  ForEachFirstLine(mains, [&](std::size_t slot, std::string_view syllable) {
    if (!has_readings(slot)) return;
    entries_[slot].pinyin = static_cast<std::uint32_t>(syllable.data() - mains.data());
    entries_[slot].pinyin_size = static_cast<std::uint32_t>(syllable.size());
  });
  ForEachFirstLine(firsts, [&](std::size_t slot, std::string_view syllable) {
    if (has_readings(slot) || !IsGb2312Slot(slot)) return;
    entries_[slot].pinyin = static_cast<std::uint32_t>(syllable.data() - firsts.data());
    entries_[slot].pinyin_size = static_cast<std::uint32_t>(syllable.size());
  });

  // Each line's syllable, tone-marked once. Joining marked syllables with ","
  // is what marking the joined syllables gives, as long as none is empty or
  // holds a "," itself (the join would then skip or split one); a character
  // with such a reading goes through MainReadingFirst.
  // They open the readings' text, so that a character with one reading points there.
  std::vector<std::string_view> syllables(lines.size());
  std::vector<std::uint32_t> marked(lines.size()), marked_size(lines.size());
  std::vector<bool> plain(lines.size());
  GbkText marked_text;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    syllables[line] = TextBefore(lines[line], " ");
    plain[line] = !syllables[line].empty() && syllables[line].find(',') == std::string_view::npos;
    if (!plain[line]) continue;
    marked[line] = static_cast<std::uint32_t>(marked_text.size());
    marked_text += MarkTones(syllables[line]);
    marked_size[line] = static_cast<std::uint32_t>(marked_text.size()) - marked[line];
  }
  readings_ = marked_text;
  std::vector<std::string_view> readings;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    Entry& entry = entries_[slot];
    if (!has_readings(slot)) {
      if (!IsGb2312Slot(slot)) continue;
      const std::string_view first = firsts.substr(entry.pinyin, entry.pinyin_size);
      entry.pinyin = static_cast<std::uint32_t>(readings_.size());
      readings_ += first;
      continue;
    }
    const std::string_view main = mains.substr(entry.pinyin, entry.pinyin_size);
    const auto begin = line_of_place.begin() + first_place[slot],
               end = line_of_place.begin() + first_place[slot + 1];
    if (!std::all_of(begin, end, [&](std::uint32_t line) { return plain[line]; })) {
      readings.clear();
      for (auto line = begin; line != end; ++line) readings.push_back(syllables[*line]);
      entry.pinyin = static_cast<std::uint32_t>(readings_.size());
      readings_ += MainReadingFirst(readings, main);
      entry.pinyin_size = static_cast<std::uint32_t>(readings_.size()) - entry.pinyin;
      continue;
    }
    if (end - begin == 1) {  // the one reading, as marked
      entry.pinyin = marked[*begin];
      entry.pinyin_size = marked_size[*begin];
      continue;
    }
    const auto moved =
        main.empty() ? end
                     : std::find_if(begin, end, [&](std::uint32_t line) { return syllables[line] == main; });
    entry.pinyin = static_cast<std::uint32_t>(readings_.size());
    auto append = [&](std::uint32_t line) {
      if (readings_.size() > entry.pinyin) readings_ += ',';
      readings_.append(marked_text, marked[line], marked_size[line]);
    };
    if (moved != end) append(*moved);
    for (auto line = begin; line != end; ++line) {
      if (line != moved) append(*line);
    }
    entry.pinyin_size = static_cast<std::uint32_t>(readings_.size()) - entry.pinyin;
  }
}

std::string_view CharacterIndex::Element(std::string_view character) const {
  const std::uint8_t element = entries_[Slot(character)].element;
  return element < kElements.size() ? kElements[element] : std::string_view("未");
}

std::string_view CharacterIndex::SimpTradForm(std::string_view character) const {
  const Entry& entry = entries_[Slot(character)];
  if (entry.simp_trad == 0) return {};
  return data::SimpTradStrokes().substr(entry.simp_trad - 1, entry.simp_trad_size);
}

}  // namespace tavrin
