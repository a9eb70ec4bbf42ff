#include "core/dictionary/char_info.hpp"

#include "core/dictionary/index.hpp"
#include "core/dictionary/pinyin.hpp"
#include "core/dictionary/strokes.hpp"
#include "core/dictionary/traditional.hpp"

namespace tavrin {

CharInfo DescribeCharacter(std::string_view character) {
  return CharInfo{GbkText(character), TraditionalForm(character), StrokeCount(character),
                  ElementOf(character), PinyinOf(character)};
}

void PrepareCharacterLookups() {
  // Both are built once, thread-safely: the index here, the conversion at its first question.
  static_cast<void>(CharacterIndex::Get());
  static_cast<void>(DescribeCharacter("王"));
}

}  // namespace tavrin
