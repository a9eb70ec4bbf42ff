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
#include "core/text/outside_gbk.hpp"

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

  BatchReader reader;
  std::vector<BatchRecord> records;  // when sorting: the scored, and the unscored lines after them
  GbkText unscored, out;
  // One input buffer and one conversion, reused for every piece: the unread
  // rest of a piece moves to the front and the next piece is read after it.
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0, kept = 0;
  Recoder to_gbk("GBK", "UTF-8");
  std::string marked;    // a piece with characters outside GBK, as GBK and their marks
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
    // (NUL is one: a list of names separated by NUL bytes streams too.)
    static constexpr std::string_view kSeparatorBytes(" \t\r\n,;\0", 7);
    const std::size_t whole = at_end ? utf8.size() : utf8.find_last_of(kSeparatorBytes) + 1;  // npos + 1 is 0
    const std::string_view piece = utf8.substr(0, whole);
    std::size_t bad = 0;
    const std::optional<std::string_view> gbk = Utf8ToMarkedGbk(to_gbk, piece, marked, bad);
    if (!gbk) {
      // The lines of the pieces before stand.
      line +=
          static_cast<std::size_t>(std::count(piece.begin(), piece.begin() + static_cast<long>(bad), '\n'));
      return Fail(kInputError, "score: line " + std::to_string(line) + " of '" + ShownPath(source) + "' " +
                                   NoGbkFormReason(piece, bad));
    }
    line += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    ForEachBatchItem(*gbk, [&](std::string_view item) {
      const BatchEntry entry = reader.Read(item);
      if (entry.kind == BatchEntry::Kind::Scored && sort) {
        records.push_back(BatchRecord::Of(item, entry.surname_bytes, entry.slot));
        return;
      }
      GbkText& lines = sort ? unscored : out;
      lines += item;
      lines += '\t';
      if (entry.kind == BatchEntry::Kind::Scored) {
        lines += reader.Scorer().Text(entry.slot);
      } else {
        AppendUnscoredText(lines, entry);
      }
      lines += '\n';
    });
    if (!out.empty() && !WriteOut(out)) return cannot_write();
    out.clear();
    kept = utf8.size() - whole;
    std::memmove(buffer.get(), utf8.data() + whole, kept);
  }

  if (sort) {
    const std::vector<std::uint32_t> order = OrderByScore(records, reader.Scorer());
    for (std::size_t k = 0; k < order.size(); ++k) {
      const BatchRecord& record = records[order[k]];
      out += record.Item();
      out += '\t';
      out += reader.Scorer().Text(record.slot);
      out += '\n';
      if (out.size() >= kPieceBytes) {
        if (!WriteOut(out)) return cannot_write();
        out.clear();
      }
    }
    if (!out.empty() && !WriteOut(out)) return cannot_write();
    if (!unscored.empty() && !WriteOut(unscored)) return cannot_write();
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
    "spaces, tabs, line breaks, NUL bytes, 、 ， , or ;. Every item gets one line:\n"
    "the item and its score out of 100 when it is one to three given-name\n"
    "characters after its surname (one character, or a compound surname such as\n"
    "欧阳); 无法计分：X when its character X is not a Chinese character with a\n"
    "stroke count (a character outside GBK included); 不是姓名 for an item of\n"
    "another length; 重复 for a repeat of an earlier item, which is scored once.\n"
    "--sort puts the highest scores first, keeping input order among equal\n"
    "scores, the unscored items last in their order.\n\n"
    "Example:\n  printf '王小明 李思源\\n' | tavrin-cli score --sort\n",
    RunScore,
};

}  // namespace tavrin::cli
