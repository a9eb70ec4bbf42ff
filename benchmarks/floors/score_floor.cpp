// score_floor score FILE: the least work `tavrin-cli score FILE` can do, for timing
// the product against. The same input read in the same pieces, the same
// lookups in the same embedded tables, the same bytes out; no checks beyond
// what the output needs, no error texts, no caching layers.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "floor_tables.hpp"
#include "tavrin/data/tables.hpp"

namespace {

using namespace tavrin::floors;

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
  if (c == ' ' || c == '\t' || c == '\n' || c == ',' || c == ';') return 1;
  const std::string_view ch = t.substr(at, CharLength(t, at));
  return ch == "、" || ch == "，" || ch == "；" || ch == "　" ? 2 : 0;
}

void ScoreItem(std::string& out, std::string_view item, const Grades& g, const StrokeTable& strokes) {
  std::string_view chars[6];
  std::size_t count = 0;
  for (std::size_t at = 0; at < item.size() && count < 6; at += CharLength(item, at))
    chars[count++] = item.substr(at, CharLength(item, at));
  const int surname = count >= 3 && chars[0].size() == 2 && chars[1].size() == 2 &&
                              strokes.IsCompoundSurname(item.substr(0, 4))
                          ? 2
                          : 1;
  if (count < std::size_t(surname) + 1 || count > std::size_t(surname) + 3 || count == 6) return;
  int s[5];
  AppendNamingControls(out, item);
  out += '\t';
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

}  // namespace

int main(int argc, char** argv) {
  std::FILE* input = argc > 2 ? std::fopen(argv[2], "rb") : stdin;  // argv[1] is "score"
  if (!input) return 1;
  const Grades grades(tavrin::data::RelationTable());
  StrokeTable strokes;
  Converter to_gbk("GBK", "UTF-8"), to_utf8("UTF-8", "GBK");
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::string utf8, out;
  for (bool at_end = false; !at_end;) {
    const std::size_t kept = utf8.size();
    utf8.resize(kept + kPiece);
    const std::size_t got = std::fread(utf8.data() + kept, 1, kPiece, input);
    utf8.resize(kept + got);
    at_end = got < kPiece;
    if (kept == 0 && utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
    const std::size_t whole = at_end ? utf8.size() : utf8.find_last_of(" \t\r\n,;") + 1;
    const std::string_view gbk = to_gbk.Convert(std::string_view(utf8.data(), whole));
    if (gbk.data() == nullptr) return 1;
    out.clear();
    std::size_t start = 0, at = 0;
    while (at < gbk.size()) {
      const std::size_t separator = SeparatorAt(gbk, at);
      if (separator == 0) {
        at += CharLength(gbk, at);
        continue;
      }
      if (at > start) ScoreItem(out, gbk.substr(start, at - start), grades, strokes);
      start = at += separator;
    }
    if (start < gbk.size()) ScoreItem(out, gbk.substr(start), grades, strokes);
    const std::string_view shown = to_utf8.Convert(out);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    utf8.erase(0, whole);
  }
  return 0;
}
