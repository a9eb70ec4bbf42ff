#pragma once
// What the built-in tables say about the parts of a birth chart: the element of
// a stem or branch, the stems a branch hides, the branch of a clock hour, the
// nayin of a pillar and the patron Buddha of a year's animal. Each table is
// read once, at first use, into values; the tables' text is not searched again.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/calendar/stem_branch.hpp"
#include "core/dictionary/element.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin::calendar {

// The element of a stem or a branch: 甲 木, 子 水.
Element ElementOf(Stem stem);
Element ElementOf(Branch branch);

// The element of a pillar's stem followed by that of its branch: 庚寅 gives 金木.
GbkText PillarElements(Pillar pillar);

// The stems hidden in a branch (藏干), by their part: the main stem (本气) is
// the one of the branch's own element; the middle (中气) and residual (余气)
// follow where the branch has them (子 hides only 癸, 午 丁 and 己).
struct HiddenStems {
  std::array<Stem, 3> stems{};  // main, middle, residual
  std::size_t count = 0;        // 1 to 3

  Stem Main() const { return stems[0]; }
  std::optional<Stem> Middle() const { return count > 1 ? std::optional(stems[1]) : std::nullopt; }
  std::optional<Stem> Residual() const { return count > 2 ? std::optional(stems[2]) : std::nullopt; }
  std::span<const Stem> All() const { return {stems.data(), count}; }
};
const HiddenStems& HiddenStemsOf(Branch branch);

// The branch of a clock hour: 子 for 0 and 23, then two hours a branch (1–2 丑
// … 21–22 亥); nothing for any other number. HourBranchName writes it, or
// "未知" for nothing.
std::optional<Branch> HourBranch(int hour);
std::string_view HourBranchName(int hour);

// A pillar's nayin (纳音), shared by the two pillars of a pair: 甲子 and 乙丑
// are 海中金, of the element 金.
struct Nayin {
  Pillar first;           // the pair's first pillar; the second follows it
  std::string_view name;  // 海中金
  Element element = Element::Unknown;
  GbkText Entry() const;  // the table's entry: the two pillars and the name, 甲子乙丑海中金
};
const Nayin& NayinOf(Pillar pillar);

// The patron Buddha of the animal of a year's branch: 子 (鼠) 千手观音.
std::string_view PatronBuddha(Branch year_branch);

}  // namespace tavrin::calendar
