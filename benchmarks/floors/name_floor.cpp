// name_floor name SURNAME GIVEN --out DIR: the least work the name test
// (`tavrin-cli name SURNAME GIVEN --out DIR`, for a name typed clean) can do:
// each character looked up once in the same tables and OpenCC's character
// table, the same readings, the three files and the report on standard
// output, byte for byte.
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "floor_tables.hpp"

namespace {

using namespace tavrin::floors;
namespace data = tavrin::data;
using Text = std::string;
constexpr const char* kElementNames[] = {"木", "火", "土", "金", "水"};  // in ElementIndex order

// The text after `key`, and the `count` fields after it, each up to its next "|".
std::vector<Text> FieldsAfter(std::string_view table, std::string_view key, int count,
                              std::string_view bar = "|") {
  const std::size_t at = FindAligned(table, key);
  std::string_view rest = at == std::string_view::npos ? std::string_view() : table.substr(at + key.size());
  std::vector<Text> fields;
  for (int i = 0; i < count; ++i) {
    const std::size_t end = FindAligned(rest, bar);
    fields.emplace_back(end == std::string_view::npos ? std::string_view() : rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + bar.size());
  }
  return fields;
}

int StrokesOf(std::string_view c) {
  const Text key = "√" + Text(c) + "|";
  if (const auto f = FieldsAfter(data::NameCharStrokes(), key, 1); !f[0].empty()) return Number(f[0]);
  if (const auto f = FieldsAfter(data::SimpTradStrokes(), key, 2); !f[1].empty()) return Number(f[1]);
  const std::string_view cells = data::CharStrokeCells(), groups = data::StrokeGroups();
  if (const std::size_t at = FindAligned(cells, c); at != std::string_view::npos)
    return Number(cells.substr(at + 2, 2));
  const std::size_t at = FindAligned(groups, c);
  const std::size_t open = at == std::string_view::npos ? at : groups.rfind('{', at);
  return open == std::string_view::npos ? 0 : Number(groups.substr(open + 1));
}

// The element character standing last before the character's first place in the element groups.
Text ElementOf(std::string_view c) {
  for (const char* e : kElementNames)
    if (c == e) return e;
  const std::string_view groups = data::ElementGroups();
  const std::size_t at = FindAligned(groups, c);
  const std::string_view before = groups.substr(0, at == std::string_view::npos ? 0 : at);
  std::size_t best = 0;
  Text found = "未";
  for (const char* e : kElementNames) {
    const std::size_t last = FindLastAligned(before, e);
    if (last != std::string_view::npos && last + 1 > best) best = last + 1, found = e;
  }
  return found;
}

// Every reading, the main one first, tone-marked and joined by ","; for a
// GB2312 character with none, its toneless first reading.
Text PinyinOf(std::string_view c) {
  std::vector<std::string_view> readings;
  for (std::string_view line : Lines(data::PinyinTable()))
    if (FindAligned(line, c) != std::string_view::npos) readings.push_back(LineSyllable(line));
  if (readings.empty()) {
    const bool gb2312 = Code(c) >> 8 >= 0xB0 && Code(c) >> 8 <= 0xF7 && (Code(c) & 0xFF) >= 0xA1;
    for (std::string_view line : Lines(data::FirstReadings()))
      if (gb2312 && FindAligned(line, c) != std::string_view::npos) return Text(LineSyllable(line));
    return {};
  }
  std::string_view main;
  for (std::string_view line : Lines(data::MainReadings())) {
    if (FindAligned(line, c) == std::string_view::npos) continue;
    main = LineSyllable(line);
    break;
  }
  const auto moved = std::find(readings.begin(), readings.end(), main);
  if (!main.empty() && moved != readings.end()) std::rotate(readings.begin(), moved, moved + 1);
  Text joined;
  for (std::string_view r : readings) {
    if (!joined.empty()) joined += ',';
    joined += MarkSyllable(r);
  }
  return joined;
}

// The form of OpenCC's character table (loaded once, as the product loads it) after the overrides.
Text Traditional(std::string_view c, Converter& to_utf8, Converter& to_gbk) {
  if (c == "钟") return "鍾";
  if (const auto f = FieldsAfter(data::TraditionalOverrides(), "√" + Text(c) + "|", 1); !f[0].empty())
    return f[0];
  static const opencc::ConverterPtr converter = opencc::Config().NewFromString(
      R"({"segmentation": {"type": "mmseg", "dict": {"type": "group", "dicts": []}},
          "conversion_chain": [{"dict": {"type": "ocd2", "file": "STCharacters.ocd2"}}]})",
      "");
  const Text utf8(to_utf8.Convert(c));
  const auto entry = converter->GetConversionChain()->GetConversions().front()->GetDict()->MatchPrefix(utf8);
  return Text(entry.IsNull() ? c : to_gbk.Convert(entry.Get()->GetDefault()));
}

Text Html(std::string_view t) {
  Text out;
  for (std::size_t at = 0; at < t.size(); at += CharLength(t, at)) {
    const char ch = t[at];
    out += CharLength(t, at) == 2 ? Text(t.substr(at, 2))
           : ch == '&'            ? "&amp;"
           : ch == '<'            ? "&lt;"
           : ch == '>'            ? "&gt;"
           : ch == '"'            ? "&quot;"
           : ch == '\''           ? "&#39;"
                                  : Text(1, ch);
  }
  return out;
}

// Fills every known "{/…}" placeholder, after naming the readings' source.
Text Fill(std::string_view templ, const std::map<Text, Text>& values) {
  Text out;
  for (std::size_t at = 0; at < templ.size();) {
    if (templ.compare(at, 8, "产品来源") == 0) {
      out += "Tavrin", at += 8;
      continue;
    }
    std::size_t close = templ.compare(at, 2, "{/") == 0 ? at : templ.size();
    while (close < templ.size() && templ[close] != '}') close += CharLength(templ, close);
    if (close == templ.size()) close = std::string_view::npos;
    const auto value =
        close == std::string_view::npos ? values.end() : values.find(Text(templ.substr(at, close + 1 - at)));
    if (value != values.end()) {
      out += value->second, at = close + 1;
    } else {
      out += templ.substr(at, CharLength(templ, at)), at += CharLength(templ, at);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  Converter to_gbk("GBK", "UTF-8"), to_utf8("UTF-8", "GBK");
  const Text surname(to_gbk.Convert(argv[2])), given(to_gbk.Convert(argv[3])), dir = argv[5];
  // The five character slots: 1 1B for the surname, 2 3 4 for the given name.
  const char* const slots[5] = {"1", "1B", "2", "3", "4"};
  Text chars[5];
  for (std::size_t i = 0; i < surname.size() / 2 && i < 2; ++i) chars[i] = surname.substr(2 * i, 2);
  for (std::size_t i = 0; i < given.size() / 2 && i < 3; ++i) chars[2 + i] = given.substr(2 * i, 2);
  int strokes[5] = {};
  std::map<Text, Text> page, text;
  for (int i = 0; i < 5; ++i) {
    const Text c = chars[i], suffix = Text(slots[i]) + "}";
    const Text values[5] = {c, c.empty() ? "" : Traditional(c, to_utf8, to_gbk), c.empty() ? "" : PinyinOf(c),
                            c.empty() ? "" : std::to_string(strokes[i] = StrokesOf(c)),
                            c.empty() ? "" : ElementOf(c)};
    const char* const names[5] = {"{/name", "{/fanti", "{/py", "{/bihua", "{/wuxing"};
    for (int k = 0; k < 5; ++k)
      text[names[k] + suffix] = values[k], page[names[k] + suffix] = k < 3 ? Html(values[k]) : values[k];
  }
  const bool single = chars[1].empty();
  const int given_count = chars[4].empty() ? chars[3].empty() ? 1 : 2 : 3;
  const int surname_sum = strokes[0] + strokes[1], given_sum = strokes[2] + strokes[3] + strokes[4];
  int grids[5] = {single ? strokes[0] + 1 : surname_sum, (single ? strokes[0] : strokes[1]) + strokes[2],
                  given_count == 1 ? given_sum + 1 : given_sum, surname_sum + given_sum, 0};
  grids[4] = grids[3] - grids[1] + single + (given_count == 1);

  // The nine penalties: the grids' grades, the talents', the relations'.
  const Grades grades(data::RelationTable());
  const char* const grid_names[5] = {"天格", "人格", "地格", "总格", "外格"};
  const Text key = Text(kElementNames[Grades::ElementOfGrid(grids[0])]) +
                   kElementNames[Grades::ElementOfGrid(grids[1])] +
                   kElementNames[Grades::ElementOfGrid(grids[2])];
  const auto talent = FieldsAfter(data::TalentTextTable(), "|" + key + "|", 7);
  const Text talent_grades[3] = {talent[1], talent[4], talent[6]};
  const Text relation_key = "|" + std::to_string(grids[1] % 10) + "|" + std::to_string(grids[4] % 10) + "|";
  const auto relation = FieldsAfter(data::RelationTable(), relation_key, 2);
  std::vector<std::pair<Text, Text>> penalties;  // item, grade; the points follow from the grade
  static constexpr int kGrid[5][5] = {
      {0, 0, 0, 2, 2}, {0, 0, 10, 30, 30}, {0, 0, 2, 20, 20}, {0, 0, 10, 30, 30}, {0, 0, 2, 4, 4}};
  static constexpr int kTalent[4][3] = {{0, 2, 10}, {0, 1, 4}, {0, 1, 4}, {0, 1, 2}};
  std::vector<int> halves;
  for (int k = 0; k < 5; ++k) {
    const Text g = grids[k] >= 1 && grids[k] <= 81
                       ? FieldsAfter(data::NumberTextTable(), "|" + std::to_string(grids[k]) + "|", 2)[1]
                       : "";
    penalties.emplace_back(grid_names[k], g);
    halves.push_back(GridGrade(g) >= 0 ? kGrid[k][GridGrade(g)] : 0);
  }
  const char* const talent_items[4] = {"三才", "基础运", "成功运", "人际关系"};
  for (int k = 0; k < 4; ++k) {
    const Text g = k < 3 ? talent_grades[static_cast<std::size_t>(k)] : relation[1];
    penalties.emplace_back(talent_items[k], g);
    halves.push_back(TalentGrade(g) >= 0 ? kTalent[k][TalentGrade(g)] : 0);
  }
  int lost = 0;
  Text breakdown = "评分明细（满分100分，按各项评价扣分）：";
  for (std::size_t k = 0; k < 9; ++k) {
    lost += halves[k];
    breakdown += (k ? "；" : "") + penalties[k].first + "（" +
                 (penalties[k].second.empty() ? "无评价" : penalties[k].second) + "）：" +
                 (halves[k] ? "扣" + ScoreText(halves[k]) + "分" : Text("不扣分"));
  }
  const int score = 200 - lost;
  breakdown += "。<br>共扣" + ScoreText(lost) + "分，得" + ScoreText(score) + "分。";
  const auto bad = [&](std::size_t k) {
    return penalties[k].second == "凶" || penalties[k].second == "大凶";
  };
  Text weak, caution;
  for (std::size_t k : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}})
    if (score >= 160 && bad(k)) weak += (weak.empty() ? "" : "、") + penalties[k].first;
  if (!weak.empty())
    caution += "<br><span style=\"color:#a04000;\">提醒：总分是按五格各项的轻重加权算出的，分数虽高，" +
               weak + "的评价却是凶，" + (weak.find("、") != Text::npos ? "这几项" : "这一项") +
               "值得再仔细看看。</span>";
  const char* note = bad(0) && bad(4) ? "注：天格只随姓氏而定，外格在五格中分量最轻，这两格的吉凶仅作参考。"
                     : bad(0) ? "注：天格只随姓氏而定，同姓的人天格相同，其吉凶仅作参考，不必因此改名。"
                     : bad(4) ? "注：外格在五格中分量最轻（单姓单名时外格总是2），其吉凶仅作参考。"
                              : nullptr;
  if (note) caution += "<br><span style=\"color:#a04000;\">" + Text(note) + "</span>";

  for (int k = 0; k < 5; ++k) {
    int n = grids[k];
    const std::string_view table = n <= 0 ? data::UncountedNumberReading() : data::NumberTextTable();
    for (n = n <= 0 ? 0 : n; n > 81;) n -= 80;
    const auto r = FieldsAfter(table, "|" + std::to_string(n) + "|", 4);  // summary grade hint detail
    const Text k0 = "{/" + Text(grid_names[k]);
    for (auto* values : {&page, &text}) {
      (*values)[k0 + "}"] = std::to_string(grids[k]);
      (*values)[k0 + "w}"] = kElementNames[Grades::ElementOfGrid(grids[k])];
      (*values)[k0 + "评价1}"] = r[0];
      (*values)[k0 + "评价2}"] = r[3];
      (*values)[k0 + "凶吉}"] = values == &page ? "<font color=red>" + r[1] + "</font>" : r[1];
      if (k > 0) (*values)[k0 + "暗示}"] = r[2];
    }
  }
  const int verdict = score >= 180 ? 0 : score >= 160 ? 1 : score >= 140 ? 2 : score >= 120 ? 3 : 4;
  static const char* const kVerdicts[5] = {
      "你的名字取得非常棒，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。",
      "你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！",
      "你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不可。",
      "你的名字可能不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。",
      "你的名字可能不是很好。强烈建议你换个名字试试，也许人生会因此而改变的。"};
  const char* const talent_keys[7] = {"{/三才评价1}",  "{/三才凶吉}", "{/三才评价2}", "{/基础运}",
                                      "{/基础运凶吉}", "{/成功运}",   "{/成功运凶吉}"};
  for (auto* values : {&page, &text}) {
    for (std::size_t k = 0; k < 7; ++k) (*values)[talent_keys[k]] = talent[k];
    (*values)["{/人际关系}"] = relation[0];
    (*values)["{/人际关系凶吉}"] = relation[1];
    (*values)["{/性格}"] =
        FieldsAfter(data::PersonalityTable(), "|" + std::to_string(grids[1] % 10) + "|", 1, "\r\n")[0];
    (*values)["{/评分}"] = ScoreText(score);
    (*values)["{/好不好}"] = kVerdicts[verdict];
  }
  page["{/评分明细}"] = breakdown;
  page["{/评分提醒}"] = caution;

  Text html = Fill(data::NameReportTemplate(), page);
  for (std::size_t at; (at = FindAligned(html, "<!--{/bmf}-->")) != Text::npos;) html.erase(at, 13);
  // In plain text the readings' markup becomes spaces, whatever its case.
  const Text filled = Fill(data::NameTextTemplate(), text);
  Text plain;
  for (std::size_t at = 0; at < filled.size();) {
    bool replaced = false;
    for (std::string_view markup : {"<br />", "<br>", "</br>", "<p>", "</p>", "&nbsp;"}) {
      if (filled.size() - at < markup.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < markup.size() && same; ++i)
        same = std::tolower(static_cast<unsigned char>(filled[at + i])) == markup[i];
      if (same) {
        plain += ' ', at += markup.size(), replaced = true;
        break;
      }
    }
    if (!replaced) plain += filled.substr(at, CharLength(filled, at)), at += CharLength(filled, at);
  }
  for (const auto& [name, bytes] : {std::pair<const char*, const Text&>{"NamePf2011.htm", html},
                                    {"NamePf.txt", plain},
                                    {"NamePf.htm", html}})
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  Text shown;
  for (std::size_t at = 0; at < plain.size(); ++at)
    if (plain[at] != '\r' || at + 1 == plain.size() || plain[at + 1] != '\n') shown += plain[at];
  const std::string_view utf8 = to_utf8.Convert(shown);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  return 0;
}
