#include "core/dictionary/pinyin.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "core/dictionary/index.hpp"
#include "core/dictionary/lookup_rules.hpp"

#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The marked vowels, by letter and tone 1–4; "ve" is written ü + marked e.
struct ToneMarks {
  char letter;
  std::array<std::string_view, 4> marked;
};
constexpr ToneMarks kToneMarks[] = {
    {'a', {"ā", "á", "ǎ", "à"}}, {'o', {"ō", "ó", "ǒ", "ò"}}, {'e', {"ē", "é", "ě", "è"}},
    {'i', {"ī", "í", "ǐ", "ì"}}, {'u', {"ū", "ú", "ǔ", "ù"}}, {'v', {"ǖ", "ǘ", "ǚ", "ǜ"}},
};
constexpr std::array<std::string_view, 4> kMarkedVe = {"üē", "üé", "üě", "üè"};

std::string_view Marked(char letter, int tone) {
  for (const ToneMarks& marks : kToneMarks) {
    if (marks.letter == letter) return marks.marked[static_cast<std::size_t>(tone - 1)];
  }
  return {};
}

bool IsOneOf(char letter, std::string_view letters) { return letters.find(letter) != std::string_view::npos; }

GbkText MarkSyllable(std::string_view syllable) {
  if (syllable.empty()) return {};
  const int tone = ReadNumber(syllable.substr(syllable.size() - 1));
  const bool has_digit = syllable.back() >= '0' && syllable.back() <= '9';
  const std::string_view letters = has_digit ? syllable.substr(0, syllable.size() - 1) : syllable;
  const bool has_v = letters.find('v') != std::string_view::npos;
  if (tone == 5 && !has_v) return GbkText(letters);  // the neutral tone goes unmarked

  for (std::size_t at = 0; at < letters.size(); ++at) {
    const char letter = letters[at];
    if (!IsOneOf(letter, "aoeuiv")) continue;
    std::size_t target = at;
    if (letter == 'u' && at + 1 < letters.size() && IsOneOf(letters[at + 1], "aieo")) target = at + 1;
    if (letter == 'i' && at + 1 < letters.size() && IsOneOf(letters[at + 1], "aueo")) target = at + 1;
    const bool ve = letter == 'v' && at + 1 < letters.size() && letters[at + 1] == 'e';
    GbkText result(letters.substr(0, target));
    if (tone >= 1 && tone <= 4) {
      result += ve ? kMarkedVe[static_cast<std::size_t>(tone - 1)] : Marked(letters[target], tone);
    } else {
      // No mark exists for this tone (the neutral lv5, or no digit at all): keep
      // the vowel plain but still write v as ü, and drop the digit.
      result += letters[target] == 'v' ? GbkText(ve ? "üe" : "ü") : GbkText(1, letters[target]);
    }
    result += letters.substr(target + (ve ? 2 : 1));
    return result;
  }
  return GbkText(syllable);  // no vowel letter (m2, ng3): left as it is, digit included
}

}  // namespace

GbkText MarkTones(std::string_view numbered) {
  GbkText result;
  const std::vector<std::string_view> syllables = SplitText(numbered, ",");
  for (std::size_t i = 0; i < syllables.size(); ++i) {
    if (i > 0) result += ',';
    result += MarkSyllable(syllables[i]);
  }
  return result;
}

GbkText MainReadingFirst(const std::vector<std::string_view>& readings, std::string_view main) {
  std::vector<std::string_view> ordered;
  ordered.reserve(readings.size());
  bool moved = false;
  for (std::string_view reading : readings) {
    if (!moved && !main.empty() && reading == main) {
      ordered.insert(ordered.begin(), reading);
      moved = true;
    } else {
      ordered.push_back(reading);
    }
  }
  GbkText numbered;
  for (std::string_view reading : ordered) {
    if (!numbered.empty()) numbered += ',';
    numbered += reading;
  }
  return MarkTones(numbered);
}

namespace {

// Calls visit(place, line_start) for each place of a two-byte character in a
// table of lines parted by `line_break`, in order: the byte matches that are a
// character of their line (no line break can close a two-byte character, so
// the characters of a line are counted from its start). Stops when visit
// returns false.
template <typename Visit>
void ForEachPlaceInLines(std::string_view table, std::string_view character, std::string_view line_break,
                         Visit&& visit) {
  for (std::size_t at = table.find(character); at != std::string_view::npos;
       at = table.find(character, at + 1)) {
    const std::size_t found = table.rfind(line_break, at);
    const std::size_t line_start = found == std::string_view::npos ? 0 : found + line_break.size();
    std::size_t boundary = line_start;
    while (boundary < at) boundary += CharLengthAt(table, boundary);
    if (boundary == at && !visit(at, line_start)) return;
  }
}

}  // namespace

GbkText PinyinBySearch(std::string_view character) {
  if (character.empty()) return {};
  const std::string_view table = data::PinyinTable(), mains = data::MainReadings();
  std::vector<std::string_view> readings;
  std::string_view main;
  if (character.size() == 2 && CharLengthAt(character, 0) == 2) {
    // The same search, walking only the lines that hold a byte match.
    std::size_t taken_line = std::string_view::npos;
    ForEachPlaceInLines(table, character, "\r\n", [&](std::size_t at, std::size_t line_start) {
      if (line_start == taken_line) return true;
      taken_line = line_start;
      const std::size_t line_end = std::min(table.find("\r\n", at), table.size());
      readings.push_back(TextBefore(table.substr(line_start, line_end - line_start), " "));
      return true;
    });
    if (readings.empty()) return FirstReading(character);
    ForEachPlaceInLines(mains, character, "\n", [&](std::size_t at, std::size_t line_start) {
      main = TextBefore(mains.substr(line_start, at - line_start), " ");
      return false;
    });
    return MainReadingFirst(readings, main);
  }
  if (FindText(table, character) < 0) return FirstReading(character);
  for (std::string_view line : SplitText(table, "\r\n")) {
    if (line.empty() || FindText(line, character) < 0) continue;
    readings.push_back(TextBefore(line, " "));
  }
  // The main reading is the line of the main-reading table that holds the
  // character (only characters with more than one reading stand there).
  if (const int position = FindText(mains, character); position > 0) {
    const std::string_view before = mains.substr(0, static_cast<std::size_t>(position - 1));
    const int line_end = FindLastText(before, "\n");
    main = TextBefore(before.substr(line_end < 0 ? 0 : static_cast<std::size_t>(line_end)), " ");
  }
  return MainReadingFirst(readings, main);
}

GbkText PinyinOf(std::string_view character) {
  const CharacterIndex* index =
      character.size() == 2 && IsLeadByte(character[0]) ? CharacterIndex::IfWorthIt() : nullptr;
  return index ? GbkText(index->Pinyin(character)) : PinyinBySearch(character);
}

GbkText FirstReading(std::string_view character) {
  if (character.size() != 2) return {};
  const auto lead = static_cast<unsigned char>(character[0]),
             trail = static_cast<unsigned char>(character[1]);
  if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return {};
  // Lines "<syllable> <characters>": the reading is the start of the line that
  // holds the character.
  const std::string_view table = data::FirstReadings();
  const int position = FindText(table, character);
  if (position < 0) return {};
  const std::string_view before = table.substr(0, static_cast<std::size_t>(position - 1));
  const int line_end = FindLastText(before, "\n");
  const std::string_view line = before.substr(line_end < 0 ? 0 : static_cast<std::size_t>(line_end));
  return GbkText(TextBefore(line, " "));
}

}  // namespace tavrin
