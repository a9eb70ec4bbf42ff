// score_floor score FILE: the least work `tavrin-cli score FILE` can do, for timing
// the product against. The same input read in the same pieces, the same
// lookups in the same embedded tables, the same bytes out; no checks beyond
// what the output needs, no error texts, no caching layers.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "floor_tables.hpp"
#include "tavrin/data/tables.hpp"

namespace {

using namespace tavrin::floors;

unsigned MarkCode(std::string_view m) {
  return ((static_cast<unsigned>(static_cast<unsigned char>(m[0]) - 0x81) * 10 + unsigned(m[1] - '0')) * 126 +
          (static_cast<unsigned char>(m[2]) - 0x81)) *
             10 +
         unsigned(m[3] - '0');
}

void AppendScore(std::string& out, const Grades& g, const int* s, int surname, int given) {
  const int heaven = surname == 1 ? s[0] + 1 : s[0] + s[1], last_surname = s[surname - 1];
  int given_sum = 0;
  for (int i = 0; i < given; ++i) given_sum += s[surname + i];
  const int earth = given == 1 ? given_sum + 1 : given_sum, person = last_surname + s[surname];
  const int total = (surname == 1 ? s[0] : s[0] + s[1]) + given_sum;
  const int outer = total - person + (surname == 1) + (given == 1);
  static const std::vector<std::string> texts = [] {  // every score in half points
    std::vector<std::string> all;
    for (int h = 0; h <= 200; ++h) all.push_back(ScoreText(h));
    return all;
  }();
  out += texts[static_cast<std::size_t>(g.HalfPoints({heaven, person, earth, total, outer}))];
}

std::size_t SeparatorAt(std::string_view t, std::size_t at) {
  const char c = t[at];
  if (c == '\r') return at + 1 < t.size() && t[at + 1] == '\n' ? 2 : 1;
  if (c == ' ' || c == '\t' || c == '\n' || c == ',' || c == ';' || c == '\0') return 1;
  const std::string_view ch = t.substr(at, CharLength(t, at));
  return ch == "、" || ch == "，" || ch == "；" || ch == "　" ? 2 : 0;
}

// The items seen: open addressing, an item of up to eight bytes held in its
// slot, a longer one by index into `long_items`.
class SeenItems {
 public:
  bool Insert(std::string_view item) {  // true when new
    std::uint64_t word = 0;
    if (item.size() <= 8) {
      std::memcpy(&word, item.data(), item.size());
    } else {
      for (const char c : item) word = (word ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    const std::uint64_t size = item.size() + 1;
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Spread(word, size) & mask;
    for (; slots_[at].size != 0; at = (at + 1) & mask) {
      const Slot& s = slots_[at];
      if (s.size == size && s.word == word && (item.size() <= 8 || long_items_[s.index] == item))
        return false;
    }
    Slot slot{word, size, 0};
    if (item.size() > 8) {
      slot.index = long_items_.size();
      long_items_.emplace_back(item);
    }
    if (2 * ++used_ > slots_.size()) {
      std::vector<Slot> old(slots_.size() * 2);
      old.swap(slots_);
      for (const Slot& s : old)
        if (s.size != 0) Put(s);
    }
    Put(slot);
    return true;
  }

 private:
  struct Slot {
    std::uint64_t word, size, index;
  };
  static std::uint64_t Spread(std::uint64_t word, std::uint64_t size) {
    std::uint64_t h = (word ^ size * 0x9E3779B97F4A7C15ull) * 0xFF51AFD7ED558CCDull;
    return h ^ h >> 29;
  }
  void Put(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Spread(slot.word, slot.size) & mask;
    while (slots_[at].size != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  std::vector<std::string> long_items_;
  std::size_t used_ = 0;
};

// A character with no GBK form travels as four bytes lead, digit, lead, digit
// holding its code point, as GBK text never has a lead byte before a digit.
bool IsMark(std::string_view t, std::size_t at) {
  if (at + 4 > t.size() || !Lead(t[at]) || !Lead(t[at + 2])) return false;
  if (t[at + 1] < '0' || t[at + 1] > '9' || t[at + 3] < '0' || t[at + 3] > '9') return false;
  const unsigned code = MarkCode(t.substr(at, 4));
  return code >= 0x80 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}
std::size_t MarkedLength(std::string_view t, std::size_t at) { return IsMark(t, at) ? 4 : CharLength(t, at); }

void ScoreItem(std::string& out, std::string_view item, const Grades& g, const StrokeTable& strokes,
               SeenItems& seen) {
  AppendNamingControls(out, item);
  out += '\t';
  if (!seen.Insert(item)) {
    out += "重复\n";
    return;
  }
  std::string_view chars[6];
  std::size_t count = 0;
  for (std::size_t at = 0; at < item.size() && count < 6; at += MarkedLength(item, at))
    chars[count++] = item.substr(at, MarkedLength(item, at));
  const int surname = count >= 3 && chars[0].size() == 2 && chars[1].size() == 2 &&
                              strokes.IsCompoundSurname(item.substr(0, 4))
                          ? 2
                          : 1;
  if (count < std::size_t(surname) + 1 || count > std::size_t(surname) + 3 || count == 6) {
    out += "不是姓名\n";
    return;
  }
  int s[5];
  for (std::size_t i = 0; i < count; ++i) {
    s[i] = strokes.HanziStrokes(chars[i]);
    if (s[i] <= 0) {
      out += "无法计分：";
      AppendNamingControls(out, chars[i]);
      out += '\n';
      return;
    }
  }
  AppendScore(out, g, s, surname, static_cast<int>(count) - surname);
  out += '\n';
}

// UTF-8 to GBK one character at a time, a character GBK lacks as its mark:
// only for a piece that does not convert whole.
std::string_view ToGbkMarking(std::string_view utf8, Converter& to_gbk, std::string& marked) {
  marked.clear();
  for (std::size_t at = 0; at < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[at]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string_view gbk = to_gbk.Convert(utf8.substr(at, n));
    if (gbk.data() != nullptr) {
      marked += gbk;
    } else {
      unsigned code = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
      for (std::size_t i = 1; i < n; ++i)
        code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
      marked += static_cast<char>(0x81 + code / 12600);
      marked += static_cast<char>('0' + code / 1260 % 10);
      marked += static_cast<char>(0x81 + code / 10 % 126);
      marked += static_cast<char>('0' + code % 10);
    }
    at += n;
  }
  return marked;
}

// GBK with marks to UTF-8, a control character's mark as its code.
std::string_view ToUtf8Marking(std::string_view gbk, Converter& to_utf8, std::string& shown) {
  shown.clear();
  for (std::size_t at = 0; at < gbk.size();) {
    if (!IsMark(gbk, at)) {
      const std::size_t n = CharLength(gbk, at);
      shown += to_utf8.Convert(gbk.substr(at, n));
      at += n;
      continue;
    }
    const unsigned code = MarkCode(gbk.substr(at, 4));
    if (code <= 0x9F) {
      char text[8];
      std::snprintf(text, sizeof text, "U+%04X", code);
      shown += text;
    } else if (code < 0x800) {
      shown += static_cast<char>(0xC0 | code >> 6);
      shown += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      shown += static_cast<char>(0xE0 | code >> 12);
      shown += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      shown += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      shown += static_cast<char>(0xF0 | code >> 18);
      shown += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      shown += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      shown += static_cast<char>(0x80 | (code & 0x3F));
    }
    at += 4;
  }
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* input = argc > 2 ? std::fopen(argv[2], "rb") : stdin;  // argv[1] is "score"
  if (!input) return 1;
  const Grades grades(tavrin::data::RelationTable());
  StrokeTable strokes;
  Converter to_gbk("GBK", "UTF-8"), to_utf8("UTF-8", "GBK");
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::string utf8, out, marked, shown;
  SeenItems seen;
  for (bool at_end = false; !at_end;) {
    const std::size_t kept = utf8.size();
    utf8.resize(kept + kPiece);
    const std::size_t got = std::fread(utf8.data() + kept, 1, kPiece, input);
    utf8.resize(kept + got);
    at_end = got < kPiece;
    if (kept == 0 && utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
    const std::size_t whole =
        at_end ? utf8.size() : utf8.find_last_of(std::string_view(" \t\r\n,;\0", 7)) + 1;
    std::string_view gbk = to_gbk.Convert(std::string_view(utf8.data(), whole));
    if (gbk.data() == nullptr) gbk = ToGbkMarking(std::string_view(utf8.data(), whole), to_gbk, marked);
    out.clear();
    std::size_t start = 0, at = 0;
    while (at < gbk.size()) {
      const std::size_t separator = SeparatorAt(gbk, at);
      if (separator == 0) {
        at += CharLength(gbk, at);
        continue;
      }
      if (at > start) ScoreItem(out, gbk.substr(start, at - start), grades, strokes, seen);
      start = at += separator;
    }
    if (start < gbk.size()) ScoreItem(out, gbk.substr(start), grades, strokes, seen);
    std::string_view text = to_utf8.Convert(out);
    if (text.data() == nullptr) text = ToUtf8Marking(out, to_utf8, shown);
    std::fwrite(text.data(), 1, text.size(), stdout);
    utf8.erase(0, whole);
  }
  return 0;
}
