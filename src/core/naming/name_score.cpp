#include "core/naming/name_score.hpp"

#include "core/naming/readings.hpp"
#include "core/text/numbers.hpp"

namespace tavrin {
namespace {

// Penalties by grade: 大吉, 吉, 半吉, 凶, 大凶 (a missing grade costs nothing).
struct GridPenalties {
  double great, good, half, bad, worst;
  double For(Grade grade) const {
    switch (grade) {
      case Grade::GreatGood:
        return great;
      case Grade::Good:
        return good;
      case Grade::HalfGood:
        return half;
      case Grade::Bad:
        return bad;
      case Grade::GreatBad:
        return worst;
      default:
        return 0;
    }
  }
};
// 人格 and 总格 weigh most: they read the person and the whole life.
constexpr GridPenalties kHeaven{0, 0, 0, 1, 1}, kPerson{0, 0, 5, 15, 15}, kEarth{0, 0, 1, 10, 10},
    kTotal{0, 0, 5, 15, 15}, kOuter{0, 0, 1, 2, 2};

// Penalties of the talent and relations grades: 吉, 平, 凶.
struct TalentPenalties {
  double good, even, bad;
  double For(Grade grade) const {
    switch (grade) {
      case Grade::Good:
        return good;
      case Grade::Even:
        return even;
      case Grade::Bad:
        return bad;
      default:
        return 0;
    }
  }
};
constexpr TalentPenalties kOverall{0, 1, 5}, kFoundation{0, 0.5, 2}, kSuccess{0, 0.5, 2},
    kRelations{0, 0.5, 1};

}  // namespace

std::array<ScorePenalty, kScorePenalties> ScorePenalties(const FiveGrids& grids) {
  const TalentGrades talent = TalentGradesOf(TalentElementsOf(grids));
  const Grade heaven = NumberGrade(grids.heaven), person = NumberGrade(grids.person),
              earth = NumberGrade(grids.earth), total = NumberGrade(grids.total),
              outer = NumberGrade(grids.outer), relations = RelationGrade(grids.person, grids.outer);
  return {{
      {"天格", heaven, kHeaven.For(heaven)},
      {"人格", person, kPerson.For(person)},
      {"地格", earth, kEarth.For(earth)},
      {"总格", total, kTotal.For(total)},
      {"外格", outer, kOuter.For(outer)},
      {"三才", talent.overall, kOverall.For(talent.overall)},
      {"基础运", talent.foundation, kFoundation.For(talent.foundation)},
      {"成功运", talent.success, kSuccess.For(talent.success)},
      {"人际关系", relations, kRelations.For(relations)},
  }};
}

double ScoreAfter(const std::array<ScorePenalty, kScorePenalties>& penalties) {
  double penalty = 0;
  for (const ScorePenalty& each : penalties) penalty += each.points;
  return RoundHalfAway(100.0 - penalty, 1);
}

double Score(const FiveGrids& grids) { return ScoreAfter(ScorePenalties(grids)); }

GbkText ScoreText(double score) { return RealText(score); }

}  // namespace tavrin
