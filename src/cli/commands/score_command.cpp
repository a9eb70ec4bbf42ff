// tavrin-cli score [FILE] [--sort]: batch scoring with the batch window's rules.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/commands/commands.hpp"
#include "cli/terminal.hpp"
#include "core/batch/batch_scoring.hpp"
#include "core/text/encoding.hpp"

namespace tavrin::cli {
namespace {

// Input is read, converted and scored a mebibyte at a time, and each piece's
// lines are written before the next is read: a list of any length runs in the
// same small memory. Only --sort keeps the whole list, as compact records.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

struct CloseFile {
  void operator()(std::FILE* file) const {
    if (file != stdin) std::fclose(file);
  }
};

int RunScore(const std::vector<std::string>& arguments) {
  Arguments parsed;
  if (!ParseArguments(kScoreCommand, arguments,
                      {.flags = {"--sort"}, .min_positional = 0, .max_positional = 1}, parsed)) {
    return kUsageError;
  }
  const std::string source = parsed.positional.empty() ? "-" : parsed.positional[0];
  const bool sort = parsed.flags.count("--sort") > 0;
  const std::unique_ptr<std::FILE, CloseFile> input(source == "-" ? stdin : std::fopen(source.c_str(), "rb"));
  const auto cannot_read = [&] {
    return Fail(kInputError, "score: cannot read FILE '" + ShownPath(source) + "'");
  };
  const auto cannot_write = [] { return FailOutput("score"); };
  if (!input) return cannot_read();
  // A directory opens for reading but has no lines; say what it is.
  struct stat file_status {};
  if (fstat(fileno(input.get()), &file_status) == 0 && S_ISDIR(file_status.st_mode)) {
    return Fail(kInputError, "score: FILE '" + ShownPath(source) + "' is a directory, not a list of names");
  }

  BatchScorer scorer;
  std::vector<BatchRecord> records, refused;  // when sorting; the refused follow the scored
  GbkText out;
  // One input buffer and one conversion, reused for every piece: the unread
  // rest of a piece moves to the front and the next piece is read after it.
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0, kept = 0;
  Recoder to_gbk("GBK", "UTF-8");
  std::size_t line = 1;  // the line that the buffer starts on
  for (bool at_end = false, first = true; !at_end; first = false) {
    if (kept + kPieceBytes > capacity) {
      std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(kept + kPieceBytes);
      std::copy_n(buffer.get(), kept, larger.get());
      buffer = std::move(larger);
      capacity = kept + kPieceBytes;
    }
    const std::size_t got = std::fread(buffer.get() + kept, 1, kPieceBytes, input.get());
    if (got < kPieceBytes) {
      if (std::ferror(input.get())) return cannot_read();
      at_end = true;
    }
    std::string_view utf8(buffer.get(), kept + got);
    // A byte-order mark opens the text, not its first name.
    if (first && utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    // Up to the last separator the items are whole; the rest waits for more.
    const std::size_t whole = at_end ? utf8.size() : utf8.find_last_of(" \t\r\n,;") + 1;  // npos + 1 is 0
    const std::string_view piece = utf8.substr(0, whole);
    const std::optional<std::string_view> gbk = to_gbk.Convert(piece);
    if (!gbk) {
      line += static_cast<std::size_t>(
          std::count(piece.begin(), piece.begin() + static_cast<long>(to_gbk.ErrorOffset()), '\n'));
      return Fail(kInputError, "score: line " + std::to_string(line) + " of '" + ShownPath(source) + "' " +
                                   NoGbkFormReason(piece, to_gbk.ErrorOffset()));
    }
    line += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    ForEachBatchItem(*gbk, [&](std::string_view item) {
      const BatchItemReading reading = ReadBatchItem(item);
      if (reading.kind == BatchItemReading::Kind::Skip) return;
      if (reading.kind == BatchItemReading::Kind::Refuse) {
        if (sort) {
          BatchRecord record = BatchRecord::Of(item, BatchRecord::kRefused);
          record.refused = static_cast<std::uint8_t>(reading.refused.data() - item.data());
          refused.push_back(record);
        } else {
          out += item;
          out += '\t';
          out += RefusedScoreText(reading.refused);
          out += '\n';
        }
        return;
      }
      const std::uint32_t slot = scorer.Score(item, reading);
      if (sort) {
        records.push_back(BatchRecord::Of(item, slot));
      } else {
        out += item;
        out += '\t';
        out += scorer.Text(slot);
        out += '\n';
      }
    });
    if (!out.empty() && !WriteOut(out)) return cannot_write();
    out.clear();
    kept = utf8.size() - whole;
    std::memmove(buffer.get(), utf8.data() + whole, kept);
  }

  if (sort) {
    const std::vector<std::uint32_t> order = OrderByScore(records, scorer);
    const std::size_t lines = order.size() + refused.size();
    for (std::size_t k = 0; k < lines; ++k) {
      const BatchRecord& record = k < order.size() ? records[order[k]] : refused[k - order.size()];
      out += record.Item();
      out += '\t';
      if (record.slot == BatchRecord::kRefused) {
        out += RefusedScoreText(record.Refused());
      } else {
        out += scorer.Text(record.slot);
      }
      out += '\n';
      if (out.size() >= kPieceBytes || k + 1 == lines) {
        if (!WriteOut(out)) return cannot_write();
        out.clear();
      }
    }
  }
  if (!FinishOut()) return cannot_write();
  return kSuccess;
}

}  // namespace

const Command kScoreCommand = {
    "score",
    "score [FILE] [--sort]",
    "score a list of names as the batch window does",
    "Reads names from FILE (standard input when FILE is absent or -), separated by\n"
    "spaces, tabs, line breaks, 、 ， , or ;. Each item of one to three given-name\n"
    "characters after its surname (one character, or a compound surname such as\n"
    "欧阳) is scored; items of other lengths are skipped silently. One line per item:\n"
    "the item and its score out of 100, or 无法计分：X when its character X is not a\n"
    "Chinese character with a stroke count. --sort puts the highest scores first,\n"
    "keeping input order among equal scores, the refused items last.\n\n"
    "Example:\n  printf '王小明 李思源\\n' | tavrin-cli score --sort\n",
    RunScore,
};

}  // namespace tavrin::cli
