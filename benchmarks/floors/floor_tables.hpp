#pragma once
// What the floor programs share: GBK characters, the table layouts they read,
// one reused conversion each way and the stroke counts of the four stroke
// tables. Written apart from the product's lookups, so that a floor whose
// output matches the product's checks both.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavrin/data/tables.hpp"

namespace tavrin::floors {

inline bool Lead(char b) {
  return static_cast<unsigned char>(b) >= 0x81 && static_cast<unsigned char>(b) <= 0xFE;
}
inline bool Trail(char b) {
  const auto v = static_cast<unsigned char>(b);
  return v >= 0x40 && v <= 0xFE && v != 0x7F;
}
inline std::size_t CharLength(std::string_view t, std::size_t at) {
  return at + 1 < t.size() && Lead(t[at]) && Trail(t[at + 1]) ? 2 : 1;
}
inline std::size_t Code(std::string_view c) {
  return std::size_t{static_cast<unsigned char>(c[0])} << 8 | static_cast<unsigned char>(c[1]);
}

// The place of the first "|" that is a character of its own, not a trail byte.
inline std::size_t BarAt(std::string_view t) {
  std::size_t at = 0;
  while (at < t.size() && t[at] != '|') at += CharLength(t, at);
  return at;
}

// The first place of `pattern` in `t` where a character starts; npos when
// none. Byte matches are tried, each aligned by walking from the last byte
// below 0x40 before it (such a byte is a character of its own).
inline std::size_t FindAligned(std::string_view t, std::string_view pattern) {
  for (std::size_t at = t.find(pattern); at != std::string_view::npos; at = t.find(pattern, at + 1)) {
    std::size_t b = at;
    while (b > 0 && static_cast<unsigned char>(t[b - 1]) >= 0x40) --b;
    while (b < at) b += CharLength(t, b);
    if (b == at) return at;
  }
  return std::string_view::npos;
}

// The last such place; npos when none.
inline std::size_t FindLastAligned(std::string_view t, std::string_view pattern) {
  for (std::size_t at = t.rfind(pattern); at != std::string_view::npos;
       at = at > 0 ? t.rfind(pattern, at - 1) : std::string_view::npos) {
    std::size_t b = at;
    while (b > 0 && static_cast<unsigned char>(t[b - 1]) >= 0x40) --b;
    while (b < at) b += CharLength(t, b);
    if (b == at) return at;
  }
  return std::string_view::npos;
}

inline std::vector<std::string_view> Split(std::string_view t, char bar) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0, start = 0; at <= t.size(); at += at < t.size() ? CharLength(t, at) : 1) {
    if (at == t.size() || t[at] == bar) {
      parts.push_back(t.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}
// The lines of a CR LF table, and the fields of a "|a|b|" row without the outer bars.
inline std::vector<std::string_view> Lines(std::string_view t) {
  std::vector<std::string_view> lines = Split(t, '\n');
  for (auto& line : lines) line = line.substr(0, line.size() - (!line.empty() && line.back() == '\r'));
  return lines;
}
inline std::vector<std::string_view> Fields(std::string_view row) {
  if (!row.empty() && row.front() == '|') row.remove_prefix(1);
  if (!row.empty() && row.back() == '|') row.remove_suffix(1);
  return Split(row, '|');
}
inline int Number(std::string_view t) {
  std::size_t at = t.find_first_not_of(' ');
  int n = 0;
  for (; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at) n = n * 10 + (t[at] - '0');
  return n;
}

// The `count` fields that follow the first `key` of `table`, each up to its next bar.
inline std::vector<std::string_view> ViewsAfter(std::string_view table, std::string_view key, int count) {
  const std::size_t at = FindAligned(table, key);
  std::string_view rest = at == std::string_view::npos ? std::string_view() : table.substr(at + key.size());
  std::vector<std::string_view> fields;
  for (int i = 0; i < count; ++i) {
    const std::size_t end = FindAligned(rest, "|");
    fields.push_back(end == std::string_view::npos ? std::string_view() : rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return fields;
}

inline int GridGrade(std::string_view g) {
  return g == "大吉" ? 0 : g == "吉" ? 1 : g == "半吉" ? 2 : g == "凶" ? 3 : g == "大凶" ? 4 : -1;
}
inline int TalentGrade(std::string_view g) { return g == "吉" ? 0 : g == "平" ? 1 : g == "凶" ? 2 : -1; }
// In the order of a grid's last digit: 1–2 木, 3–4 火, 5–6 土, 7–8 金, 9–0 水.
inline int ElementIndex(std::string_view e) {
  return e == "木" ? 0 : e == "火" ? 1 : e == "土" ? 2 : e == "金" ? 3 : 4;
}

// The grade tables, read once: a score in half points from the five grids
// (天 人 地 总 外), by the penalties of their grades, of the three talents and
// of the relations (from `relations`, rows "|a|b|…|grade|"), each grade read
// from the reading tables.
class Grades {
 public:
  explicit Grades(std::string_view relations) {
    std::fill(std::begin(number_), std::end(number_), -1);
    // |n|summary|grade|hint|detail|
    for (int n = 1; n <= 81; ++n)
      number_[n] = GridGrade(ViewsAfter(data::NumberTextTable(), "|" + std::to_string(n) + "|", 2)[1]);
    // |木火土|summary|grade|detail|foundation|grade|success|grade|
    static constexpr std::string_view kElements[5] = {"木", "火", "土", "金", "水"};
    for (int a = 0; a < 5; ++a) {
      for (int b = 0; b < 5; ++b) {
        for (int c = 0; c < 5; ++c) {
          const std::string key =
              "|" + std::string(kElements[a]) + std::string(kElements[b]) + std::string(kElements[c]) + "|";
          const auto f = ViewsAfter(data::TalentTextTable(), key, 7);
          talent_[a][b][c][0] = TalentGrade(f[1]);
          talent_[a][b][c][1] = TalentGrade(f[4]);
          talent_[a][b][c][2] = TalentGrade(f[6]);
        }
      }
    }
    for (std::string_view row : Lines(relations)) {
      const auto f = Fields(row);
      if (f.size() >= 4) relation_[Number(f[0]) % 10][Number(f[1]) % 10] = TalentGrade(f[3]);
    }
  }
  static int ElementOfGrid(int n) { return (n % 10 + 9) % 10 / 2; }  // 1–2 木 … 9–0 水, as ElementIndex
  int HalfPoints(const int (&grids)[5]) const {
    static constexpr int kGrid[5][5] = {
        {0, 0, 0, 2, 2}, {0, 0, 10, 30, 30}, {0, 0, 2, 20, 20}, {0, 0, 10, 30, 30}, {0, 0, 2, 4, 4}};
    static constexpr int kTalent[4][3] = {
        {0, 2, 10}, {0, 1, 4}, {0, 1, 4}, {0, 1, 2}};  // 三才 基础 成功 关系
    int half = 200;
    for (int k = 0; k < 5; ++k) {
      const int grade = grids[k] >= 1 && grids[k] <= 81 ? number_[grids[k]] : -1;
      if (grade >= 0) half -= kGrid[k][grade];
    }
    const int* t = talent_[ElementOfGrid(grids[0])][ElementOfGrid(grids[1])][ElementOfGrid(grids[2])];
    for (int k = 0; k < 3; ++k) half -= t[k] >= 0 ? kTalent[k][t[k]] : 0;
    const int r = relation_[grids[1] % 10][grids[4] % 10];
    return half - (r >= 0 ? kTalent[3][r] : 0);
  }

 private:
  int number_[82];
  int talent_[5][5][5][3] = {};
  int relation_[10][10] = {};
};

inline std::string ScoreText(int half) { return std::to_string(half / 2) + (half % 2 ? ".5" : ""); }

// Names control bytes other than TAB and LF by their code, as the terminal edge does.
inline void AppendNamingControls(std::string& out, std::string_view t) {
  const auto named = [](char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
  };
  if (std::none_of(t.begin(), t.end(), named)) {
    out += t;
    return;
  }
  for (const char c : t) {
    if (named(c)) {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      out += code;
    } else {
      out += c;
    }
  }
}

// One descriptor and one buffer for every conversion; the view lasts until the next.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() { iconv_close(cd_); }
  std::string_view Convert(std::string_view in) {
    if (buffer_.size() < in.size() * 3 + 4) buffer_.resize(in.size() * 3 + 4);
    char* from = const_cast<char*>(in.data());
    std::size_t from_left = in.size(), to_left = buffer_.size();
    char* to = buffer_.data();
    if (iconv(cd_, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1)) return {};
    return {buffer_.data(), buffer_.size() - to_left};
  }

 private:
  iconv_t cd_;
  std::string buffer_;
};

// The syllable before the first space of a table line ("wang2"); empty when none opens it.
inline std::string_view LineSyllable(std::string_view line) {
  const std::size_t space = line.find(' ');
  return space == std::string_view::npos ? std::string_view() : line.substr(0, space);
}

// Calls visit(code, line) at each place of a two-byte character in a table of lines.
template <typename Visit>
void ForEachCharacterOfLines(std::string_view t, Visit&& visit) {
  for (std::string_view line : Lines(t)) {
    for (std::size_t at = 0; at < line.size(); at += CharLength(line, at))
      if (CharLength(line, at) == 2) visit(Code(line.substr(at)), line);
  }
}

// Each character's main reading, numbered ("wang2"): the main-reading table's
// when a line of the pinyin table holds it too, else its first line's, else
// (for GB2312) the toneless first-reading table's.
class MainReadingTable {
 public:
  MainReadingTable() : first_(0x10000), main_(0x10000), fallback_(0x10000), held_(0x10000) {
    FirstPlaces(data::MainReadings(), main_);
    FirstPlaces(data::FirstReadings(), fallback_);
    std::vector<bool> seen(0x10000);
    ForEachCharacterOfLines(data::PinyinTable(), [&](std::size_t code, std::string_view line) {
      if (!seen[code]) seen[code] = true, first_[code] = LineSyllable(line);
      if (!main_[code].empty() && LineSyllable(line) == main_[code]) held_[code] = true;
    });
  }
  std::string_view Numbered(std::string_view c) const {
    const std::size_t code = Code(c);
    if (held_[code]) return main_[code];
    if (first_[code].data() != nullptr) return first_[code];
    const bool gb2312 = code >> 8 >= 0xB0 && code >> 8 <= 0xF7 && (code & 0xFF) >= 0xA1;
    return gb2312 ? fallback_[code] : std::string_view();
  }

 private:
  static void FirstPlaces(std::string_view t, std::vector<std::string_view>& syllables) {
    std::vector<bool> seen(0x10000);
    ForEachCharacterOfLines(t, [&](std::size_t code, std::string_view line) {
      if (!seen[code]) seen[code] = true, syllables[code] = LineSyllable(line);
    });
  }
  std::vector<std::string_view> first_, main_, fallback_;
  std::vector<bool> held_;
};

// A numbered syllable tone-marked: the mark on the first vowel, or on the
// second of ua ui ue uo ia iu ie io; v written ü; the neutral tone unmarked.
inline std::string MarkSyllable(std::string_view s) {
  if (s.empty()) return {};
  const bool digit = s.back() >= '0' && s.back() <= '9';
  const int tone = digit ? s.back() - '0' : 0;
  const std::string_view letters = digit ? s.substr(0, s.size() - 1) : s, vowels = "aoeiuv";
  if (tone == 5 && letters.find('v') == std::string_view::npos) return std::string(letters);
  const std::size_t at = letters.find_first_of(vowels);
  if (at == std::string_view::npos) return std::string(s);
  const char next = at + 1 < letters.size() ? letters[at + 1] : ' ';
  const std::size_t target =
      (letters[at] == 'u' && std::string_view("aieo").find(next) != std::string_view::npos) ||
              (letters[at] == 'i' && std::string_view("aueo").find(next) != std::string_view::npos)
          ? at + 1
          : at;
  const bool ve = letters[at] == 'v' && next == 'e';
  static constexpr std::string_view kMarks[6][4] = {{"ā", "á", "ǎ", "à"}, {"ō", "ó", "ǒ", "ò"},
                                                    {"ē", "é", "ě", "è"}, {"ī", "í", "ǐ", "ì"},
                                                    {"ū", "ú", "ǔ", "ù"}, {"ǖ", "ǘ", "ǚ", "ǜ"}};
  static constexpr std::string_view kVe[4] = {"üē", "üé", "üě", "üè"};
  std::string out(letters.substr(0, target));
  const auto mark = static_cast<std::size_t>(tone - 1);
  if (tone >= 1 && tone <= 4) {
    out += ve ? kVe[mark] : kMarks[vowels.find(letters[target])][mark];
  } else {
    out += letters[target] == 'v' ? std::string(ve ? "üe" : "ü") : std::string(1, letters[target]);
  }
  out += letters.substr(target + (ve ? 2 : 1));
  return out;
}

// The toneless letters and the tone (5 for none) of a numbered syllable, as the marked one reads back.
inline std::pair<std::string_view, int> SplitTone(std::string_view s) {
  if (s.find_first_of("aoeiuv") == std::string_view::npos) return {s, 5};
  const bool digit = !s.empty() && s.back() >= '0' && s.back() <= '9';
  const int tone = digit && s.back() >= '1' && s.back() <= '4' ? s.back() - '0' : 5;
  return {digit ? s.substr(0, s.size() - 1) : s, tone};
}

// Stroke counts of every two-byte code: the name list first, then the
// simplified-traditional rows, the cells, the groups; in each table the first
// place of a character counts.
class StrokeTable {
 public:
  StrokeTable() : strokes_(0x10000), hanzi_(0x10000, -1) {
    std::vector<bool> seen(0x10000);
    const std::string_view groups = data::StrokeGroups();
    int section = 0;
    for (std::size_t at = 0; at < groups.size(); at += CharLength(groups, at)) {
      if (groups[at] == '{') section = Number(groups.substr(at + 1));
      if (CharLength(groups, at) == 2 && !seen[Code(groups.substr(at))])
        seen[Code(groups.substr(at))] = true, strokes_[Code(groups.substr(at))] = static_cast<short>(section);
    }
    std::fill(seen.begin(), seen.end(), false);
    const std::string_view cells = data::CharStrokeCells();
    for (std::size_t at = 0; at < cells.size(); at += CharLength(cells, at)) {
      if (CharLength(cells, at) == 2 && !seen[Code(cells.substr(at))])
        seen[Code(cells.substr(at))] = true,
        strokes_[Code(cells.substr(at))] = static_cast<short>(Number(cells.substr(at + 2, 2)));
    }
    Rows(data::SimpTradStrokes(), 1);
    Rows(data::NameCharStrokes(), 0);
    for (std::string_view row : Lines(data::CompoundSurnameTable())) {
      if (row.size() == 6 && row[0] == '|' && row[5] == '|') compound_.push_back(Pair(row.substr(1, 4)));
    }
    std::sort(compound_.begin(), compound_.end());
  }
  int Strokes(std::string_view c) const { return strokes_[Code(c)]; }
  // The count of a GBK hanzi (U+4E00–U+9FA5, the compatibility ideographs, 〇); 0 for anything else.
  int HanziStrokes(std::string_view c) const {
    if (c.size() != 2) return 0;
    signed char& known = hanzi_[Code(c)];
    if (known < 0) {
      const std::string_view u = to_utf8_.Convert(c);
      const unsigned p = u.size() != 3 ? 0 : (u[0] & 0x0Fu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
      known = (p >= 0x4E00 && p <= 0x9FA5) || (p >= 0xF900 && p <= 0xFAFF) || p == 0x3007;
    }
    return known ? strokes_[Code(c)] : 0;
  }
  bool IsCompoundSurname(std::string_view s) const {
    return std::binary_search(compound_.begin(), compound_.end(), Pair(s));
  }

 private:
  // "√字|" rows; the count is the field after `skip` others.
  void Rows(std::string_view t, int skip) {
    std::vector<bool> seen(0x10000);
    for (std::size_t at = 0; at < t.size(); at += CharLength(t, at)) {
      if (t.substr(at, 2) != "√" || at + 4 >= t.size() || !Lead(t[at + 2]) || t[at + 4] != '|') continue;
      const std::size_t code = Code(t.substr(at + 2));
      if (seen[code]) continue;
      seen[code] = true;
      std::string_view rest = t.substr(at + 5);
      for (int k = 0; k < skip; ++k) rest = rest.substr(BarAt(rest) + 1);
      strokes_[code] = static_cast<short>(Number(rest));
    }
  }
  std::vector<short> strokes_;
  mutable std::vector<signed char> hanzi_;
  mutable Converter to_utf8_{"UTF-8", "GBK"};
  static std::uint32_t Pair(std::string_view s) {
    return static_cast<std::uint32_t>(Code(s) << 16 | Code(s.substr(2)));
  }
  std::vector<std::uint32_t> compound_;
};

}  // namespace tavrin::floors
