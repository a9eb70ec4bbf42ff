#pragma once
// The favourable-element analysis of a birth moment as the page "xys.htm": the
// birthday in both calendars, the pillars with their elements and nayin, and
// the analysis text that weighs the elements and names the favourable one.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar/chinese_calendar.hpp"
#include "core/calendar/element_strength.hpp"
#include "core/io/data_files.hpp"
#include "core/io/page.hpp"
#include "core/text/date_time.hpp"
#include "core/text/gbk_text.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {

// A cell for each value: {/公历_年} … {/公历_时}, {/农历_年} … {/农历_时},
// {/年柱} … {/时柱}, {/五行1} … {/五行4}, {/纳音1} … {/纳音4}, {/分析内容}.
inline constexpr Page kFavourablePage = {data_files::kFavourablePage, data::FavourablePageTemplate};

// The analysis text of a chart: the count of each element among the eight
// characters, the missing ones, the day master and its groups, then (after
// "<br><br>") the group scores, their difference, the verdict and the
// favourable element, the sentence about it in red.
GbkText FavourableAnalysisText(const Pillars& pillars, const FavourableAnalysis& analysis);

struct FavourablePage {
  DateTime moment;  // the birth at its whole hour
  Pillars pillars;
  std::array<GbkText, 4> elements, nayin;  // 金木 …, 松柏木 … of each pillar
  FavourableAnalysis analysis;
  GbkText analysis_text;
  GbkText page;
};

// Nothing for a moment the calendar cannot place (see AnalysableMoment): the
// caller shows kMomentMissingMessage and leaves the page as it was.
std::optional<FavourablePage> BuildFavourablePage(const DateTime& birth);

}  // namespace tavrin::calendar
