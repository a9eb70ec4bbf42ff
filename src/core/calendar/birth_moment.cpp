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

std::optional<LunarDateRefusal> RefuseLunarDate(const LunarBirthDate& date) {
  using Reason = LunarDateRefusal::Reason;
  const auto refused = [&date](Reason reason) {
    return LunarDateRefusal{reason, date, LeapMonth(date.year)};
  };
  if (LunarMonthName(date.month).empty() || LunarDayName(date.day).empty())
    return refused(Reason::NotAMonthOrDay);
  if (date.leap && LeapMonth(date.year) != date.month)
    return refused(LeapMonth(date.year) == 0 ? Reason::NoLeapMonth : Reason::OtherLeapMonth);
  DateTime solar;
  if (LunarToSolar(date.year, date.month, date.day, date.leap, solar)) return std::nullopt;
  if (LunarToSolar(date.year, date.month, 1, date.leap, solar)) return refused(Reason::ShortMonth);
  return refused(Reason::YearOutside);
}

GbkText LunarDateRefusalText(const LunarDateRefusal& refusal) {
  using Reason = LunarDateRefusal::Reason;
  const LunarBirthDate& date = refusal.date;
  const GbkText year = std::to_string(date.year) + "年";
  const GbkText month = GbkText(date.leap ? "闰" : "") + GbkText(LunarMonthName(date.month)) + "月";
  GbkText reason;
  switch (refusal.reason) {
    case Reason::NotAMonthOrDay:
      reason = "所选的月或日不是农历的月日。";
      break;
    case Reason::NoLeapMonth:
      reason = year + "没有闰月。";
      break;
    case Reason::OtherLeapMonth:
      reason = year + "的闰月是闰" + GbkText(LunarMonthName(refusal.leap_month)) + "月，没有" + month + "。";
      break;
    case Reason::ShortMonth:
      reason = year + month + "只有29天。";
      break;
    case Reason::YearOutside:
      reason = "农历" + year + "不在本日历的年份之内。";
      break;
  }
  return GbkText(kLunarDateMissingMessage) + reason;
}

BirthMoment AssembleBirthMoment(const BirthDate& date) {
  BirthMoment birth;
  if (const auto* lunar = std::get_if<LunarBirthDate>(&date)) {
    birth.refusal = RefuseLunarDate(*lunar);
    DateTime solar;
    if (!birth.refusal && LunarToSolar(lunar->year, lunar->month, lunar->day, lunar->leap, solar))
      birth.moment = MakeDateTime(solar.year, solar.month, solar.day, lunar->hour);
    return birth;
  }
  const SolarBirthDate& solar = std::get<SolarBirthDate>(date);
  birth.moment = MakeDateTime(solar.year, solar.month, solar.day, solar.hour);
  return birth;
}

}  // namespace tavrin::calendar
