#include "cli/commands/name_arguments.hpp"

#include "cli/command_line.hpp"
#include "cli/terminal.hpp"

namespace tavrin::cli {

int FailRefusedName(std::string_view command, const NameRefusal& refusal) {
  const GbkText argument = refusal.part == NamePart::Surname ? "SURNAME" : "GIVEN";
  if (refusal.reason != NameRefusal::Reason::Uncountable) {
    return Fail(kInputError, GbkText(command) + ": " + argument + " has no Chinese character to score (" +
                                 NameRefusalText(refusal) + ")");
  }
  // A control character is named by its code, never written to the terminal.
  const GbkText shown = ShownText(refusal.character);
  return Fail(kInputError, GbkText(command) + ": " + argument + " holds " + shown +
                               ", which is not a Chinese character with a stroke count (" +
                               UncountableCharacterMessage(shown) + ")");
}

}  // namespace tavrin::cli
