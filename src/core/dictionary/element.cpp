#include "core/dictionary/element.hpp"

#include <iterator>

namespace tavrin {
namespace {

constexpr std::string_view kNames[] = {"金", "木", "水", "火", "土", "未"};

// The generating order 木 火 土 金 水; overcoming skips one.
constexpr Element kGenerating[] = {Element::Wood, Element::Fire, Element::Earth, Element::Metal,
                                   Element::Water};

Element Along(Element element, std::size_t steps) {
  for (std::size_t i = 0; i < std::size(kGenerating); ++i) {
    if (kGenerating[i] == element) return kGenerating[(i + steps) % std::size(kGenerating)];
  }
  return Element::Unknown;
}

}  // namespace

Element Generates(Element element) { return Along(element, 1); }
Element Overcomes(Element element) { return Along(element, 2); }

std::string_view ElementName(Element element) { return kNames[static_cast<std::size_t>(element)]; }

Element ElementNamed(std::string_view name) {
  for (Element element : kFiveElements) {
    if (ElementName(element) == name) return element;
  }
  return Element::Unknown;
}

}  // namespace tavrin
