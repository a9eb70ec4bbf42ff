#include "core/naming/name_input.hpp"

#include "core/dictionary/hanzi.hpp"
#include "core/dictionary/strokes.hpp"
#include "core/text/search.hpp"

namespace tavrin {

GbkText RemoveBlanks(std::string_view text) { return ReplaceAll(ReplaceAll(text, " ", ""), "　", ""); }

GbkText CleanNameText(std::string_view text) {
  static constexpr std::string_view kUnwanted = "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\\/-+=";
  // Taking a character out can join a stray lead byte before it to the byte
  // after it, which turns a letter or half a blank into part of a new
  // character, or frees one; so the passes repeat until nothing changes (once
  // for any valid GBK text).
  GbkText cleaned(text);
  for (GbkText before; cleaned != before;) {
    before = cleaned;
    cleaned = RemoveBlanks(cleaned);
    for (char unwanted : kUnwanted)
      cleaned = ReplaceAll(cleaned, std::string_view(&unwanted, 1), "", CaseRule::IgnoreAscii);
  }
  return cleaned;
}

namespace {

// The longest run of whole characters from the start that fits in `bytes`.
GbkText WholeCharacters(const GbkText& text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size() && end + CharLengthAt(text, end) <= bytes) end += CharLengthAt(text, end);
  return text.substr(0, end);
}

}  // namespace

GbkText UncountableCharacterMessage(std::string_view character) {
  return "“" + GbkText(character) + "”不是可以计算笔划的汉字，请换一个字";
}

GbkText NameRefusalText(const NameRefusal& refusal) {
  switch (refusal.reason) {
    case NameRefusal::Reason::Blank:
      return GbkText(refusal.part == NamePart::Surname ? kAskForSurname : kAskForGiven);
    case NameRefusal::Reason::NoHanzi:
      return GbkText(kWriteInHanzi);
    case NameRefusal::Reason::Uncountable:
      return UncountableCharacterMessage(refusal.character);
  }
  return {};
}

std::optional<NameRefusal> RefuseName(const CleanedName& name) {
  using Reason = NameRefusal::Reason;
  if (name.surname.empty()) return NameRefusal{Reason::NoHanzi, NamePart::Surname, {}};
  if (name.given.empty()) return NameRefusal{Reason::NoHanzi, NamePart::Given, {}};
  for (const auto& [part, text] :
       {std::pair{NamePart::Surname, &name.surname}, std::pair{NamePart::Given, &name.given}}) {
    for (std::size_t at = 0; at < text->size(); at += CharLengthAt(*text, at)) {
      const std::string_view character = std::string_view(*text).substr(at, CharLengthAt(*text, at));
      if (!IsGbkHanzi(character) || StrokeCount(character) <= 0) {
        return NameRefusal{Reason::Uncountable, part, GbkText(character)};
      }
    }
  }
  return std::nullopt;
}

CleanedName CleanName(std::string_view surname, std::string_view given) {
  CleanedName name;
  name.surname = WholeCharacters(CleanNameText(surname), 4);
  name.given = WholeCharacters(CleanNameText(given), 6);
  return name;
}

}  // namespace tavrin
