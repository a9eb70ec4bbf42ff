#pragma once
// What the floor programs share: GBK characters, the table layouts they read,
// one reused conversion each way and the stroke counts of the four stroke
// tables. Written apart from the product's lookups, so that a floor whose
// output matches the product's checks both.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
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

inline int GridGrade(std::string_view g) {
  return g == "大吉" ? 0 : g == "吉" ? 1 : g == "半吉" ? 2 : g == "凶" ? 3 : g == "大凶" ? 4 : -1;
}
inline int TalentGrade(std::string_view g) { return g == "吉" ? 0 : g == "平" ? 1 : g == "凶" ? 2 : -1; }
// In the order of a grid's last digit: 1–2 木, 3–4 火, 5–6 土, 7–8 金, 9–0 水.
inline int ElementIndex(std::string_view e) {
  return e == "木" ? 0 : e == "火" ? 1 : e == "土" ? 2 : e == "金" ? 3 : 4;
}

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
