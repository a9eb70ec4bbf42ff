#include "core/dictionary/hanzi_record.hpp"

#include "core/dictionary/index.hpp"
#include "core/dictionary/pinyin.hpp"
#include "core/dictionary/strokes.hpp"
#include "core/dictionary/traditional.hpp"

namespace tavrin {

GbkText Hanzi::ReadingsText() const {
  GbkText text;
  for (const GbkText& reading : readings) text += (text.empty() ? "" : ",") + reading;
  return text;
}

Hanzi LookUpHanzi(std::string_view character) {
  Hanzi hanzi{
      GbkText(character), TraditionalForm(character), StrokeCount(character), ElementOf(character), {}};
  // The lookup answers with the readings joined; a reading holds no comma.
  const GbkText joined = PinyinOf(character);
  for (std::size_t start = 0; start < joined.size();) {
    const std::size_t comma = std::min(joined.find(',', start), joined.size());
    hanzi.readings.push_back(joined.substr(start, comma - start));
    start = comma + 1;
  }
  return hanzi;
}

void PrepareCharacterLookups() {
  // Both are built once, thread-safely: the index here, the conversion at its first question.
  static_cast<void>(CharacterIndex::Get());
  static_cast<void>(LookUpHanzi("王"));
}

}  // namespace tavrin
