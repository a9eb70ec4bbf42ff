#include "core/batch/batch_scoring.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <span>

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

FiveGrids GridsOf(std::string_view item, const BatchItemReading& reading) {
  const std::size_t surname = reading.surname_bytes / 2, given = item.size() / 2 - surname;
  const std::span<const int> strokes(reading.strokes);
  return ComputeFiveGrids(strokes.first(surname), strokes.subspan(surname, given));
}

}  // namespace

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
    if (figure < 0 || figure >= 4096) return Remember(0, tavrin::Score(grids));  // never kept
    key = key << 12 | static_cast<std::uint64_t>(figure);
  }
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t place = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;; place = (place + 1) & mask) {
    if (keys_[place] == key) return slots_[place];
    if (keys_[place] == 0) break;
  }
  return Remember(key, tavrin::Score(grids));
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

GbkText BuildBatchPage(std::string_view result_text) {
  return FillTemplate(data::BatchPageTemplate(), {{"{/名单}", GbkText(result_text)}});
}

std::optional<GbkText> BatchResultText(std::string_view input, bool sort_by_score,
                                       const BatchProgress& progress) {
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
  return text;
}

std::optional<WrittenFile> RunBatch(std::string_view input, bool sort_by_score, const std::string& data_dir,
                                    const BatchProgress& progress) {
  static std::mutex one_run_at_a_time;
  std::lock_guard lock(one_run_at_a_time);
  const std::optional<GbkText> text = BatchResultText(input, sort_by_score, progress);
  if (!text) return std::nullopt;
  return WriteFileChecked(data_dir, data_files::kBatchPage, BuildBatchPage(*text));
}

}  // namespace tavrin
