#pragma once
// The grades the five-grid method gives a number, a three-talent configuration
// or the social relations. The score and the cautions ask the value; the words
// (大吉 … 大凶, 吉 平 凶) are written only where a page or a table holds them.
#include <cstdint>
#include <string_view>

namespace tavrin {

enum class Grade : std::uint8_t {
  None,          // no grade: a number outside 1–81 in the score
  GreatGood,     // 大吉
  Good,          // 吉
  HalfGood,      // 半吉
  Even,          // 平
  Bad,           // 凶
  GreatBad,      // 大凶
  Undetermined,  // 不详: a grid whose strokes could not be counted
};

// The grade's word as the tables write it (GBK); empty for None.
std::string_view GradeName(Grade grade);

// The grade a table's word names; None for any other text.
Grade GradeNamed(std::string_view name);

// 凶 or 大凶.
inline bool IsBad(Grade grade) { return grade == Grade::Bad || grade == Grade::GreatBad; }

}  // namespace tavrin
