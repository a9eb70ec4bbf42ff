#pragma once
// The name score out of 100: nine penalties for the grids' grades, the
// three-talent grades and the relations grade. The five grids are all it
// reads, so anything that keeps scores by their grids (the batch's memo, the
// suggestions' table by stroke counts) stays right by construction.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/naming/five_grids.hpp"
#include "core/naming/grade.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

// One of the nine penalties: what is graded, its grade (None when there is
// none, as for a grid outside 1–81) and the points it takes off 100.
struct ScorePenalty {
  std::string_view item;  // 天格 人格 地格 总格 外格 三才 基础运 成功运 人际关系
  Grade grade = Grade::None;
  double points = 0;
};
inline constexpr std::size_t kScorePenalties = 9;
// Where the three-talent grade stands among them.
inline constexpr std::size_t kTalentPenalty = 5;

// The nine penalties in the order above; a missing grade costs nothing.
std::array<ScorePenalty, kScorePenalties> ScorePenalties(const FiveGrids& grids);

// 100 less the penalties: between 47 and 100, a multiple of 0.5.
double ScoreAfter(const std::array<ScorePenalty, kScorePenalties>& penalties);

// The score of a name: ScoreAfter(ScorePenalties(grids)).
double Score(const FiveGrids& grids);

// The shortest decimal text of a score: 100, 91, 87.5.
GbkText ScoreText(double score);

}  // namespace tavrin
