#include "core/naming/score_breakdown.hpp"

#include "core/text/numbers.hpp"

namespace tavrin {

std::vector<GbkText> ScoreBreakdownLines(const NameAnalysis& analysis) {
  std::vector<GbkText> lines;
  double total = 0;
  for (const ScorePenalty& penalty : analysis.penalties) {
    const GbkText grade(penalty.grade == Grade::None ? std::string_view("无评价") : GradeName(penalty.grade));
    const GbkText cost = penalty.points > 0 ? "扣" + RealText(penalty.points) + "分" : GbkText("不扣分");
    lines.push_back(GbkText(penalty.item) + "（" + grade + "）：" + cost);
    total += penalty.points;
  }
  lines.push_back("共扣" + RealText(total) + "分，得" + RealText(analysis.score) + "分");
  return lines;
}

std::vector<GbkText> ScoreCautionLines(const NameAnalysis& analysis) {
  std::vector<GbkText> lines;
  const std::array<ScorePenalty, kScorePenalties>& p = analysis.penalties;
  if (CompareReals(analysis.score, 80) >= 0) {
    GbkText weak;
    for (const ScorePenalty* penalty : {&p[1], &p[2], &p[3], &p[5]}) {
      if (IsBad(penalty->grade)) weak += (weak.empty() ? "" : "、") + GbkText(penalty->item);
    }
    if (!weak.empty()) {
      const bool several = weak.find("、") != GbkText::npos;
      lines.push_back("提醒：总分是按五格各项的轻重加权算出的，分数虽高，" + weak + "的评价却是凶，" +
                      (several ? "这几项" : "这一项") + "值得再仔细看看。");
    }
  }
  const bool heaven = IsBad(p[0].grade), outer = IsBad(p[4].grade);
  if (heaven && outer) {
    lines.push_back("注：天格只随姓氏而定，外格在五格中分量最轻，这两格的吉凶仅作参考。");
  } else if (heaven) {
    lines.push_back("注：天格只随姓氏而定，同姓的人天格相同，其吉凶仅作参考，不必因此改名。");
  } else if (outer) {
    lines.push_back("注：外格在五格中分量最轻（单姓单名时外格总是2），其吉凶仅作参考。");
  }
  return lines;
}

}  // namespace tavrin
