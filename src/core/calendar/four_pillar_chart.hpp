#pragma once
// The four-pillar chart (生辰八字) of a birth moment: the moment in both
// calendars, the Spring Festival and 立春 of its year, the nayin, the pillars
// and their elements, the animal with its patron Buddha and the favourable
// element, as lines and as the page "生辰八字.htm".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/chinese_calendar.hpp"
#include "core/io/data_files.hpp"
#include "core/io/page.hpp"
#include "core/text/date_time.hpp"
#include "core/text/gbk_text.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {

// The chart lines, each followed by an empty line, in place of {/八字}; the
// announcement, when there is one, at the top.
inline constexpr Page kFourPillarPage = {data_files::kFourPillarPage, data::FourPillarPageTemplate,
                                         AnnouncementPlace::Top};

struct FourPillarChart {
  DateTime moment;  // the birth at its whole hour
  Pillars pillars;
  std::vector<GbkText> lines;  // the eight lines of the chart, without line ends
  GbkText animal, patron_buddha, favourable;
  GbkText page;
};

// The chart of a birth, with the maker's announcement in red above it when
// there is one. Nothing for a moment the calendar cannot place (see
// AnalysableMoment): the caller then shows kMomentMissingMessage and leaves the
// page as it was.
std::optional<FourPillarChart> BuildFourPillarChart(const DateTime& birth, std::string_view announcement);

}  // namespace tavrin::calendar
