// tavrin-cli name SURNAME GIVEN [--out DIR]: the name report.
#include <string>

#include "cli/commands/commands.hpp"
#include "cli/commands/name_arguments.hpp"
#include "cli/commands/page_files.hpp"
#include "cli/terminal.hpp"
#include "core/io/data_files.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_report.hpp"
#include "core/naming/score_breakdown.hpp"

namespace tavrin::cli {
namespace {

// The report's lines end with CR LF in its file; a terminal wants LF.
std::string WithLineFeeds(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' || at + 1 == text.size() || text[at + 1] != '\n') result += text[at];
  }
  return result;
}

int RunName(const std::vector<std::string>& arguments) {
  Arguments parsed;
  if (!ParseArguments(
          kNameCommand, arguments,
          {.flags = {"--breakdown"}, .valued = {"--out"}, .min_positional = 2, .max_positional = 2},
          parsed)) {
    return kUsageError;
  }
  int refused = kSuccess;
  const std::optional<GbkText> surname = NameArgumentToGbk("name", "SURNAME", parsed.positional[0], refused);
  if (!surname) return refused;
  const std::optional<GbkText> given = NameArgumentToGbk("name", "GIVEN", parsed.positional[1], refused);
  if (!given) return refused;

  // The application's checks, in its order: blanks only, then nothing left to score.
  if (RemoveBlanks(*surname).empty()) {
    return Fail(kInputError, "name: SURNAME is empty (" + GbkText(kAskForSurname) + ")");
  }
  if (RemoveBlanks(*given).empty())
    return Fail(kInputError, "name: GIVEN is empty (" + GbkText(kAskForGiven) + ")");
  if (!CheckNameLength("name", parsed.positional[0], parsed.positional[1], refused)) return refused;
  const CleanedName name = CleanName(*surname, *given);
  if (const std::optional<NameRefusal> refusal = RefuseName(name)) return FailRefusedName("name", *refusal);
  const NameAnalysis analysis = *AnalyseName(name);
  const NameReportFiles files = BuildNameReportFiles(analysis, /*announcement=*/"");

  if (const auto out = parsed.values.find("--out"); out != parsed.values.end()) {
    int status = kSuccess;
    if (!CheckOutDirectory("name", out->second, status)) return status;
    // In the order the window writes them, the page it shows last.
    status = WritePageFiles("name", out->second,
                            {{data_files::kNamePlainPage, files.plain_page},
                             {data_files::kNameText, files.text},
                             {data_files::kNamePage, files.page}});
    if (status != kSuccess) return status;
  }
  GbkText report = WithLineFeeds(files.text);
  if (parsed.flags.count("--breakdown")) {
    for (const GbkText& line : ScoreBreakdownLines(analysis)) report += line + "\n";
    for (const GbkText& line : ScoreCautionLines(analysis)) report += line + "\n";
  }
  return Output("name", report);
}

}  // namespace

const Command kNameCommand = {
    "name",
    "name SURNAME GIVEN [--out DIR] [--breakdown]",
    "the name report as plain text; --out also writes its three files",
    "The plain-text name report (名字评分) of a name, after the same cleaning as the\n"
    "application: each character with its traditional form, pinyin, Kangxi strokes\n"
    "and element, the five grids with their readings, the three talents, the\n"
    "relations and personality readings, the verdict and the score. A name is\n"
    "refused as grids refuses it (more than two surname or three given-name\n"
    "characters, or a character without a stroke count).\n\n"
    "  --out DIR   also write the application's files into DIR (which must exist), in\n"
    "              GBK: NamePf.htm (the page), NamePf2011.htm (the page without the\n"
    "              announcement) and NamePf.txt (this report, with CR LF line ends).\n"
    "  --breakdown after the report, every penalty the score takes off 100 (the five\n"
    "              grids, the three talents, 基础运, 成功运, the relations) with its\n"
    "              grade, the total, and the cautions the page shows.\n\n"
    "Example:\n  tavrin-cli name 王 小明 --out /tmp\n",
    RunName,
};

}  // namespace tavrin::cli
