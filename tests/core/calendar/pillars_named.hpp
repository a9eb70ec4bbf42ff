#pragma once
// Four pillars written by their names, for the tests' worked charts.
#include <gtest/gtest.h>

#include <string_view>

#include "core/calendar/chinese_calendar.hpp"
#include "core/calendar/stem_branch.hpp"

namespace tavrin::test {

inline calendar::Pillar PillarOf(std::string_view name) {
  const std::optional<calendar::Pillar> pillar = calendar::PillarNamed(name);
  EXPECT_TRUE(pillar) << "not a pillar of the cycle";
  return pillar.value_or(calendar::Pillar());
}

// "庚寅 戊寅 辛卯 甲午": year, month, day and hour.
inline calendar::Pillars PillarsNamed(std::string_view year, std::string_view month, std::string_view day,
                                      std::string_view hour) {
  return {PillarOf(year), PillarOf(month), PillarOf(day), PillarOf(hour)};
}

}  // namespace tavrin::test
