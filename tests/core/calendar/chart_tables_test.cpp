// Every cell of the birth chart's built-in tables, read through the typed
// values the pages use. The expected values are written out here independently
// of data/calendar/, so a slip in either shows; the last tests walk the tables'
// own rows, so that no row is left unread.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <sstream>
#include <tuple>
#include <vector>

#include "core/calendar/chinese_calendar.hpp"
#include "core/calendar/element_strength.hpp"
#include "core/calendar/pillar_lookups.hpp"
#include "core/calendar/stem_branch.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

// These list the stems and branches in cycle order. Every character here takes two bytes, which
// CharAt and Characters rely on.
constexpr std::string_view kStems = "甲乙丙丁戊己庚辛壬癸";
constexpr std::string_view kBranches = "子丑寅卯辰巳午未申酉戌亥";

// Gives the index-th two-byte character. An index past the end throws std::out_of_range from
// substr, except exactly at the end, where the result is empty.
std::string_view CharAt(std::string_view text, std::size_t index) { return text.substr(2 * index, 2); }

// An unknown name falls back to 甲, or to 子 in BranchIn, so a misspelt name shows up as a wrong
// value rather than an empty optional.
Stem StemIn(std::string_view name) { return StemNamed(name).value_or(Stem::Jia); }
Branch BranchIn(std::string_view name) { return BranchNamed(name).value_or(Branch::Zi); }

// The names of stems, one after the other.
GbkText Names(std::span<const Stem> stems) {
  // Joins the names in the span's order, so it also checks the order of hidden stems.
  GbkText names;
  for (Stem stem : stems) names += StemName(stem);
  return names;
}

// The two-byte characters of a text, sorted.
std::vector<std::string_view> Characters(std::string_view text) {
  // The text is cut into two-byte pieces, and a lone trailing byte is dropped by the at + 1 test.
  // Sorting lets two texts be compared as sets of characters with repeats.
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2) characters.push_back(text.substr(at, 2));
  std::sort(characters.begin(), characters.end());
  return characters;
}

// A row of numbers separated by spaces.
std::vector<double> Numbers(std::string_view row) {
  // Reading stops at the first token that is not a number, so callers check the count to notice a
  // row cut short.
  std::istringstream stream{std::string(row)};
  std::vector<double> numbers;
  for (double value; stream >> value;) numbers.push_back(value);
  return numbers;
}

// The stems run two to each element in the order 木 火 土 金 水. PillarElements joins the stem's
// element, then the branch's: 庚寅 gives 金木.
TEST(ChartTables, ElementOfEveryStemAndBranch) {
  const std::string_view stem_elements = "木木火火土土金金水水";
  const std::string_view branch_elements = "水土木木土火火土金金土水";
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_EQ(ElementName(ElementOf(StemIn(CharAt(kStems, i)))), CharAt(stem_elements, i));
  for (std::size_t i = 0; i < 12; ++i)
    EXPECT_EQ(ElementName(ElementOf(BranchIn(CharAt(kBranches, i)))), CharAt(branch_elements, i));
  EXPECT_EQ(PillarElements(*PillarNamed("庚寅")), "金木");
  EXPECT_EQ(PillarElements(*PillarNamed("癸亥")), "水水");
}

TEST(ChartTables, HiddenStemsOfEveryBranchByTheirParts) {
  // Main (本气), middle (中气) and residual (余气), as the common listing of
  // the 藏干 gives them: 子 hides 癸, 寅 甲丙戊, 丑 己癸辛.
  const char* hidden[] = {"癸",   "己癸辛", "甲丙戊", "乙", "戊乙癸", "丙庚戊",
                          "丁己", "己丁乙", "庚壬戊", "辛", "戊辛丁", "壬甲"};
  for (std::size_t i = 0; i < 12; ++i) {
    const HiddenStems& stems = HiddenStemsOf(BranchIn(CharAt(kBranches, i)));
    // All lists the main stem first, then the middle one, then the residual one, skipping those a
    // branch lacks.
    EXPECT_EQ(Names(stems.All()), hidden[i]) << i;
    // The main stem is of the branch's own element.
    EXPECT_EQ(ElementOf(stems.Main()), ElementOf(BranchIn(CharAt(kBranches, i)))) << i;
  }
  const HiddenStems& yin = HiddenStemsOf(Branch::Yin);
  EXPECT_EQ(yin.Main(), Stem::Jia);
  EXPECT_EQ(yin.Middle(), Stem::Bing);
  EXPECT_EQ(yin.Residual(), Stem::Wu);
  EXPECT_EQ(HiddenStemsOf(Branch::Wu).Residual(), std::nullopt);  // 午: 丁 and 己 only
  EXPECT_EQ(HiddenStemsOf(Branch::Zi).Middle(), std::nullopt);
}

// Each branch covers two clock hours, and 子 takes both hour 23 and hour 0.
TEST(ChartTables, BranchOfEveryClockHour) {
  const char* branches[] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                            "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};
  for (int hour = 0; hour < 24; ++hour) {
    EXPECT_EQ(HourBranch(hour), BranchNamed(branches[hour])) << hour;
    EXPECT_EQ(HourBranchName(hour), branches[hour]) << hour;
  }
  // The hour pillar the calendar computes has the table's branch.
  for (int hour = 0; hour < 24; ++hour) {
    Pillars pillars;
    ASSERT_TRUE(FourPillars({2010, 2, 10, hour}, pillars));
    EXPECT_EQ(HourBranch(hour), pillars.hour.branch()) << hour;
  }
  // Hours outside 0 to 23 give no branch and the name 未知.
  EXPECT_EQ(HourBranch(24), std::nullopt);
  EXPECT_EQ(HourBranchName(24), "未知");
  EXPECT_EQ(HourBranchName(-1), "未知");
}

// The sixty pillars pair up in cycle order, and each pair shares one nayin, so thirty names cover
// the cycle.
TEST(ChartTables, NayinOfEveryPillarOfTheCycle) {
  const char* names[] = {"海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土",
                         "白蜡金", "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金",
                         "山下火", "平地木", "壁上土", "金箔金", "覆灯火", "天河水", "大驿土", "钗钏金",
                         "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
  // Stem and branch step together, modulo 10 and 12. Index 26 gives stem 6, 庚, with branch 2, 寅,
  // making 庚寅.
  auto pillar = [](std::size_t index) {
    return GbkText(CharAt(kStems, index % 10)) + GbkText(CharAt(kBranches, index % 12));
  };
  for (std::size_t i = 0; i < 60; ++i) {
    // i - i % 2 is the first pillar of i's pair. For i = 27 that gives 庚寅 and 辛卯, then names[13],
    // 松柏木.
    const GbkText entry = pillar(i - i % 2) + pillar(i - i % 2 + 1) + names[i / 2];
    const std::optional<Pillar> named = PillarNamed(pillar(i));
    ASSERT_TRUE(named) << i;
    const Nayin& nayin = NayinOf(*named);
    EXPECT_EQ(nayin.Entry(), entry);
    EXPECT_EQ(nayin.name, names[i / 2]);
    // A nayin's element is the last character of its three-character name, which starts at byte 4.
    EXPECT_EQ(ElementName(nayin.element), std::string_view(names[i / 2]).substr(4));
  }
}

// Rows follow branch order from 子, so row b pairs the b-th branch's animal with its buddha.
TEST(ChartTables, PatronBuddhaOfEveryAnimal) {
  const std::pair<const char*, const char*> rows[] = {
      {"鼠", "千手观音"}, {"牛", "虚空藏菩萨"}, {"虎", "虚空藏菩萨"}, {"兔", "文殊菩萨"},
      {"龙", "普贤菩萨"}, {"蛇", "普贤菩萨"},   {"马", "大势至菩萨"}, {"羊", "大日如来"},
      {"猴", "大日如来"}, {"鸡", "不动尊菩萨"}, {"狗", "阿弥陀佛"},   {"猪", "阿弥陀佛"}};
  for (std::size_t b = 0; b < 12; ++b) {
    const Branch branch = BranchIn(CharAt(kBranches, b));
    EXPECT_EQ(AnimalName(branch), rows[b].first) << b;
    EXPECT_EQ(PatronBuddha(branch), rows[b].second) << b;
  }
}

// Each row holds a day master's element, its 同类 and its 异类. The Unknown element has empty groups
// in both.
TEST(ChartTables, KindGroupsOfEveryDayMaster) {
  const char* rows[][3] = {{"火", "火木", "水金土"},
                           {"金", "金土", "火木水"},
                           {"木", "木水", "金土火"},
                           {"水", "水金", "土火木"},
                           {"土", "土火", "木水金"}};
  for (const auto& row : rows) {
    const KindGroup groups = KindGroups(ElementNamed(row[0]));
    EXPECT_EQ(groups.same, row[1]) << row[0];
    EXPECT_EQ(groups.different, row[2]) << row[0];
  }
  EXPECT_EQ(KindGroups(Element::Unknown).same, "");
  EXPECT_EQ(KindGroups(Element::Unknown).different, "");
}

// Rows start from 寅, so row m belongs to branch (m + 2) % 12: row 0 is 寅, row 10 is 子 and row 11
// is 丑.
TEST(ChartTables, StemCoefficientsByMonth) {
  // Rows by month branch from 寅, columns 甲 … 癸.
  const char* rows[] = {
      "1.14 1.14 1.2 1.2 1.06 1.06 1.0 1.0 1.0 1.0",     "1.2 1.2 1.2 1.2 1.0 1.0 1.0 1.0 1.0 1.0",
      "1.1 1.1 1.06 1.06 1.1 1.1 1.1 1.1 1.04 1.04",     "1.0 1.0 1.14 1.14 1.14 1.14 1.06 1.06 1.06 1.06",
      "1.0 1.0 1.2 1.2 1.2 1.2 1.0 1.0 1.0 1.0",         "1.04 1.04 1.1 1.1 1.16 1.16 1.1 1.1 1.0 1.0",
      "1.06 1.06 1.0 1.0 1.0 1.0 1.14 1.14 1.2 1.2",     "1.0 1.0 1.0 1.0 1.0 1.0 1.2 1.2 1.2 1.2",
      "1.0 1.0 1.04 1.04 1.14 1.14 1.16 1.16 1.06 1.06", "1.2 1.2 1.0 1.0 1.0 1.0 1.0 1.0 1.14 1.14",
      "1.2 1.2 1.0 1.0 1.0 1.0 1.0 1.0 1.2 1.2",         "1.06 1.06 1.0 1.0 1.1 1.1 1.14 1.14 1.1 1.1"};
  for (std::size_t m = 0; m < 12; ++m) {
    const Branch month = BranchIn(CharAt(kBranches, (m + 2) % 12));
    const std::vector<double> expected = Numbers(rows[m]);
    ASSERT_EQ(expected.size(), 10u);
    for (std::size_t s = 0; s < 10; ++s) {
      // The doubles are compared exactly, not within a tolerance.
      EXPECT_EQ(StemCoefficient(month, StemIn(CharAt(kStems, s))), expected[s]) << m << " " << s;
    }
  }
}

// Each row is keyed by a branch followed by one of its hidden stems. Its twelve values run by
// month branch from 寅, mapped as in the stem table above.
TEST(ChartTables, HiddenStemCoefficientsByMonth) {
  // Columns by month branch from 寅.
  const std::pair<const char*, const char*> rows[] = {
      {"子癸", "1.0 1.0 1.04 1.06 1.0 1.0 1.2 1.2 1.06 1.14 1.2 1.1"},
      {"丑癸", "0.3 0.3 0.312 0.318 0.3 0.3 0.36 0.36 0.318 0.342 0.36 0.33"},
      {"丑辛", "0.2 0.2 0.23 0.212 0.2 0.22 0.228 0.248 0.232 0.2 0.2 0.228"},
      {"丑己", "0.53 0.5 0.55 0.57 0.6 0.58 0.5 0.5 0.57 0.5 0.5 0.55"},
      {"寅丙", "0.36 0.36 0.318 0.342 0.36 0.33 0.3 0.3 0.342 0.318 0.3 0.3"},
      {"寅甲", "0.798 0.84 0.77 0.7 0.7 0.728 0.742 0.7 0.7 0.84 0.84 0.742"},
      {"卯乙", "1.14 1.2 1.1 1.0 1.0 1.04 1.06 1.0 1.0 1.2 1.2 1.06"},
      {"辰乙", "0.342 0.36 0.33 0.3 0.3 0.312 0.318 0.3 0.3 0.36 0.36 0.318"},
      {"辰癸", "0.2 0.2 0.208 0.2 0.2 0.2 0.24 0.24 0.212 0.228 0.24 0.22"},
      {"辰戊", "0.53 0.5 0.55 0.6 0.6 0.58 0.5 0.5 0.57 0.5 0.5 0.55"},
      {"巳庚", "0.3 0.3 0.33 0.3 0.3 0.33 0.342 0.36 0.348 0.3 0.3 0.342"},
      {"巳丙", "0.84 0.84 0.742 0.84 0.84 0.798 0.7 0.7 0.728 0.742 0.7 0.7"},
      {"午丁", "1.2 1.2 1.06 1.14 1.2 1.1 1.0 1.0 1.04 1.06 1.0 1.0"},
      {"未丁", "0.36 0.36 0.318 0.342 0.36 0.33 0.3 0.3 0.312 0.318 0.3 0.3"},
      {"未乙", "0.228 0.24 0.22 0.2 0.2 0.208 0.212 0.2 0.2 0.24 0.24 0.212"},
      {"未己", "0.53 0.5 0.55 0.57 0.6 0.58 0.5 0.5 0.57 0.5 0.5 0.55"},
      {"申壬", "0.3 0.3 0.312 0.318 0.3 0.3 0.36 0.36 0.318 0.342 0.36 0.33"},
      {"申庚", "0.7 0.7 0.77 0.742 0.7 0.77 0.798 0.84 0.812 0.7 0.7 0.798"},
      {"酉辛", "1.0 1.0 1.1 1.06 1.0 1.1 1.14 1.2 1.16 1.0 1.0 1.14"},
      {"戌辛", "0.3 0.3 0.33 0.318 0.3 0.33 0.342 0.36 0.348 0.3 0.3 0.342"},
      {"戌丁", "0.24 0.24 0.212 0.228 0.24 0.22 0.2 0.2 0.208 0.212 0.2 0.2"},
      {"戌戊", "0.53 0.5 0.55 0.57 0.6 0.58 0.5 0.5 0.57 0.5 0.5 0.55"},
      {"亥甲", "0.342 0.36 0.33 0.3 0.3 0.312 0.318 0.3 0.3 0.36 0.36 0.318"},
      {"亥壬", "0.7 0.7 0.728 0.742 0.7 0.7 0.84 0.84 0.724 0.798 0.84 0.77"}};
  // Counts the hidden stems that have a row. The hidden stems number 28 in all
  // (1+3+3+1+3+3+2+3+3+1+3+2), so 24 with a row leaves the four pairs named below.
  int with_row = 0;
  for (std::size_t b = 0; b < 12; ++b) {
    const Branch branch = BranchIn(CharAt(kBranches, b));
    for (Stem stem : HiddenStemsOf(branch).All()) {
      const GbkText pair = GbkText(BranchName(branch)) + GbkText(StemName(stem));
      const char* values = nullptr;
      // A linear search over every row. If a key were repeated, the last row would win.
      for (const auto& [key, row] : rows) {
        if (pair == key) values = row;
      }
      for (std::size_t m = 0; m < 12; ++m) {
        const Branch month = BranchIn(CharAt(kBranches, (m + 2) % 12));
        const std::optional<double> found = HiddenStemCoefficient(branch, stem, month);
        // A hidden stem with no row must give no coefficient for any month.
        if (values == nullptr) {
          EXPECT_EQ(found, std::nullopt) << pair << " month " << m;
        } else {
          // at(m) throws if a row holds fewer than twelve numbers, instead of reading past it.
          EXPECT_EQ(found, Numbers(values).at(m)) << pair << " month " << m;
        }
      }
      if (values != nullptr) ++with_row;
    }
  }
  // Every row belongs to a hidden stem of its branch; the four pairs without a
  // row (寅戊, 巳戊, 午己, 申戊) were checked to give nothing.
  EXPECT_EQ(with_row, 24);
}

// Worked examples cover stems, branches and pillars, checked against the typed accessors.
TEST(StemsBranchesAndPillars, RelationsOfWorkedExamples) {
  // A stem's element and polarity: the yang stems are 甲 丙 戊 庚 壬.
  const std::tuple<const char*, Element, Polarity> stems[] = {
      {"甲", Element::Wood, Polarity::Yang}, {"乙", Element::Wood, Polarity::Yin},
      {"丁", Element::Fire, Polarity::Yin},  {"戊", Element::Earth, Polarity::Yang},
      {"辛", Element::Metal, Polarity::Yin}, {"壬", Element::Water, Polarity::Yang},
      {"癸", Element::Water, Polarity::Yin}};
  for (const auto& [name, element, polarity] : stems) {
    EXPECT_EQ(ElementOf(StemIn(name)), element) << name;
    EXPECT_EQ(PolarityOf(StemIn(name)), polarity) << name;
  }
  // A branch's element, animal and hidden stems.
  const std::tuple<const char*, Element, const char*, const char*> branches[] = {
      {"子", Element::Water, "鼠", "癸"},     {"寅", Element::Wood, "虎", "甲丙戊"},
      {"辰", Element::Earth, "龙", "戊乙癸"}, {"午", Element::Fire, "马", "丁己"},
      {"酉", Element::Metal, "鸡", "辛"},     {"亥", Element::Water, "猪", "壬甲"}};
  for (const auto& [name, element, animal, hidden] : branches) {
    EXPECT_EQ(ElementOf(BranchIn(name)), element) << name;
    EXPECT_EQ(AnimalName(BranchIn(name)), animal) << name;
    EXPECT_EQ(Names(HiddenStemsOf(BranchIn(name)).All()), hidden) << name;
  }
  // A pillar's place in the cycle and its nayin.
  const std::tuple<const char*, int, const char*> pillars[] = {
      {"甲子", 0, "海中金"},  {"乙丑", 1, "海中金"},  {"甲戌", 10, "山头火"},
      {"庚寅", 26, "松柏木"}, {"丙午", 42, "天河水"}, {"癸亥", 59, "大海水"}};
  for (const auto& [name, index, nayin] : pillars) {
    const std::optional<Pillar> pillar = PillarNamed(name);
    ASSERT_TRUE(pillar) << index;
    EXPECT_EQ(pillar->CycleIndex(), index);
    EXPECT_EQ(pillar->Name(), name);
    // AtCycle wraps modulo 60, so adding three whole cycles names the same pillar.
    EXPECT_EQ(Pillar::AtCycle(index + 60 * 3), *pillar);
    EXPECT_EQ(NayinOf(*pillar).name, nayin) << index;
  }
  // Negative indices wrap as well: -1 is index 59, 癸亥.
  EXPECT_EQ(Pillar::AtCycle(-1).Name(), "癸亥");
  // A yang stem takes only a yang branch.
  for (const char* name : {"甲丑", "乙子", "甲", "甲子乙", "子甲", ""})
    EXPECT_EQ(PillarNamed(name), std::nullopt);
}

// The typed values hold what every row of the tables they are read from says,
// so that a row the reading skips or misplaces shows.
TEST(ChartTables, TypedValuesAgreeWithEveryRow) {
  // The tables' rows are separated by CRLF.
  const auto rows = [](std::string_view table) { return SplitText(table, "\r\n"); };
  // |甲|木|
  for (std::string_view row : rows(data::ElementOfTable())) {
    // Byte 0 is the leading '|', so the key sits at bytes 1–2 and, after the second '|', the
    // element at bytes 4–5.
    const std::string_view key = row.substr(1, 2), element = row.substr(4, 2);
    const Element expected = ElementNamed(element);
    // The key may be a stem or a branch, and a stem is tried first.
    EXPECT_EQ(StemNamed(key) ? ElementOf(*StemNamed(key)) : ElementOf(BranchIn(key)), expected) << row.size();
  }
  // 丑—癸己辛//: the same stems, in whatever order.
  for (std::string_view row : rows(data::HiddenStemTable())) {
    // The table may list a branch's hidden stems in another order, so only the sorted characters
    // are compared.
    const GbkText typed = Names(HiddenStemsOf(BranchIn(row.substr(0, 2))).All());
    EXPECT_EQ(Characters(typed), Characters(TextBefore(TextAfter(row, "—"), "//"))) << row.size();
  }
  // |1|丑|
  int hours = 0;
  for (std::string_view row : rows(data::HourBranchTable())) {
    // The hour follows the leading '|', and the branch name is the field between the second and
    // third '|'.
    const int hour = ReadNumber(row.substr(1));
    EXPECT_EQ(HourBranchName(hour), TextBefore(TextAfter(TextAfter(row, "|"), "|"), "|")) << hour;
    ++hours;
  }
  // Exactly 24 rows, one per clock hour.
  EXPECT_EQ(hours, 24);
  // 甲子乙丑海中金，…: both pillars of every entry.
  for (std::string_view entry : SplitText(data::NayinTable(), "，")) {
    // Both pillars of an entry, at bytes 0 and 4, must find that same entry.
    for (std::size_t at : {std::size_t{0}, std::size_t{4}}) {
      const std::optional<Pillar> pillar = PillarNamed(entry.substr(at, 4));
      ASSERT_TRUE(pillar);
      EXPECT_EQ(NayinOf(*pillar).Entry(), entry);
    }
  }
  // 鼠//千手观音//
  for (std::string_view row : rows(data::PatronBuddhaTable())) {
    // Every row must name one of the twelve animals, and that animal's buddha must match the row.
    bool found = false;
    for (std::size_t b = 0; b < 12; ++b) {
      const Branch each = BranchIn(CharAt(kBranches, b));
      if (AnimalName(each) != TextBefore(row, "//")) continue;
      EXPECT_EQ(PatronBuddha(each), TextBefore(TextAfter(row, "//"), "//"));
      found = true;
    }
    EXPECT_TRUE(found) << row.size();
  }
  // 寅/1.14 …// under the header of stems.
  const std::vector<std::string_view> stem_rows = rows(data::StemCoefficientTable());
  // The first row is a header of stem names. Each later row starts with a two-byte month branch
  // and then '/'.
  const std::vector<std::string_view> stem_columns = SplitText(stem_rows.at(0), " ");
  for (std::size_t r = 1; r < stem_rows.size(); ++r) {
    const std::vector<double> values = Numbers(TextBefore(TextAfter(stem_rows[r], "/"), "//"));
    // A count that differs from the header means a value failed to parse or a column is missing.
    ASSERT_EQ(values.size(), stem_columns.size());
    for (std::size_t c = 0; c < values.size(); ++c)
      EXPECT_EQ(StemCoefficient(BranchIn(stem_rows[r].substr(0, 2)), StemIn(stem_columns[c])), values[c]);
  }
  // /子癸/1.0 …// under the header of months.
  const std::vector<std::string_view> hidden_rows = rows(data::HiddenStemCoefficientTable());
  // The header here names month branches. A row's key lies between its first two slashes, branch
  // first, then stem, and its values follow the second slash up to "//".
  const std::vector<std::string_view> months = SplitText(hidden_rows.at(0), " ");
  for (std::size_t r = 1; r < hidden_rows.size(); ++r) {
    const std::string_view key = TextBefore(TextAfter(hidden_rows[r], "/"), "/");
    const std::vector<double> values =
        Numbers(TextBefore(TextAfter(TextAfter(hidden_rows[r], "/"), "/"), "//"));
    ASSERT_EQ(values.size(), months.size());
    for (std::size_t c = 0; c < values.size(); ++c)
      EXPECT_EQ(HiddenStemCoefficient(BranchIn(key.substr(0, 2)), StemIn(key.substr(2, 2)),
                                      BranchIn(months[c].substr(0, 2))),
                values[c]);
  }
  // |火|火木|水金土|
  for (std::string_view row : rows(data::KindGroupTable())) {
    // The leading '|' gives an empty first field, so the element is field 1, with the 同类 and 异类
    // fields after it.
    const std::vector<std::string_view> fields = SplitText(row, "|");
    ASSERT_GE(fields.size(), 4u);
    const KindGroup groups = KindGroups(ElementNamed(fields[1]));
    EXPECT_EQ(groups.same, fields[2]);
    EXPECT_EQ(groups.different, fields[3]);
  }
}

// Each case gives an element, the element it generates and the one it overcomes. Unknown maps to
// Unknown under both.
TEST(ElementCycles, GeneratingAndOvercoming) {
  // 木生火 火生土 土生金 金生水 水生木; 木克土 土克水 水克火 火克金 金克木.
  const std::tuple<Element, Element, Element> cases[] = {
      {Element::Wood, Element::Fire, Element::Earth},   {Element::Fire, Element::Earth, Element::Metal},
      {Element::Earth, Element::Metal, Element::Water}, {Element::Metal, Element::Water, Element::Wood},
      {Element::Water, Element::Wood, Element::Fire},
  };
  for (const auto& [element, generated, overcome] : cases) {
    EXPECT_EQ(Generates(element), generated) << ElementName(element).size();
    EXPECT_EQ(Overcomes(element), overcome);
  }
  EXPECT_EQ(Generates(Element::Unknown), Element::Unknown);
  EXPECT_EQ(Overcomes(Element::Unknown), Element::Unknown);
}

TEST(ElementCycles, KindGroupsAreTheDayMastersSupportersAndTheRest) {
  // 同类: the day master and the element that generates it. 异类, in the
  // order the texts use: the element that overcomes it, the one it overcomes,
  // the one it generates.
  const auto one = [](auto&& holds) {
    for (Element each : kFiveElements) {
      if (holds(each)) return each;
    }
    return Element::Unknown;
  };
  for (Element master : kFiveElements) {
    // The generator and overcomer are found by inverting the cycles. For master 金: 土 generates it,
    // giving 同类 金土. 火 overcomes it, 金 overcomes 木 and generates 水, giving 异类 火木水, as in the
    // KindGroups table.
    const Element generator = one([&](Element e) { return Generates(e) == master; });
    const Element overcomer = one([&](Element e) { return Overcomes(e) == master; });
    const KindGroup groups = KindGroups(master);
    EXPECT_EQ(groups.same, GbkText(ElementName(master)) + GbkText(ElementName(generator)));
    EXPECT_EQ(groups.different, GbkText(ElementName(overcomer)) + GbkText(ElementName(Overcomes(master))) +
                                    GbkText(ElementName(Generates(master))));
  }
}

}  // namespace
}  // namespace tavrin::calendar
