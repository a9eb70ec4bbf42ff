#pragma once
// Everything the dictionary knows of one character, as one record: the name
// analysis, the suggestions and the command line ask it rather than the
// tables' formats.
#include <string_view>
#include <vector>

#include "core/dictionary/elements.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

struct Hanzi {
  GbkText character;    // as typed; empty for an absent name position
  GbkText traditional;  // its traditional form
  int strokes = 0;      // Kangxi strokes, 0 when no table holds it
  Element element = Element::Unknown;
  std::vector<GbkText> readings;  // tone-marked, the main reading first; none when unknown
  // The readings as the pages and the command line list them: joined by ",".
  GbkText ReadingsText() const;
};

Hanzi LookUpHanzi(std::string_view character);

// Builds what the first lookup of a session would wait for (the index over
// every GBK code and the character conversion) on the caller's thread, so
// that a window can do it in the background while a person types.
void PrepareCharacterLookups();

}  // namespace tavrin
