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
#include "core/naming/name_link.hpp"
#include "core/naming/name_score.hpp"
#include "core/text/html_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/outside_gbk.hpp"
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
  BatchEntry entry;
  entry.kind = BatchEntry::Kind::Refused;
  entry.refused = character;
  GbkText text;
  AppendUnscoredText(text, entry);
  return text;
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

BatchEntry BatchReader::Read(std::string_view item) {
  BatchEntry entry;
  if (repeats_.Seen(item)) {
    entry.kind = BatchEntry::Kind::Repeat;
    return entry;
  }
  const BatchItemReading reading = ReadBatchItem(item);
  switch (reading.kind) {
    case BatchItemReading::Kind::Score:
      entry.kind = BatchEntry::Kind::Scored;
      entry.surname_bytes = reading.surname_bytes;
      entry.slot = scorer_.Score(item, reading);
      break;
    case BatchItemReading::Kind::Refuse:
      entry.kind = BatchEntry::Kind::Refused;
      entry.refused = reading.refused;
      break;
    case BatchItemReading::Kind::NotAName:
      break;
  }
  return entry;
}

void AppendUnscoredText(GbkText& text, const BatchEntry& entry) {
  switch (entry.kind) {
    case BatchEntry::Kind::Refused:
      text += kRefusedScore;
      text += "：";
      text += entry.refused;
      break;
    case BatchEntry::Kind::NotAName:
      text += kNotAName;
      break;
    case BatchEntry::Kind::Repeat:
      text += kRepeat;
      break;
    case BatchEntry::Kind::Scored:
      break;
  }
}

GbkText BuildBatchPage(std::string_view result_text) {
  return FillTemplate(data::BatchPageTemplate(), {{"{/名单}", GbkText(result_text)}});
}

namespace {

// Text for the page, escaped, a character outside GBK as a character
// reference: the page is GBK and has no other way to hold it.
void AppendShownText(GbkText& page, std::string_view text) {
  std::size_t run = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = MarkedCharLengthAt(text, at);
    if (length == kOutsideGbkMarkBytes) {
      AppendHtmlText(page, text.substr(run, at - run));
      page += "&#" + std::to_string(static_cast<std::uint32_t>(OutsideGbkCodePoint(text, at))) + ";";
      run = at + length;
    }
    at += length;
  }
  AppendHtmlText(page, text.substr(run));
}

void AppendScoredName(GbkText& page, std::string_view item, std::size_t surname_bytes,
                      std::string_view score) {
  page += "<a href=\"";
  AppendHtmlText(page, NameLinkAddress(item.substr(0, surname_bytes), item.substr(surname_bytes)));
  page += "\">";
  AppendHtmlText(page, item);
  page += "</a>(";
  page += score;
  page += ") ";
}

void AppendUnscoredName(GbkText& page, std::string_view item, const BatchEntry& entry) {
  AppendShownText(page, item);
  page += '(';
  GbkText unscored;
  AppendUnscoredText(unscored, entry);
  AppendShownText(page, unscored);
  page += ") ";
}

}  // namespace

std::optional<BatchResult> BatchResultText(std::string_view input, bool sort_by_score,
                                           const BatchProgress& progress) {
  const std::size_t count = CountBatchItems(input);
  if (count == 0) return std::nullopt;

  // The same reading as the command line's: items scored once per distinct
  // grids, repeats found by their bytes; the progress counts empty items too.
  BatchReader reader;
  BatchResult result;
  result.text.reserve(count * 16);
  const auto next = [&] {
    if (++result.items % 6 == 0) result.text += "<br>";
  };
  // When sorting, the scored wait as compact records and the unscored, which
  // come after them in their order, as their finished text.
  std::vector<BatchRecord> records;
  GbkText unscored;
  std::vector<std::size_t> unscored_ends;
  std::size_t position = 0;
  ForEachBatchItemOrGap(input, [&](std::string_view item) {
    if (progress) progress(++position, count);
    if (item.empty()) return;
    const BatchEntry entry = reader.Read(item);
    if (entry.kind == BatchEntry::Kind::Scored) {
      if (sort_by_score) return records.push_back(BatchRecord::Of(item, entry.surname_bytes, entry.slot));
      AppendScoredName(result.text, item, entry.surname_bytes, reader.Scorer().Text(entry.slot));
      return next();
    }
    AppendUnscoredName(sort_by_score ? unscored : result.text, item, entry);
    if (sort_by_score) return unscored_ends.push_back(unscored.size());
    next();
  });
  if (!sort_by_score) return result;
  for (const std::uint32_t k : OrderByScore(records, reader.Scorer())) {
    const BatchRecord& record = records[k];
    AppendScoredName(result.text, record.Item(), record.surname_bytes, reader.Scorer().Text(record.slot));
    next();
  }
  std::size_t start = 0;
  for (const std::size_t end : unscored_ends) {
    result.text.append(unscored, start, end - start);
    start = end;
    next();
  }
  return result;
}

std::optional<BatchRun> RunBatch(std::string_view input, bool sort_by_score, const std::string& data_dir,
                                 const BatchProgress& progress) {
  static std::mutex one_run_at_a_time;
  std::lock_guard lock(one_run_at_a_time);
  const std::optional<BatchResult> result = BatchResultText(input, sort_by_score, progress);
  if (!result) return std::nullopt;
  return BatchRun{WriteFileChecked(data_dir, data_files::kBatchPage, BuildBatchPage(result->text)),
                  result->items};
}

}  // namespace tavrin
