// Scoring one name: its characters' stroke counts looked up, then the grids
// and the score (the batch's case before its memo), and the score alone from
// grids already known.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/dictionary/strokes.hpp"
#include "core/naming/five_grids.hpp"
#include "core/naming/name_score.hpp"

namespace {

const char* const kNames[][2] = {{"王", "小明"}, {"李", "思源"}, {"张", "子涵"}, {"陈", "浩"},
                                 {"刘", "雨桐"}, {"杨", "一鸣"}, {"赵", "欣怡"}, {"黄", "俊杰"},
                                 {"周", "若溪"}, {"吴", "天佑"}};

std::vector<int> StrokesOf(std::string_view text) {
  std::vector<int> strokes;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2)
    strokes.push_back(tavrin::StrokeCount(text.substr(at, 2)));
  return strokes;
}

void BM_ScoreNameWithLookups(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& name = kNames[i++ % std::size(kNames)];
    benchmark::DoNotOptimize(tavrin::Score(tavrin::ComputeFiveGrids(StrokesOf(name[0]), StrokesOf(name[1]))));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ScoreNameWithLookups);

void BM_ScoreGrids(benchmark::State& state) {
  std::vector<tavrin::FiveGrids> grids;
  for (const auto& name : kNames)
    grids.push_back(tavrin::ComputeFiveGrids(StrokesOf(name[0]), StrokesOf(name[1])));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tavrin::Score(grids[i++ % grids.size()]));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ScoreGrids);

}  // namespace
