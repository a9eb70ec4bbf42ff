#include "cli/commands/name_arguments.hpp"

#include <string>

#include "cli/command_line.hpp"
#include "cli/terminal.hpp"

namespace tavrin::cli {
namespace {

// The most characters each part may hold once blanks, digits, letters and
// punctuation are cleaned away: the name slots of the reports.
constexpr std::size_t kMostSurnameCharacters = 2, kMostGivenCharacters = 3;

std::size_t CharacterCount(std::string_view gbk) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < gbk.size(); at += CharLengthAt(gbk, at)) ++count;
  return count;
}

}  // namespace

std::optional<GbkText> NameArgumentToGbk(std::string_view command, std::string_view label,
                                         const std::string& utf8, int& status) {
  std::optional<GbkText> gbk = ArgumentToGbk(utf8);
  if (!gbk) {
    status = Fail(kInputError, GbkText(command) + ": " + GbkText(label) + " '" + ShownArgument(utf8) + "' " +
                                   NoGbkFormReason(utf8));
  }
  return gbk;
}

bool CheckNameLength(std::string_view command, const std::string& surname, const std::string& given,
                     int& status) {
  const struct {
    const std::string& utf8;
    std::string_view label;
    std::size_t most;
    std::string_view expected;
  } parts[] = {{surname, "SURNAME", kMostSurnameCharacters, "a surname has one or two"},
               {given, "GIVEN", kMostGivenCharacters, "a given name has one to three"}};
  for (const auto& part : parts) {
    const std::size_t count = CharacterCount(CleanNameText(ArgumentToGbk(part.utf8).value_or("")));
    if (count <= part.most) continue;
    status =
        Fail(kInputError, GbkText(command) + ": " + GbkText(part.label) + " '" + ShownArgument(part.utf8) +
                              "' has " + std::to_string(count) + " characters; " + GbkText(part.expected));
    return false;
  }
  return true;
}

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
