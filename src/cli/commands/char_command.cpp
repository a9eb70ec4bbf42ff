// tavrin-cli char TEXT: what the dictionary knows of each character.
#include "cli/commands/commands.hpp"
#include "cli/terminal.hpp"
#include "core/dictionary/hanzi_record.hpp"

namespace tavrin::cli {
namespace {

int RunChar(const std::vector<std::string>& arguments) {
  Arguments parsed;
  if (!ParseArguments(kCharCommand, arguments, {.min_positional = 1, .max_positional = 1}, parsed))
    return kUsageError;
  const std::optional<GbkText> text = ArgumentToGbk(parsed.positional[0]);
  if (!text) {
    return Fail(kInputError, "char: TEXT '" + ShownArgument(parsed.positional[0]) + "' " +
                                 NoGbkFormReason(parsed.positional[0]));
  }

  std::string out;
  for (std::size_t at = 0; at < text->size(); at += CharLengthAt(*text, at)) {
    const Hanzi info = LookUpHanzi(std::string_view(*text).substr(at, CharLengthAt(*text, at)));
    // A control character (a TAB, an escape) is named by its code, so that it
    // neither splits the line's fields nor reaches the terminal.
    out += ShownText(info.character) + "\t" + ShownText(info.traditional) + "\t" +
           std::to_string(info.strokes) + "\t" + GbkText(ElementName(info.element)) + "\t" +
           info.ReadingsText() + "\n";
  }
  return Output("char", out);
}

}  // namespace

const Command kCharCommand = {
    "char",
    "char TEXT",
    "each character's traditional form, Kangxi strokes, element and pinyin",
    "One line per character of TEXT: the character, its traditional form, its Kangxi\n"
    "stroke count (0 when no table holds it), its element of meaning (金 木 水 火 土, or 未),\n"
    "and its tone-marked pinyin (all readings joined by \",\"; may be empty).\n\n"
    "Example:\n  tavrin-cli char 泽轩钟和嗯\n",
    RunChar,
};

}  // namespace tavrin::cli
