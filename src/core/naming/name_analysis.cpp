#include "core/naming/name_analysis.hpp"

#include <vector>

#include "core/naming/name_score.hpp"

namespace tavrin {

std::array<int, kGridSlots> GridNumbers(const FiveGrids& grids) {
  return {grids.heaven, grids.person, grids.earth, grids.total, grids.outer};
}

std::optional<NameAnalysis> AnalyseName(const CleanedName& name) {
  if (RefuseName(name)) return std::nullopt;
  NameAnalysis analysis;
  analysis.name = name;
  const GbkText slots[kNameSlots] = {name.Surname1(), name.Surname2(), name.Given1(), name.Given2(),
                                     name.Given3()};
  for (std::size_t slot = 0; slot < kNameSlots; ++slot) {
    if (!slots[slot].empty()) analysis.characters[slot] = LookUpHanzi(slots[slot]);
  }
  // The grids read the counts just looked up, by the position of each character.
  std::vector<int> surname_strokes, given_strokes;
  for (std::size_t slot = kSurname1; slot < kNameSlots; ++slot) {
    if (slots[slot].empty()) continue;
    (slot < kGiven1 ? surname_strokes : given_strokes).push_back(analysis.characters[slot].strokes);
  }
  analysis.grids = ComputeFiveGrids(surname_strokes, given_strokes);
  const std::array<int, kGridSlots> numbers = GridNumbers(analysis.grids);
  for (std::size_t grid = 0; grid < kGridSlots; ++grid) {
    analysis.grid_readings[grid] = LookupNumberReading(numbers[grid]);
  }
  analysis.talent_key = TalentKey(analysis.grids);
  analysis.talent = LookupTalentReading(analysis.talent_key);
  analysis.relation = LookupRelation(analysis.grids.person, analysis.grids.outer);
  analysis.personality = LookupPersonality(analysis.grids.person);
  analysis.penalties = ScorePenalties(analysis.grids);
  analysis.score = ScoreAfter(analysis.penalties);
  return analysis;
}

}  // namespace tavrin
