#include "core/calendar/birth_moment.hpp"

#include <array>

#include "core/calendar/chinese_calendar.hpp"
#include "core/calendar/lunar_names.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

// The months of each lunar year 1930–2030 as the month table lists them
// (`正,二,…,闰六,…,十二//1930`), read once.
using YearMonths = std::vector<LunarMonth>;
const std::array<YearMonths, kCalendarLastYear - kCalendarFirstYear + 1>& MonthTable() {
  static const auto table = [] {
    std::array<YearMonths, kCalendarLastYear - kCalendarFirstYear + 1> read;
    for (std::string_view line : SplitText(data::LunarMonthTable(), "\r\n")) {
      const int year = ReadNumber(TextAfter(line, "//"));
      if (year < kCalendarFirstYear || year > kCalendarLastYear) continue;
      YearMonths& months = read[static_cast<std::size_t>(year - kCalendarFirstYear)];
      for (std::string_view name : SplitText(TextBefore(line, "//"), ",")) {
        if (const std::optional<LunarMonth> month = LunarMonthNamed(name)) months.push_back(*month);
      }
    }
    return read;
  }();
  return table;
}

}  // namespace

std::optional<DateTime> AnalysableMoment(const DateTime& birth) {
  const DateTime moment = MakeDateTime(birth.year, birth.month, birth.day, birth.hour);
  if (moment == InvalidMoment || moment.year < kCalendarFirstYear || moment.year > kCalendarLastYear)
    return std::nullopt;
  return moment;
}

int LunarMonthNumber(std::string_view name, bool& leap) {
  leap = FindText(name, "闰") > 0;
  const std::optional<LunarMonth> month = LunarMonthNamed(name);
  return month ? month->Number() : 0;
}

std::string_view LunarMonthName(int number) {
  const std::optional<LunarMonth> month = LunarMonth::Of(number);
  return month ? LunarMonthNumeral(*month) : std::string_view();
}

int LunarDayNumber(std::string_view name) {
  const std::optional<LunarDay> day = LunarDayNamed(name);
  return day ? day->Number() : 0;
}

std::string_view LunarDayName(int number) {
  const std::optional<LunarDay> day = LunarDay::Of(number);
  return day ? LunarDayNumeral(*day) : std::string_view();
}

std::vector<GbkText> LunarYearMonthNames(std::string_view year_text) {
  const int year = ReadNumber(year_text);
  std::vector<GbkText> names;
  if (year < kCalendarFirstYear || year > kCalendarLastYear) return names;
  for (const LunarMonth& month : MonthTable()[static_cast<std::size_t>(year - kCalendarFirstYear)])
    names.push_back(LunarMonthText(month, LunarSpelling::DateList));
  return names;
}

GbkText LunarDateMissingReason(int year, int month, bool leap, int day) {
  const GbkText year_text = std::to_string(year) + "年";
  const GbkText month_text = GbkText(leap ? "闰" : "") + GbkText(LunarMonthName(month)) + "月";
  if (month == 0 || day == 0) return "所选的月或日不是农历的月日。";
  if (leap && LeapMonth(year) != month) {
    const int leap_month = LeapMonth(year);
    if (leap_month == 0) return year_text + "没有闰月。";
    return year_text + "的闰月是闰" + GbkText(LunarMonthName(leap_month)) + "月，没有" + month_text + "。";
  }
  DateTime date;
  if (LunarToSolar(year, month, day, leap, date)) return {};
  if (LunarToSolar(year, month, 1, leap, date)) return year_text + month_text + "只有29天。";
  return "农历" + year_text + "不在本日历的年份之内。";
}

BirthMoment AssembleBirthMoment(const BirthDateSelection& selection) {
  BirthMoment birth;
  if (selection.date_kind == 1) {
    bool leap = false;
    const int year = ReadNumber(selection.lunar_year);
    const int month = LunarMonthNumber(selection.lunar_month, leap);
    const int day = LunarDayNumber(selection.lunar_day);
    const GbkText reason = LunarDateMissingReason(year, month, leap, day);
    DateTime date;
    if (reason.empty() && LunarToSolar(year, month, day, leap, date)) {
      birth.moment = MakeDateTime(date.year, date.month, date.day, ReadNumber(selection.lunar_hour));
    } else {
      birth.error = GbkText(kLunarDateMissingMessage) + reason;
    }
    return birth;
  }
  birth.moment = ParseDateTimeText(selection.solar_year + "年" + selection.solar_month + "月" +
                                   selection.solar_day + "日" + selection.solar_hour + "时");
  return birth;
}

}  // namespace tavrin::calendar
