#pragma once
// The five grids of a name, computed from Kangxi stroke counts.
#include <span>

#include "core/dictionary/element.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

struct FiveGrids {
  int heaven = 0;  // 天格
  int person = 0;  // 人格
  int earth = 0;   // 地格
  int total = 0;   // 总格
  int outer = 0;   // 外格
  friend bool operator==(const FiveGrids&, const FiveGrids&) = default;
};

// The grids of a name from the stroke counts of its characters, in order: a
// surname of one or two characters and a given name of one to three. A part of
// any other length adds nothing.
FiveGrids ComputeFiveGrids(std::span<const int> surname_strokes, std::span<const int> given_strokes);

// The element of a grid number by its last decimal digit: 1–2 木, 3–4 火,
// 5–6 土, 7–8 金, 9–0 水.
Element GridElement(int number);

// The three-talent configuration: the elements of 天格, 人格 and 地格.
struct TalentElements {
  Element heaven = Element::Unknown, person = Element::Unknown, earth = Element::Unknown;
};
TalentElements TalentElementsOf(const FiveGrids& grids);

// The three-talent key as the tables and pages write it: 土金木.
GbkText TalentKeyText(const TalentElements& elements);
inline GbkText TalentKey(const FiveGrids& grids) { return TalentKeyText(TalentElementsOf(grids)); }

}  // namespace tavrin
