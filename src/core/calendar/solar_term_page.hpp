#pragma once
// The 24 solar terms of a birth year, to the hour, with a star on the term
// nearest to the birth: the page "jieqi.htm", whose term names link to
// "ok.htm?jq=" + name beside an empty "ok.htm" that the report view turns into
// the term's description.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/data_files.hpp"
#include "core/io/page.hpp"
#include "core/text/date_time.hpp"
#include "core/text/gbk_text.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {

// {/year} the birth year, {/节气表} the rows of term cells, and the comment
// "<!--<p>生日信息提示</p>-->" the birthday line.
inline constexpr Page kSolarTermPage = {data_files::kSolarTermPage, data::SolarTermPageTemplate};

struct SolarTermEntry {
  GbkText name;       // 小寒 … 冬至, in the page's order
  DateTime moment;    // when the term begins, to the second
  bool star = false;  // the term nearest to the birth
};

struct SolarTermPage {
  DateTime moment;                    // the birth at its whole hour
  std::vector<SolarTermEntry> terms;  // the 24 terms of the birth's year
  bool star_after_date = false;       // the star stands after the date, not before the name
  GbkText page;
};

// The terms of the year as M月D日H时: 2月4日6时, 1月5日19时.
GbkText TermMomentText(const DateTime& moment);

// Nothing for a moment the calendar cannot place (see AnalysableMoment): the
// caller shows kMomentMissingMessage and leaves the pages as they were.
std::optional<SolarTermPage> BuildSolarTermPage(const DateTime& birth);

}  // namespace tavrin::calendar
