// tavrin-cli grids SURNAME GIVEN: the five grids and the score of a name.
#include <string>

#include "cli/commands/commands.hpp"
#include "cli/commands/name_arguments.hpp"
#include "cli/terminal.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_score.hpp"

namespace tavrin::cli {
namespace {

int RunGrids(const std::vector<std::string>& arguments) {
  Arguments parsed;
  if (!ParseArguments(kGridsCommand, arguments, {.min_positional = 2, .max_positional = 2}, parsed)) {
    return kUsageError;
  }
  int status = kSuccess;
  const std::optional<GbkText> surname = NameArgumentToGbk("grids", "SURNAME", parsed.positional[0], status);
  if (!surname) return status;
  const std::optional<GbkText> given = NameArgumentToGbk("grids", "GIVEN", parsed.positional[1], status);
  if (!given) return status;
  if (!CheckNameLength("grids", parsed.positional[0], parsed.positional[1], status)) return status;

  const CleanedName name = CleanName(*surname, *given);
  if (const std::optional<NameRefusal> refusal = RefuseName(name)) return FailRefusedName("grids", *refusal);

  const NameAnalysis analysis = *AnalyseName(name);
  GbkText line;
  for (int grid : GridNumbers(analysis.grids)) line += std::to_string(grid) + "\t";
  line += analysis.talent_key + "\t" + GbkText(GradeName(analysis.talent.grade)) + "\t" +
          GbkText(GradeName(analysis.relation.grade)) + "\t" + ScoreText(analysis.score) + "\n";
  return Output("grids", line);
}

}  // namespace

const Command kGridsCommand = {
    "grids",
    "grids SURNAME GIVEN",
    "a name's five grids, three-talent key and grades, and score",
    "The five-grid figures of a name as the name report computes them, after the same\n"
    "cleaning (blanks, digits, Latin letters and punctuation removed): 天格, 人格, 地格,\n"
    "总格, 外格, the three-talent key, its overall grade, the relations grade, and the\n"
    "score out of 100. A surname of more than two characters, a given name of more\n"
    "than three, or a character that is not a Chinese character with a stroke count\n"
    "is refused (exit 1).\n\n"
    "Example:\n  tavrin-cli grids 王 小明\n  5\t7\t11\t15\t9\t土金木\t凶\t吉\t91\n",
    RunGrids,
};

}  // namespace tavrin::cli
