#include "core/batch/batch_scoring.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>

#include "core/batch/batch_items.hpp"
#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/naming/five_grids.hpp"
#include "core/naming/name_score.hpp"
#include "core/text/html_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/placeholders.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The relations grade from the batch's grade-only table: "|a|b||grade|".
std::string_view ReadRelationGrade(char person_digit, char outer_digit) {
  const char key[] = {'|', person_digit, '|', outer_digit, '|', '\0'};
  return TextBefore(TextAfter(TextAfter(data::BatchRelationGrades(), key), "|"), "|");
}

// The grade of each of the hundred digit pairs, read once by the same lookup.
std::string_view RelationGrade(int person, int outer) {
  static const std::array<std::array<std::string_view, 10>, 10> grades = [] {
    std::array<std::array<std::string_view, 10>, 10> read;
    for (std::size_t a = 0; a < read.size(); ++a) {
      for (std::size_t b = 0; b < read[a].size(); ++b)
        read[a][b] = ReadRelationGrade(static_cast<char>('0' + a), static_cast<char>('0' + b));
    }
    return read;
  }();
  return grades[static_cast<std::size_t>(std::to_string(person).back() - '0')]
               [static_cast<std::size_t>(std::to_string(outer).back() - '0')];
}

}  // namespace

namespace {

FiveGrids GridsOf(std::string_view item, const BatchItemReading& reading) {
  return ComputeFiveGrids(
      item.substr(0, reading.surname_bytes), item.substr(reading.surname_bytes),
      [&](NamePart part, std::size_t at) {
        return reading.strokes[part == NamePart::Surname ? at : reading.surname_bytes / 2 + at];
      });
}

}  // namespace

std::optional<double> ScoreBatchItem(std::string_view item) {
  const BatchItemReading reading = ReadBatchItem(item);
  if (reading.kind != BatchItemReading::Kind::Score) return std::nullopt;
  const FiveGrids grids = GridsOf(item, reading);
  return NameScore(grids, TalentKey(grids), RelationGrade(grids.person, grids.outer));
}

GbkText RefusedScoreText(std::string_view character) {
  return GbkText(kRefusedScore) + "：" + GbkText(character);
}

BatchScorer::BatchScorer() : keys_(1024), slots_(1024) { scores_.reserve(256); }

std::uint32_t BatchScorer::Score(std::string_view item) {
  const BatchItemReading reading = ReadBatchItem(item);
  return reading.kind == BatchItemReading::Kind::Score ? Score(item, reading) : kNoScore;
}

std::uint32_t BatchScorer::Score(std::string_view item, const BatchItemReading& reading) {
  const FiveGrids grids = GridsOf(item, reading);
  // Five figures of 12 bits each, plus one so that no key is 0 (a free place).
  std::uint64_t key = 1;
  for (const int figure : {grids.heaven, grids.person, grids.earth, grids.total, grids.outer}) {
    if (figure < 0 || figure >= 4096) return Remember(0, ScoreBatchItem(item).value_or(0));  // never kept
    key = key << 12 | static_cast<std::uint64_t>(figure);
  }
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t place = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;; place = (place + 1) & mask) {
    if (keys_[place] == key) return slots_[place];
    if (keys_[place] == 0) break;
  }
  return Remember(key, NameScore(grids, TalentKey(grids), RelationGrade(grids.person, grids.outer)));
}

std::uint32_t BatchScorer::Remember(std::uint64_t key, double value) {
  Known known{value, {}, 0};
  const GbkText text = RealText(value);
  known.size = static_cast<std::uint8_t>(text.copy(known.text, sizeof known.text));
  const auto slot = static_cast<std::uint32_t>(scores_.size());
  scores_.push_back(known);
  if (key == 0) return slot;
  if (2 * (used_ + 1) > keys_.size()) {  // keep the table at most half full
    std::vector<std::uint64_t> keys(2 * keys_.size());
    std::vector<std::uint32_t> slots(keys.size());
    keys.swap(keys_);
    slots.swap(slots_);
    used_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != 0) Place(keys[i], slots[i]);
    }
  }
  Place(key, slot);
  return slot;
}

void BatchScorer::Place(std::uint64_t key, std::uint32_t slot) {
  const std::size_t mask = keys_.size() - 1;
  std::size_t place = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;
  while (keys_[place] != 0) place = (place + 1) & mask;
  keys_[place] = key;
  slots_[place] = slot;
  ++used_;
}

std::vector<std::uint32_t> OrderByScore(const std::vector<BatchRecord>& records, const BatchScorer& scorer) {
  // A counting sort over the distinct scores: a handful of values for any
  // number of records, so two passes put every record in place, ties in order.
  std::vector<double> values;
  for (const BatchRecord& record : records) {
    const double value = scorer.Value(record.slot);
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  }
  std::sort(values.begin(), values.end(), std::greater<>());
  std::vector<std::uint32_t> rank_of_slot;
  std::vector<std::size_t> starts(values.size() + 1, 0);
  for (const BatchRecord& record : records) {
    if (record.slot >= rank_of_slot.size()) rank_of_slot.resize(record.slot + 1, UINT32_MAX);
    std::uint32_t& rank = rank_of_slot[record.slot];
    if (rank == UINT32_MAX) {
      const double value = scorer.Value(record.slot);
      rank = static_cast<std::uint32_t>(std::find(values.begin(), values.end(), value) - values.begin());
    }
    ++starts[rank + 1];
  }
  for (std::size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
  std::vector<std::uint32_t> order(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    order[starts[rank_of_slot[records[i].slot]]++] = static_cast<std::uint32_t>(i);
  return order;
}

std::vector<ScoredName> ScoreBatch(const std::vector<GbkText>& items, const BatchProgress& progress) {
  BatchScorer scorer;
  std::vector<ScoredName> names;
  names.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (progress) progress(i + 1, items.size());
    const BatchItemReading reading = ReadBatchItem(items[i]);
    if (reading.kind == BatchItemReading::Kind::Refuse)
      names.push_back({items[i], 0, GbkText(reading.refused)});
    if (reading.kind == BatchItemReading::Kind::Score) {
      names.push_back({items[i], scorer.Value(scorer.Score(items[i], reading)), {}});
    }
  }
  return names;
}

void SortByScore(std::vector<ScoredName>& names) {
  // Refused items follow the scored ones, in their order.
  std::stable_sort(names.begin(), names.end(), [](const ScoredName& a, const ScoredName& b) {
    if (a.refused.empty() != b.refused.empty()) return a.refused.empty();
    return a.refused.empty() && a.score > b.score;
  });
}

GbkText BatchResultText(const std::vector<ScoredName>& names) {
  GbkText text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    AppendHtmlText(text, names[k].item);  // a name goes into the page as text, never as markup
    text += '(';
    if (names[k].refused.empty()) {
      text += RealText(names[k].score);
    } else {
      AppendHtmlText(text, RefusedScoreText(names[k].refused));
    }
    text += ") ";
    if ((k + 1) % 6 == 0) text += "<br>";
  }
  return text;
}

GbkText BuildBatchPage(std::string_view result_text) {
  return FillTemplate(data::BatchPageTemplate(), {{"{/名单}", GbkText(result_text)}});
}

std::optional<WrittenFile> RunBatch(std::string_view input, bool sort_by_score, const std::string& data_dir,
                                    const BatchProgress& progress) {
  static std::mutex one_run_at_a_time;
  std::lock_guard lock(one_run_at_a_time);
  const std::size_t count = CountBatchItems(input);
  if (count == 0) return std::nullopt;

  // The same path as the command line's: compact records, scored once per
  // distinct grids; the progress counts empty items too, as BatchItems does.
  BatchScorer scorer;
  std::vector<BatchRecord> records;
  std::vector<BatchRecord> refused;  // after the scored ones when sorting
  std::size_t position = 0;
  ForEachBatchItemOrGap(input, [&](std::string_view item) {
    if (progress) progress(++position, count);
    const BatchItemReading reading = ReadBatchItem(item);
    if (reading.kind == BatchItemReading::Kind::Skip) return;
    const bool scored = reading.kind == BatchItemReading::Kind::Score;
    BatchRecord record = BatchRecord::Of(item, scored ? scorer.Score(item, reading) : BatchRecord::kRefused);
    if (!scored) record.refused = static_cast<std::uint8_t>(reading.refused.data() - item.data());
    (scored || !sort_by_score ? records : refused).push_back(record);
  });

  GbkText text;
  text.reserve(records.size() * 16);
  std::size_t shown = 0;
  const auto append = [&](const BatchRecord& record) {
    AppendHtmlText(text, record.Item());
    text += '(';
    if (record.slot == BatchRecord::kRefused) {
      AppendHtmlText(text, RefusedScoreText(record.Refused()));
    } else {
      text += scorer.Text(record.slot);
    }
    text += ") ";
    if (++shown % 6 == 0) text += "<br>";
  };
  if (sort_by_score) {
    for (const std::uint32_t k : OrderByScore(records, scorer)) append(records[k]);
  } else {
    for (const BatchRecord& record : records) append(record);
  }
  for (const BatchRecord& record : refused) append(record);
  return WriteFileChecked(data_dir, data_files::kBatchPage, BuildBatchPage(text));
}

}  // namespace tavrin
