#pragma once
// The batch's results worked out item by item through the name test: what the
// batch's memo of scores, its streaming and its sorting must reproduce. Kept
// with the tests (and the fuzz harness), which are its only users.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/batch/batch_items.hpp"
#include "core/batch/batch_scoring.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_input.hpp"
#include "core/text/html_text.hpp"
#include "core/text/numbers.hpp"

namespace tavrin::test {

// The name test's score of an item the batch scores, its surname cut where
// the batch cuts it; nothing for an item the batch does not score.
inline std::optional<double> NameTestScoreOfItem(std::string_view item) {
  const BatchItemReading reading = ReadBatchItem(item);
  if (reading.kind != BatchItemReading::Kind::Score) return std::nullopt;
  const std::optional<NameAnalysis> analysis =
      AnalyseName(CleanName(item.substr(0, reading.surname_bytes), item.substr(reading.surname_bytes)));
  return analysis ? std::optional<double>(analysis->score) : std::nullopt;
}

struct ScoredName {
  GbkText item;
  double score = 0;
  GbkText refused;  // the character refused; empty for a scored item
};

// Every item that can be scored and every refused one, in input order. A long
// list repeats its names: each distinct item goes through the name test once.
inline std::vector<ScoredName> ScoreBatch(const std::vector<GbkText>& items,
                                          const BatchProgress& progress = {}) {
  std::map<GbkText, double, std::less<>> tested;
  const auto name_test = [&tested](const GbkText& item) {
    const auto found = tested.find(item);
    return found != tested.end() ? found->second
                                 : tested.emplace(item, *NameTestScoreOfItem(item)).first->second;
  };
  std::vector<ScoredName> names;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (progress) progress(i + 1, items.size());
    const BatchItemReading reading = ReadBatchItem(items[i]);
    if (reading.kind == BatchItemReading::Kind::Refuse)
      names.push_back({items[i], 0, GbkText(reading.refused)});
    if (reading.kind == BatchItemReading::Kind::Score) names.push_back({items[i], name_test(items[i]), {}});
  }
  return names;
}

// Highest score first; equal scores keep their input order; refused items last.
inline void SortByScore(std::vector<ScoredName>& names) {
  std::stable_sort(names.begin(), names.end(), [](const ScoredName& a, const ScoredName& b) {
    if (a.refused.empty() != b.refused.empty()) return a.refused.empty();
    return a.refused.empty() && a.score > b.score;
  });
}

// Each name as HTML text followed by "(" + score + ") " (or the refusal in
// place of the score), "<br>" after every sixth.
inline GbkText BatchResultText(const std::vector<ScoredName>& names) {
  GbkText text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    text += HtmlText(names[k].item) + "(";
    text +=
        names[k].refused.empty() ? RealText(names[k].score) : HtmlText(RefusedScoreText(names[k].refused));
    text += ") ";
    if ((k + 1) % 6 == 0) text += "<br>";
  }
  return text;
}

}  // namespace tavrin::test
