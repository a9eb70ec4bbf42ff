#pragma once
// Scoring a whole list of names at once: the items, their scores and the page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/batch_items.hpp"
#include "core/io/file_output.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

// What stands in place of the score of a refused item: 无法计分：①.
inline constexpr std::string_view kRefusedScore = "无法计分";
GbkText RefusedScoreText(std::string_view character);

// Scores the items of a list at the speed a million names need. A score reads
// the five grids alone, and a long list holds a few thousand distinct grids:
// each is scored once and remembered, so an item costs its stroke lookups and
// one probe, with nothing allocated. A score is
// named by a slot, whose value and text (RealText) the scorer keeps. One scorer
// serves one run on one thread.
class BatchScorer {
 public:
  static constexpr std::uint32_t kNoScore = UINT32_MAX;

  BatchScorer();

  // The slot of the item's score; kNoScore for an item ReadBatchItem does not score.
  std::uint32_t Score(std::string_view item);
  // The same for an item already read as one to score.
  std::uint32_t Score(std::string_view item, const BatchItemReading& reading);
  double Value(std::uint32_t slot) const { return scores_[slot].value; }
  std::string_view Text(std::uint32_t slot) const { return {scores_[slot].text, scores_[slot].size}; }

 private:
  struct Known {
    double value;
    char text[23];
    std::uint8_t size;
  };
  std::uint32_t Remember(std::uint64_t key, double value);
  void Place(std::uint64_t key, std::uint32_t slot);
  std::vector<std::uint64_t> keys_;  // open addressing; 0 is a free place
  std::vector<std::uint32_t> slots_;
  std::vector<Known> scores_;
  std::size_t used_ = 0;
};

// An item kept for sorting: its bytes (a name is at most ten) and the slot of
// its score, or kRefused with the place of the character refused.
struct BatchRecord {
  static constexpr std::uint32_t kRefused = UINT32_MAX;
  char item[10];
  std::uint8_t size;
  std::uint8_t refused;
  std::uint32_t slot;
  static BatchRecord Of(std::string_view item, std::uint32_t slot) {
    BatchRecord record{{}, static_cast<std::uint8_t>(item.size()), 0, slot};
    item.copy(record.item, sizeof record.item);
    return record;
  }
  std::string_view Item() const { return {item, size}; }
  std::string_view Refused() const { return Item().substr(refused, CharLengthAt(Item(), refused)); }
};

// The positions of `records`, highest score first, equal scores in their order.
std::vector<std::uint32_t> OrderByScore(const std::vector<BatchRecord>& records, const BatchScorer& scorer);

// Progress through the items: (position from 1, count), once per item, skipped
// ones included.
using BatchProgress = std::function<void(std::size_t position, std::size_t count)>;

// The names of a list as its page shows them: each scored or refused item as
// HTML text followed by "(" + score + ") " (or the refusal in place of the
// score), "<br>" after every sixth; when sorting, highest score first, equal
// scores in their order, the refused last. Skipped items (of the wrong
// length) are left out but counted by the progress, as empty items are.
// Nothing when the input holds no item.
std::optional<GbkText> BatchResultText(std::string_view input, bool sort_by_score,
                                       const BatchProgress& progress = {});

// The result page around a result text.
GbkText BuildBatchPage(std::string_view result_text);

// A whole run as the batch window starts it: scores `input`, writes the page
// "批量测名.htm" into `data_dir` (ending with "/") and returns its path (UTF-8,
// as the file system names it) and whether it was written; nothing when the
// input holds no item. Runs never overlap: a second one waits for the
// first to end.
std::optional<WrittenFile> RunBatch(std::string_view input, bool sort_by_score, const std::string& data_dir,
                                    const BatchProgress& progress = {});

}  // namespace tavrin
