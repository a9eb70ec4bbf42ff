#include "core/dictionary/elements.hpp"

#include "core/dictionary/index.hpp"
#include "core/dictionary/lookup_rules.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

constexpr std::string_view kElements[] = {"金", "木", "水", "火", "土"};

bool IsElementCharacter(std::string_view character) {
  for (std::string_view element : kElements) {
    if (character == element) return true;
  }
  return false;
}

}  // namespace

Element ElementBySearch(std::string_view character) {
  if (IsElementCharacter(character)) return ElementNamed(character);
  // The element characters stand only in the group labels and in their own
  // groups, so the last one before the character names its group.
  const std::string_view groups = data::ElementGroups();
  const bool searchable = character.size() == 2 && IsLeadByte(character[0]);
  const int position = searchable ? FindText(groups, character) : -1;
  const std::string_view before =
      position > 0 ? groups.substr(0, static_cast<std::size_t>(position - 1)) : std::string_view();
  int best = -1;
  std::string_view found = "未";
  for (std::string_view element : kElements) {
    if (const int last = FindLastText(before, element); last > best) {
      best = last;
      found = element;
    }
  }
  return ElementNamed(found);
}

Element ElementOf(std::string_view character) {
  if (IsElementCharacter(character)) return ElementNamed(character);
  if (character.size() == 2 && IsLeadByte(character[0])) {
    const CharacterIndex* index = CharacterIndex::IfWorthIt();
    return index ? ElementNamed(index->Element(character)) : ElementBySearch(character);
  }
  return Element::Unknown;
}

}  // namespace tavrin
