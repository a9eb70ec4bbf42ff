#include "core/naming/grade.hpp"

#include <array>
#include <cstddef>

namespace tavrin {
namespace {

constexpr std::array<std::string_view, 8> kNames = {"", "大吉", "吉", "半吉", "平", "凶", "大凶", "不详"};

}  // namespace

std::string_view GradeName(Grade grade) { return kNames[static_cast<std::size_t>(grade)]; }

Grade GradeNamed(std::string_view name) {
  for (std::size_t at = 1; at < kNames.size(); ++at) {
    if (kNames[at] == name) return static_cast<Grade>(at);
  }
  return Grade::None;
}

}  // namespace tavrin
