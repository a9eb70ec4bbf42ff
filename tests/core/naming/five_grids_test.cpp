// The grids and the score of the five-grid method.
#include <gtest/gtest.h>

#include <vector>

#include "core/naming/five_grids.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_score.hpp"
#include "core/naming/readings.hpp"

namespace tavrin {
namespace {

TEST(ComputeFiveGrids, FollowsTheNameShapes) {
  // Stroke counts of 王 4, 小 3, 明 8 and so on; the grids worked by hand.
  struct Case {
    std::vector<int> surname, given;
    FiveGrids grids;
  } cases[] = {
      {{4}, {3, 8}, {5, 7, 11, 15, 9}},           // the worked example, 王小明
      {{7}, {9}, {8, 16, 10, 16, 2}},             // one and one
      {{8, 12}, {10}, {20, 22, 11, 30, 9}},       // two-character surname
      {{7}, {5, 9, 11}, {8, 12, 25, 32, 21}},     // three-character given name
      {{8, 12}, {10, 13}, {20, 22, 23, 43, 21}},  // two and two
      {{}, {10}, {0, 10, 11, 10, 1}},             // no surname adds nothing
      {{4, 4, 4}, {10}, {0, 10, 11, 10, 1}},      // nor does one of three characters
      {{4}, {}, {5, 4, 0, 4, 1}},                 // nor does no given name
      {{4}, {8, 8, 8, 8}, {5, 4, 0, 4, 1}},       // nor one of four
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeFiveGrids(c.surname, c.given), c.grids) << c.grids.total;
}

TEST(GridElement, ByTheLastDigit) {
  const char* by_digit[] = {"水", "木", "木", "火", "火", "土", "土", "金", "金", "水"};
  for (int n = 0; n < 100; ++n) EXPECT_EQ(ElementName(GridElement(n)), by_digit[n % 10]) << n;
  EXPECT_EQ(GridElement(20), Element::Water);
  EXPECT_EQ(GridElement(32), Element::Wood);
  EXPECT_EQ(GridElement(15), Element::Earth);
  EXPECT_EQ(TalentKey({5, 7, 11, 15, 9}), "土金木");
}

// Each expected score worked by hand from the grade tables in readings_test.cpp:
// the grids' grades, the three-talent grades of the key their last digits
// give, and the relations grade of the last digits of 人格 and 外格.
TEST(Score, WorkedExampleAndExtremes) {
  // 5 大吉, 7 吉, 11 大吉, 15 大吉, 9 凶 (2); 土金木 凶/凶/吉 (5 + 2); relations 7·9 吉.
  EXPECT_EQ(Score({5, 7, 11, 15, 9}), 91);
  EXPECT_EQ(ScoreText(91), "91");
  // All best: every grid 大吉; 木木木 吉/吉/吉; relations 1·5 吉.
  EXPECT_EQ(Score({1, 11, 11, 11, 5}), 100);
  // All worst: 2 and 34 大凶, 28 凶; 木金木 凶/凶/凶; relations 8·2 凶: 100 − 53.
  EXPECT_EQ(Score({2, 28, 2, 34, 2}), 47);
  // Grids 大吉; 木火火 平/吉/吉 (1); relations 3·4 平 (0.5).
  EXPECT_EQ(Score({1, 3, 3, 1, 24}), 98.5);
  EXPECT_EQ(ScoreText(98.5), "98.5");
  // Grids outside 1–81 cost nothing, 0 and 82 alike, but their configuration
  // still counts: 水木水 凶/凶/吉 (7) and relations 2·0 凶 (1).
  EXPECT_EQ(Score({0, 82, 0, 82, 0}), 92);
  const auto penalties = ScorePenalties({0, 82, 0, 82, 0});
  for (std::size_t grid = 0; grid < 5; ++grid) EXPECT_EQ(penalties[grid].grade, Grade::None) << grid;
  EXPECT_EQ(penalties[kTalentPenalty].grade, Grade::Bad);
}

TEST(NameInput, CleansBlanksDigitsLettersAndPunctuationThenCuts) {
  struct Case {
    const char* surname;
    const char* given;
    const char* clean_surname;
    const char* clean_given;
  } cases[] = {
      {" 王 ", "　小 明　", "王", "小明"},
      {"王", "小明1aZ", "王", "小明"},
      {"Wang", "明", "", "明"},
      {"司马", "光", "司马", "光"},
      {"王", "一二三四", "王", "一二三"},
      {"王_", "明?!.()[]{};:,<>|\\/-+=", "王_", "明"},
      {"欧阳修远", "明", "欧阳", "明"},
  };
  for (const Case& c : cases) {
    const CleanedName name = CleanName(c.surname, c.given);
    EXPECT_EQ(name.surname, c.clean_surname) << c.surname;
    EXPECT_EQ(name.given, c.clean_given) << c.given;
  }
  const CleanedName name = CleanName("司马", "光");
  EXPECT_EQ(name.Surname2(), "马");
  EXPECT_EQ(name.Given2(), "");
  EXPECT_FALSE(CleanName("Wang", "明").IsScorable());
}

}  // namespace
}  // namespace tavrin
