#pragma once
// The five elements as a value: a character's element, a grid's, a stem's or a
// branch's. Their names (金 木 水 火 土, 未 for unknown) are used only where
// text is read or written.
#include <array>
#include <cstdint>
#include <string_view>

namespace tavrin {

enum class Element : std::uint8_t { Metal, Wood, Water, Fire, Earth, Unknown };

// The five in the order the tables and the element scores use: 金 木 水 火 土.
inline constexpr std::array<Element, 5> kFiveElements = {Element::Metal, Element::Wood, Element::Water,
                                                         Element::Fire, Element::Earth};

// The two cycles between the elements. Each element generates (生) the next of
// 木 火 土 金 水 and overcomes (克) the one after that: wood feeds fire, fire
// leaves earth, earth bears metal, metal carries water, water feeds wood; wood
// overcomes earth, earth water, water fire, fire metal, metal wood. Unknown
// gives Unknown.
Element Generates(Element element);
Element Overcomes(Element element);

// 金 木 水 火 土, or 未 for Unknown (GBK).
std::string_view ElementName(Element element);

// The element of one of the five names; Unknown for any other text.
Element ElementNamed(std::string_view name);

}  // namespace tavrin
