// tavrin-cli suggest SURNAME: given names proposed for a surname, best first.
#include <cstdio>
#include <string>

#include "cli/commands/commands.hpp"
#include "cli/commands/date_arguments.hpp"
#include "cli/commands/page_files.hpp"
#include "cli/terminal.hpp"
#include "core/io/data_files.hpp"
#include "core/naming/name_score.hpp"
#include "core/suggest/suggest_names.hpp"
#include "core/suggest/suggest_page.hpp"
#include "core/text/search.hpp"

namespace tavrin::cli {
namespace {

const std::string kPrefix = "suggest: ";

int FailNoGbkForm(std::string_view label, const std::string& utf8) {
  return Fail(kInputError,
              kPrefix + std::string(label) + " '" + ShownArgument(utf8) + "' " + NoGbkFormReason(utf8));
}

// A decimal score such as 90 or 87.5.
bool ReadScore(std::string_view text, double& score) {
  if (text.empty() || text.size() > 8) return false;
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return false;
  for (const std::string_view part : {whole, fraction}) {
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
    }
  }
  score = std::stod(std::string(text));
  return true;
}

bool ReadCount(std::string_view text, std::size_t& count) {
  if (text.empty() || text.size() > 7) return false;
  count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  return count > 0;
}

std::string RelaxationText(const SuggestRefusal& refusal) {
  std::string text;
  for (std::size_t i = 0; i < refusal.relaxations.size(); ++i) {
    if (i > 0) text += i + 1 == refusal.relaxations.size() ? " or " : ", ";
    switch (refusal.relaxations[i]) {
      case Relaxation::LowerMinimum:
        text += refusal.best_score > 0 ? "lower --min to " + ScoreText(refusal.best_score) : "lower --min";
        break;
      case Relaxation::DropFixed:
        text += "drop --fixed";
        break;
      case Relaxation::AvoidFewer:
        text += "avoid fewer characters (--avoid)";
        break;
      case Relaxation::EitherSex:
        text += "leave out --sex (either sex)";
        break;
    }
  }
  return text;
}

int FailRefusal(const SuggestRefusal& refusal) {
  const std::string message = " (" + ShownText(refusal.message) + ")";
  switch (refusal.fault) {
    case SuggestFault::Surname:
      return Fail(kInputError,
                  kPrefix + "SURNAME must be one or two Chinese characters with a stroke count" + message);
    case SuggestFault::FixedCharacter:
      return Fail(kInputError,
                  kPrefix + "--fixed must name one Chinese character with a stroke count" + message);
    case SuggestFault::FixedAvoided:
      return Fail(kInputError,
                  kPrefix + "the --fixed character is also in --avoid; drop it from one" + message);
    case SuggestFault::Element:
      return Fail(kInputError, kPrefix + "the favourable element must be one of 金 木 水 火 土" + message);
    case SuggestFault::NoName:
      return Fail(kInputError,
                  kPrefix + "no name satisfies the request; " + RelaxationText(refusal) + message);
    case SuggestFault::Request:
      break;
  }
  return Fail(kInputError, kPrefix + ShownText(refusal.message));
}

// The elements of the given-name characters, one name each (木火).
GbkText ElementsText(const Suggestion& suggestion) {
  GbkText text;
  for (const SuggestedCharacter& character : suggestion.characters) text += ElementName(character.element);
  return text;
}

// One meaning a character, joined by "；". A meaning may itself hold senses
// parted by "；" (平安；安定宁静): within a meaning they are parted by "，"
// instead, so that the field splits into exactly one meaning a character.
GbkText MeaningsText(const Suggestion& suggestion) {
  GbkText text;
  for (std::size_t i = 0; i < suggestion.characters.size(); ++i) {
    if (i > 0) text += "；";
    text += ReplaceAll(suggestion.characters[i].meaning, "；", "，");
  }
  return text;
}

int RunSuggest(const std::vector<std::string>& arguments) {
  // --birth takes two values, DATE and H, with --lunar and --leap beside them:
  // they are taken out first and read as the birth-page commands read them.
  std::vector<std::string> rest, birth_arguments;
  bool has_birth = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--birth") {
      if (has_birth) return Fail(kUsageError, kPrefix + "--birth is given twice");
      if (i + 2 >= arguments.size()) {
        return Fail(kUsageError, kPrefix + "option --birth expects DATE H");
      }
      birth_arguments.insert(birth_arguments.begin(), {arguments[i + 1], arguments[i + 2]});
      has_birth = true;
      i += 2;
    } else if (arguments[i] == "--lunar" || arguments[i] == "--leap") {
      birth_arguments.push_back(arguments[i]);
    } else {
      rest.push_back(arguments[i]);
    }
  }
  if (!has_birth && !birth_arguments.empty()) {
    return Fail(kUsageError, kPrefix + "--lunar and --leap describe the date of --birth DATE H");
  }
  Arguments parsed;
  if (!ParseArguments(
          kSuggestCommand, rest,
          {.valued = {"--sex", "--length", "--element", "--fixed", "--avoid", "--min", "--limit", "--out"},
           .min_positional = 1,
           .max_positional = 1},
          parsed)) {
    return kUsageError;
  }
  const auto value = [&](const char* option) -> const std::string* {
    const auto found = parsed.values.find(option);
    return found != parsed.values.end() ? &found->second : nullptr;
  };

  SuggestRequest request;
  const std::optional<GbkText> surname = ArgumentToGbk(parsed.positional[0]);
  if (!surname) return FailNoGbkForm("SURNAME", parsed.positional[0]);
  request.surname = *surname;

  if (const std::string* sex = value("--sex")) {
    const GbkText gbk = ArgumentToGbk(*sex).value_or("");
    if (gbk == "男") {
      request.sex = ChildSex::Boy;
    } else if (gbk == "女") {
      request.sex = ChildSex::Girl;
    } else {
      return Fail(kUsageError, kPrefix + "--sex '" + ShownArgument(*sex) + "' is not 男 or 女");
    }
  }
  if (const std::string* length = value("--length")) {
    if (*length != "1" && *length != "2") {
      return Fail(kUsageError, kPrefix + "--length '" + ShownArgument(*length) + "' is not 1 or 2");
    }
    request.given_length = *length == "1" ? 1 : 2;
  }
  if (const std::string* element = value("--element")) {
    if (has_birth) return Fail(kUsageError, kPrefix + "give --element or --birth, not both");
    const Element named = ElementNamed(ArgumentToGbk(*element).value_or(""));
    if (named == Element::Unknown) {
      return Fail(kInputError,
                  kPrefix + "--element '" + ShownArgument(*element) + "' is not one of 金 木 水 火 土");
    }
    request.favourable = named;
  }
  if (has_birth) {
    BirthArguments birth;
    int status = kSuccess;
    if (!ReadBirthArguments(kSuggestCommand, birth_arguments, birth, status)) return status;
    request.favourable = FavourableElementAt(birth.moment);
    if (!request.favourable || *request.favourable == Element::Unknown) {
      return Fail(kInputError, kPrefix + "--birth " + birth_arguments[0] +
                                   ": no favourable element can be found for that moment");
    }
  }
  if (const std::string* fixed = value("--fixed")) {
    const std::size_t colon = fixed->rfind(':');
    // ":1" names no character: taken as no --fixed at all, it would quietly
    // answer another question than the one asked.
    if (colon == std::string::npos || colon == 0 ||
        (fixed->substr(colon + 1) != "1" && fixed->substr(colon + 1) != "2")) {
      return Fail(kUsageError, kPrefix + "--fixed '" + ShownArgument(*fixed) + "' is not CHAR:1 or CHAR:2");
    }
    if (request.given_length != 2) {
      return Fail(kUsageError, kPrefix + "--fixed needs a two-character given name (--length 2)");
    }
    const std::optional<GbkText> character = ArgumentToGbk(fixed->substr(0, colon));
    if (!character) return FailNoGbkForm("--fixed", *fixed);
    request.fixed = *character;
    request.fixed_place = fixed->back() - '0';
  }
  if (const std::string* avoid = value("--avoid")) {
    const std::optional<GbkText> characters = ArgumentToGbk(*avoid);
    if (!characters) return FailNoGbkForm("--avoid", *avoid);
    request.avoid = *characters;
  }
  if (const std::string* min = value("--min")) {
    if (!ReadScore(*min, request.min_score)) {
      return Fail(kUsageError,
                  kPrefix + "--min '" + ShownArgument(*min) + "' is not a score such as 90 or 87.5");
    }
    if (request.min_score > 100) {
      return Fail(kInputError, kPrefix + "--min " + *min + " is above 100, the highest score");
    }
  }
  if (const std::string* limit = value("--limit")) {
    if (!ReadCount(*limit, request.limit)) {
      return Fail(kUsageError,
                  kPrefix + "--limit '" + ShownArgument(*limit) + "' is not a count from 1 to 9999999");
    }
  }

  const SuggestResult result = SuggestNames(request);
  if (result.refusal) return FailRefusal(*result.refusal);
  if (const std::string* out = value("--out")) {
    int status = kSuccess;
    if (!CheckOutDirectory("suggest", *out, status)) return status;
    status = WritePageFiles("suggest", *out,
                            {{data_files::kSuggestPage, BuildSuggestPage(request, result.suggestions)}});
    if (status != kSuccess) return status;
  }
  GbkText out;
  for (const Suggestion& suggestion : result.suggestions) {
    out += suggestion.FullName() + "\t" + suggestion.pinyin + "\t" + ScoreText(suggestion.score) + "\t" +
           suggestion.talent_key + "\t" + ElementsText(suggestion) + "\t" + MeaningsText(suggestion) + "\t" +
           (suggestion.source ? SourceText(*suggestion.source) : GbkText()) + "\n";
  }
  if (!WriteOut(out) || !FinishOut()) {
    return Fail(kInputError, kPrefix + "cannot write the names to standard output");
  }
  return kSuccess;
}

}  // namespace

const Command kSuggestCommand = {
    "suggest",
    "suggest SURNAME [OPTIONS]",
    "given names for a surname, best first, with score, elements and a source line",
    "Options: [--sex 男|女] [--length 1|2] [--element 金|木|水|火|土]\n"
    "         [--birth DATE H [--lunar] [--leap]] [--fixed CHAR:1|2] [--avoid CHARS]\n"
    "         [--min SCORE] [--limit N] [--out DIR]\n"
    "\n"
    "Proposes given names for SURNAME (one or two characters), best first: the names\n"
    "of the built-in list of name characters whose five-grid score, the same as the\n"
    "name test gives, is at least the minimum; among equal scores first those whose\n"
    "characters carry the favourable element, then those that sound well after the\n"
    "surname, then the more common characters, varied so that no syllable comes\n"
    "more than twice in ten names while fresher ones remain. Names that sound like\n"
    "an unhappy word are left out. One line a name, seven fields: the full name; its\n"
    "pinyin (the surname as a surname is read); the score; the three-talent key; the\n"
    "elements of the given-name characters; their meanings, one a character joined\n"
    "by \"；\" (the senses of one meaning parted by \"，\"); and a line of verse\n"
    "holding both characters as line——《title》author (empty when none).\n"
    "\n"
    "  --sex 男|女         only characters given to boys (girls) and to both; default either\n"
    "  --length 1|2        one or two given-name characters; default 2\n"
    "  --element E         the favourable element: 金, 木, 水, 火 or 土\n"
    "  --birth DATE H      take the favourable element from this birth, as xys finds it\n"
    "                      (--lunar and --leap as for xys)\n"
    "  --fixed CHAR:1|2    every name holds CHAR in the first (second) place\n"
    "  --avoid CHARS       no name holds any of these characters\n"
    "  --min SCORE         the lowest score shown; default 90\n"
    "  --limit N           at most N names; default 50\n"
    "  --out DIR           also write the names' page, 智能起名.htm (GBK), into the\n"
    "                      existing directory DIR, as the 智能起名 window writes it\n"
    "\n"
    "A request that no name satisfies is an input error that says what to relax.\n"
    "\n"
    "Example:\n"
    "  tavrin-cli suggest 王 --sex 男 --birth 2010-02-10 12 --limit 2\n"
    "  王一宇\twáng yī "
    "yǔ\t100\t土土金\t土土\t专一；万事开端；屋宇；宇宙宽广\t宇宙一身浮——《送僧南归》戴叔伦\n"
    "  王一安\twáng yī ān\t100\t土土金\t土土\t专一；万事开端；平安；安定宁静\t长安一片月——《子夜吴歌 "
    "秋歌》李白\n",
    RunSuggest,
};

}  // namespace tavrin::cli
