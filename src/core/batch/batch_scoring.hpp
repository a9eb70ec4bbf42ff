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
#include "core/batch/batch_repeats.hpp"
#include "core/io/file_output.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

// What stands in place of the score of an item that is not scored: 无法计分：①
// for a character that cannot be scored, 不是姓名 for an item of another
// length, 重复 for a repeat of an earlier item.
inline constexpr std::string_view kRefusedScore = "无法计分";
inline constexpr std::string_view kNotAName = "不是姓名";
inline constexpr std::string_view kRepeat = "重复";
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

// A scored item kept for sorting: its bytes (a name is at most ten), where
// its given name starts and the slot of its score.
struct BatchRecord {
  char item[10];
  std::uint8_t size;
  std::uint8_t surname_bytes;
  std::uint32_t slot;
  static BatchRecord Of(std::string_view item, std::size_t surname_bytes, std::uint32_t slot) {
    BatchRecord record{
        {}, static_cast<std::uint8_t>(item.size()), static_cast<std::uint8_t>(surname_bytes), slot};
    item.copy(record.item, sizeof record.item);
    return record;
  }
  std::string_view Item() const { return {item, size}; }
};

// What one item of a list is, read in the list's order: every item is
// accounted for as scored, refused (naming the character), not a name, or a
// repeat of an earlier item (whatever that one was: a name is scored once).
struct BatchEntry {
  enum class Kind { Scored, Refused, NotAName, Repeat };
  Kind kind = Kind::NotAName;
  std::string_view refused;       // Refused: the first character that cannot be scored
  std::size_t surname_bytes = 0;  // Scored: 2, or 4 for a compound surname
  std::uint32_t slot = 0;         // Scored: the scorer's slot of its score
};
class BatchReader {
 public:
  // The next item of the list (not empty).
  BatchEntry Read(std::string_view item);
  const BatchScorer& Scorer() const { return scorer_; }

 private:
  BatchScorer scorer_;
  BatchRepeats repeats_;
};

// Appends what stands after an item that is not scored (kind not Scored), as
// GBK text: the character refused may be a mark (outside_gbk.hpp).
void AppendUnscoredText(GbkText& text, const BatchEntry& entry);

// The positions of `records`, highest score first, equal scores in their order.
std::vector<std::uint32_t> OrderByScore(const std::vector<BatchRecord>& records, const BatchScorer& scorer);

// Progress through the items: (position from 1, count), once per item, empty
// ones included.
using BatchProgress = std::function<void(std::size_t position, std::size_t count)>;

// The names of a list as its page shows them, and how many there are. Every
// item that is not empty is there, as HTML text (a character outside GBK as
// a character reference) followed by "(" + score + ") ", or by what stands in
// its place (无法计分：X, 不是姓名, 重复); a scored name is a link to its
// report (NameLinkAddress); "<br>" after every sixth. When sorting, highest
// score first, equal scores in their order, the unscored last in theirs.
// Nothing when the input holds no item, not even an empty one.
struct BatchResult {
  GbkText text;
  std::size_t items = 0;
};
std::optional<BatchResult> BatchResultText(std::string_view input, bool sort_by_score,
                                           const BatchProgress& progress = {});

// The result page around a result text.
GbkText BuildBatchPage(std::string_view result_text);

// A whole run as the batch window starts it: scores `input` (GBK, where a
// character outside GBK is carried as its mark), writes the page
// "批量测名.htm" into `data_dir` (ending with "/") and returns its path
// (UTF-8, as the file system names it), whether it was written and the
// number of items on it; nothing when the input holds no item. Runs never
// overlap: a second one waits for the first to end.
struct BatchRun {
  WrittenFile page;
  std::size_t items = 0;
};
std::optional<BatchRun> RunBatch(std::string_view input, bool sort_by_score, const std::string& data_dir,
                                 const BatchProgress& progress = {});

}  // namespace tavrin
