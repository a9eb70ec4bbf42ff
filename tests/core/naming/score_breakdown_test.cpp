// The breakdown below the score and the cautions beside it.
#include "core/naming/score_breakdown.hpp"

#include <gtest/gtest.h>

#include "core/naming/name_input.hpp"
#include "core/text/numbers.hpp"
#include "core/text/search.hpp"

namespace tavrin {
namespace {

NameAnalysis Analysed(const char* surname, const char* given) {
  return *AnalyseName(CleanName(surname, given));
}

// The penalties always explain the whole distance from 100.
TEST(ScoreBreakdown, PenaltiesSumToWhatTheScoreLoses) {
  for (const char* surname : {"王", "李", "欧阳", "张", "司马"}) {
    for (const char* given : {"小明", "四", "娜娜", "伟", "鑫淼", "一丁", "耀灏瀚"}) {
      const NameAnalysis analysis = Analysed(surname, given);
      double lost = 0;
      for (const ScorePenalty& penalty : analysis.penalties) lost += penalty.points;
      EXPECT_DOUBLE_EQ(100 - lost, analysis.score) << surname << given;
      const std::vector<GbkText> lines = ScoreBreakdownLines(analysis);
      ASSERT_EQ(lines.size(), kScorePenalties + 1);
      EXPECT_EQ(lines.back(), "共扣" + RealText(lost) + "分，得" + RealText(analysis.score) + "分");
    }
  }
  const std::vector<GbkText> wang = ScoreBreakdownLines(Analysed("王", "小明"));
  EXPECT_EQ(wang[1], "人格（吉）：不扣分");
  EXPECT_EQ(wang[5], "三才（凶）：扣5分");
  EXPECT_EQ(wang[6], "基础运（凶）：扣2分");
  // 外格 9 凶 (2), 土金木 凶 凶 吉 (5 + 2), the rest 吉 or better: 9 points lost.
  EXPECT_EQ(wang.back(), "共扣9分，得91分");
}

TEST(ScoreCautions, AppearExactlyWhenTheirRulesSay) {
  const struct {
    const char* surname;
    const char* given;
    bool high_score_warning;  // 80 or more with 凶 in 人格, 地格, 总格 or the three talents
    bool light_grid_note;     // 凶 or 大凶 in 天格 or 外格
  } cases[] = {
      {"王", "小明", true, true},      // 91, 三才 凶, 外格 凶
      {"张", "伟", false, true},       // 56.5: no warning under 80, 天格 and 外格 凶
      {"欧阳", "娜娜", false, false},  // 76
      {"王", "小", true, true},        // exactly 80, 地格 and 三才 凶
  };
  for (const auto& c : cases) {
    const std::vector<GbkText> lines = ScoreCautionLines(Analysed(c.surname, c.given));
    bool warning = false, note = false;
    for (const GbkText& line : lines) {
      warning = warning || FindText(line, "提醒：") == 1;
      note = note || FindText(line, "注：") == 1;
    }
    EXPECT_EQ(warning, c.high_score_warning) << c.surname << c.given;
    EXPECT_EQ(note, c.light_grid_note) << c.surname << c.given;
  }
  EXPECT_GT(FindText(ScoreCautionLines(Analysed("王", "小"))[0], "地格、三才的评价却是凶，这几项"), 0);
}

}  // namespace
}  // namespace tavrin
