#include "core/dictionary/strokes.hpp"

#include "core/dictionary/index.hpp"
#include "core/dictionary/lookup_rules.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The text after the first row keyed "√" + character + "|"; empty when no row
// is. The key is matched exactly: the second byte of a GBK extension character
// can be an ASCII letter, and a case-blind match would find another character.
std::string_view AfterKey(std::string_view table, std::string_view key) {
  const int position = FindText(table, key);
  return position > 0 ? table.substr(static_cast<std::size_t>(position - 1) + key.size())
                      : std::string_view();
}

// "√" + character + "|" + count + "|", run on.
int FromNameCharacters(std::string_view key) {
  const std::string_view rest = AfterKey(data::NameCharStrokes(), key);
  return rest.empty() ? -1 : ReadNumber(TextBefore(rest, "|"));
}

// "√" + simplified + "|" + traditional + "|" + count + "|": skip the traditional form.
int FromSimplifiedCharacters(std::string_view key) {
  const std::string_view rest = AfterKey(data::SimpTradStrokes(), key);
  return rest.empty() ? -1 : ReadNumber(TextBefore(TextAfter(rest, "|"), "|"));
}

// Five-byte cells: the character, its count in two ASCII bytes, a space.
int FromCells(std::string_view character) {
  const std::string_view cells = data::CharStrokeCells();
  const int position = FindText(cells, character);
  if (position < 0) return -1;
  return ReadNumber(cells.substr(static_cast<std::size_t>(position - 1) + 2, 2));
}

// Sections "{n}" followed by lines of characters: the count is the number in
// the last braces before the character's first place.
int FromGroups(std::string_view character) {
  const std::string_view groups = data::StrokeGroups();
  const int position = FindText(groups, character);
  if (position < 0) return 0;
  const std::string_view before = groups.substr(0, static_cast<std::size_t>(position - 1));
  const int open = FindLastText(before, "{"), close = FindLastText(before, "}");
  if (open < 0 || close < open) return 0;
  return ReadNumber(
      before.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1)));
}

bool IsTwoByteCharacter(std::string_view character) {
  return character.size() == 2 && IsLeadByte(character[0]);
}

}  // namespace

int StrokeCountBySearch(std::string_view character) {
  // Only a two-byte character can be a key: a digit would otherwise be found
  // inside the count fields of the tables.
  if (!IsTwoByteCharacter(character)) return 0;
  const GbkText key = "√" + GbkText(character) + "|";
  if (const int count = FromNameCharacters(key); count >= 0) return count;
  if (const int count = FromSimplifiedCharacters(key); count >= 0) return count;
  if (const int count = FromCells(character); count >= 0) return count;
  return FromGroups(character);
}

int StrokeCount(std::string_view character) {
  if (!IsTwoByteCharacter(character)) return 0;
  const CharacterIndex* index = CharacterIndex::IfWorthIt();
  return index ? index->Strokes(character) : StrokeCountBySearch(character);
}

}  // namespace tavrin
