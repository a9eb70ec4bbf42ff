#include "core/calendar/four_pillar_chart.hpp"

#include <array>

#include "core/calendar/birth_moment.hpp"
#include "core/calendar/element_strength.hpp"
#include "core/calendar/pillar_lookups.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                       "星期四", "星期五", "星期六"};

std::string_view WeekdayName(const DateTime& date) {
  // 1 January 1970, day number 0, was a Thursday.
  const auto weekday = (DayNumber(date.year, date.month, date.day) % 7 + 11) % 7;
  return kWeekdays[static_cast<std::size_t>(weekday)];
}

GbkText MonthDayText(const DateTime& date) {
  return std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

GbkText JoinPillars(const std::array<GbkText, 4>& parts) {
  return parts[0] + " " + parts[1] + " " + parts[2] + " " + parts[3];
}

}  // namespace

std::optional<FourPillarChart> BuildFourPillarChart(const DateTime& birth, std::string_view announcement) {
  const std::optional<DateTime> moment = AnalysableMoment(birth);
  if (!moment) return std::nullopt;
  FourPillarChart chart;
  chart.moment = *moment;
  FourPillars(chart.moment, chart.pillars);
  const Pillars& p = chart.pillars;
  const std::array<Pillar, 4> pillars = {p.year, p.month, p.day, p.hour};

  std::array<GbkText, 4> names, nayin_names, elements;
  bool present[kFiveElements.size()] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    names[i] = pillars[i].Name();
    nayin_names[i] = GbkText(NayinOf(pillars[i]).name);
    elements[i] = PillarElements(pillars[i]);
    for (Element element : {ElementOf(pillars[i].stem()), ElementOf(pillars[i].branch())})
      if (element != Element::Unknown) present[static_cast<std::size_t>(element)] = true;
  }
  GbkText missing;
  for (Element each : kFiveElements) {
    if (!present[static_cast<std::size_t>(each)]) missing += ElementName(each);
  }
  const Nayin& year_nayin = NayinOf(p.year);

  const int year = chart.moment.year;
  DateTime festival;
  const GbkText festival_text = LunarToSolar(year, 1, 1, false, festival) ? MonthDayText(festival) : "";
  const DateTime lichun = SolarTermMoment(year, 1);
  // The animal is the year pillar's, changing at 立春 as the year pillar does.
  chart.animal = AnimalName(p.year.branch());
  chart.patron_buddha = PatronBuddha(p.year.branch());
  chart.favourable = FavourableText(AnalyseFavourable(chart.pillars));

  chart.lines = {
      "公历：" + std::to_string(year) + "年" + MonthDayText(chart.moment) +
          std::to_string(chart.moment.hour) + "时(" + GbkText(WeekdayName(chart.moment)) + ")",
      "农历：" + FormatLunar(chart.moment, "%Y年%M%D") + "日" + GbkText(HourBranchName(chart.moment.hour)) +
          "时",
      "春节：" + festival_text + " / 立春：" + MonthDayText(lichun) + std::to_string(lichun.hour) + "时",
      "天运五行：" + GbkText(ElementName(year_nayin.element)) + " / " + year_nayin.Entry(),
      "纳音：" + JoinPillars(nayin_names),
      "八字：" + JoinPillars(names),
      "五行：" + JoinPillars(elements) + (missing.empty() ? "" : " (五行缺" + missing + ")"),
      "生肖：" + chart.animal + " / 本命佛：" + chart.patron_buddha + " / 喜用神：" + chart.favourable,
  };

  // Every line is added with a line end after the one it already has, so each
  // is followed by an empty line, and each line end becomes a break.
  GbkText chart_text;
  for (const GbkText& line : chart.lines) chart_text += line + "\r\n" + "\r\n";
  chart.page = FillPage(kFourPillarPage, {{"{/八字}", ReplaceAll(chart_text, "\r\n", "<br>")}}, announcement);
  return chart;
}

}  // namespace tavrin::calendar
