#pragma once
// Everything the dictionary knows of one name character.
#include <string_view>

#include "core/dictionary/elements.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

struct CharInfo {
  GbkText character;    // as typed; empty for an absent name position
  GbkText traditional;  // its traditional form
  int strokes = 0;      // Kangxi strokes, 0 when no table holds it
  Element element = Element::Unknown;
  GbkText pinyin;  // tone-marked readings joined by ","
};

CharInfo DescribeCharacter(std::string_view character);

// Builds what the first description of a session would wait for (the index
// over every GBK code and the character conversion) on the caller's thread,
// so that a window can do it in the background while a person types.
void PrepareCharacterLookups();

}  // namespace tavrin
