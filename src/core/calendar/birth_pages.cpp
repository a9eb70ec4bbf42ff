#include "core/calendar/birth_pages.hpp"

#include <filesystem>
#include <system_error>

#include "core/calendar/element_strength.hpp"
#include "core/calendar/favourable_page.hpp"
#include "core/calendar/four_pillar_chart.hpp"
#include "core/calendar/solar_term_page.hpp"
#include "core/io/data_files.hpp"
#include "core/text/search.hpp"

namespace tavrin::calendar {
namespace {

std::optional<BirthPageMade> MakeFourPillarPage(const DateTime& birth, std::string_view announcement) {
  const std::optional<FourPillarChart> chart = BuildFourPillarChart(birth, announcement);
  if (!chart) return std::nullopt;
  BirthPageMade made{chart->page, {}};
  for (const GbkText& line : chart->lines) made.text += line + "\n";
  return made;
}

std::optional<BirthPageMade> MakeFavourablePage(const DateTime& birth, std::string_view) {
  const std::optional<FavourablePage> page = BuildFavourablePage(birth);
  if (!page) return std::nullopt;
  const Pillars& p = page->pillars;
  BirthPageMade made{
      page->page, p.year.Name() + "\t" + p.month.Name() + "\t" + p.day.Name() + "\t" + p.hour.Name() + "\n"};
  for (const auto* row : {&page->elements, &page->nayin}) {
    made.text += (*row)[0] + "\t" + (*row)[1] + "\t" + (*row)[2] + "\t" + (*row)[3] + "\n";
  }
  // The analysis without its markup: the break between its two halves becomes
  // a line end, the red sentence plain text.
  GbkText text = ReplaceAll(page->analysis_text, "<br><br>", "\n");
  text = ReplaceAll(ReplaceAll(text, "<font color=red>", ""), "</font>", "");
  made.text += text + "\n" + FavourableText(page->analysis) + "\n";
  return made;
}

std::optional<BirthPageMade> MakeSolarTermPage(const DateTime& birth, std::string_view) {
  const std::optional<SolarTermPage> page = BuildSolarTermPage(birth);
  if (!page) return std::nullopt;
  BirthPageMade made{page->page, {}};
  for (const SolarTermEntry& term : page->terms) {
    made.text += term.name + "\t" + TermMomentText(term.moment) + "\t" + (term.star ? "*" : "") + "\n";
  }
  return made;
}

constexpr BirthPage kBirthPages[] = {
    {
        .page = kFourPillarPage,
        .button_name = "按钮5",
        .button_text = "生辰八字分析(&Z)",
        .status = "四柱",
        .command = "chart",
        .summary = "the four-pillar chart of a birth moment",
        .details = "Prints the four-pillar chart of the birth at hour H of DATE, one chart line per\n"
                   "output line: the moment in both calendars, the Spring Festival and 立春 of the\n"
                   "year, the nayin, the pillars and their elements, the animal with its patron\n"
                   "Buddha and the favourable element. DATE is YYYY-MM-DD in the years 1930-2030\n"
                   "and H the hour 0-23; with --lunar, DATE is a lunar year-month-day (month 1-12,\n"
                   "day 1-30) and --leap asks for that year's leap month of that number.\n"
                   "--out DIR also writes the page 生辰八字.htm (GBK) into the existing directory DIR.\n"
                   "A moment that does not exist is refused with the application's message.\n"
                   "\n"
                   "Example:\n"
                   "  tavrin-cli chart 2010-02-10 12\n"
                   "  公历：2010年2月10日12时(星期三)\n"
                   "  农历：庚寅年腊月廿七日午时\n"
                   "  ...\n",
        .make = MakeFourPillarPage,
    },
    {
        .page = kFavourablePage,
        .button_name = "按钮6",
        .button_text = "喜用神分析(&X)",
        .status = "喜用神",
        .command = "xys",
        .summary = "the favourable-element analysis of a birth moment",
        .details = "Prints the favourable-element analysis of the birth at hour H of DATE: a line of\n"
                   "the four pillars, a line of their elements and a line of their nayin (a field\n"
                   "each), the analysis text without markup in two lines, and last the favourable\n"
                   "element alone. DATE is YYYY-MM-DD in the years 1930-2030 and H the hour 0-23;\n"
                   "with --lunar, DATE is a lunar year-month-day (month 1-12, day 1-30) and --leap\n"
                   "asks for that year's leap month of that number. --out DIR also writes the page\n"
                   "xys.htm (GBK) into the existing directory DIR.\n"
                   "\n"
                   "Example:\n"
                   "  tavrin-cli xys 2010-02-10 12\n"
                   "  庚寅\t戊寅\t辛卯\t甲午\n"
                   "  ...\n",
        .make = MakeFavourablePage,
    },
    {
        .page = kSolarTermPage,
        .companion_file = data_files::kTermLink,  // the empty page the term links go through
        .button_name = "按钮8",
        .button_text = "节气分析(&J)",
        .status = "节气",
        .command = "jieqi",
        .summary = "the solar terms of a birth year, the nearest one marked",
        .details = "Prints the 24 solar terms of the year of the birth at hour H of DATE in the\n"
                   "page's order (小寒 first), one line each: the name, the moment the term begins\n"
                   "as M月D日H时, and * in a third field on the term nearest to the birth (empty on\n"
                   "the others). DATE is YYYY-MM-DD in the years 1930-2030 and H the hour 0-23;\n"
                   "with --lunar, DATE is a lunar year-month-day (month 1-12, day 1-30) and --leap\n"
                   "asks for that year's leap month of that number. --out DIR also writes the page\n"
                   "jieqi.htm (GBK) and, when missing, the empty ok.htm into the existing directory DIR.\n"
                   "\n"
                   "Example:\n"
                   "  tavrin-cli jieqi 2010-02-04 6\n"
                   "  小寒\t1月5日19时\t\n"
                   "  大寒\t1月20日12时\t\n"
                   "  立春\t2月4日6时\t*\n"
                   "  ...\n",
        .make = MakeSolarTermPage,
    },
};

}  // namespace

std::span<const BirthPage> BirthPages() { return kBirthPages; }

WrittenFile WriteBirthPage(const BirthPage& page, const BirthPageMade& made, const std::string& data_dir) {
  if (!page.companion_file.empty()) {
    const std::string companion = PathInDirectory(data_dir, page.companion_file);
    std::error_code error;
    if (!std::filesystem::exists(companion, error) && !error) ReplaceFile(companion, "");
  }
  return WritePage(page.page, made.page, data_dir);
}

}  // namespace tavrin::calendar
