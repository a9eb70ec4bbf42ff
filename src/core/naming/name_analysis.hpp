#pragma once
// Everything the five-grid method says of one cleaned name, computed once: the
// name report, its plain-text twin and the command line all render from it.
#include <array>
#include <optional>

#include "core/dictionary/hanzi_record.hpp"
#include "core/naming/five_grids.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_score.hpp"
#include "core/naming/readings.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

// The five character positions of a name, in the reports' order.
enum NameSlot : std::size_t { kSurname1, kSurname2, kGiven1, kGiven2, kGiven3, kNameSlots };

// The five grids in the reports' order: 天格, 人格, 地格, 总格, 外格.
enum GridSlot : std::size_t { kHeavenGrid, kPersonGrid, kEarthGrid, kTotalGrid, kOuterGrid, kGridSlots };

struct NameAnalysis {
  CleanedName name;
  std::array<Hanzi, kNameSlots> characters;  // an absent position is an empty Hanzi
  FiveGrids grids;
  std::array<NumberReading, kGridSlots> grid_readings;
  GbkText talent_key;  // e.g. 土金木
  TalentReading talent;
  RelationReading relation;
  GbkText personality;
  std::array<ScorePenalty, kScorePenalties> penalties;  // what the score takes off, item by item
  double score = 0;                                     // out of 100
};

// The grids in the reports' order.
std::array<int, kGridSlots> GridNumbers(const FiveGrids& grids);

// Nothing for a name that RefuseName refuses. Each character is looked up in
// the dictionary once.
std::optional<NameAnalysis> AnalyseName(const CleanedName& name);

}  // namespace tavrin
