#include "core/calendar/birth_moment.hpp"

#include <array>

#include "core/calendar/chinese_calendar.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"正", "二", "三", "四", "五",   "六",
                                                          "七", "八", "九", "十", "十一", "十二"};
constexpr std::array<std::string_view, 30> kDayNames = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

// The text without any of the given characters.
GbkText Without(std::string_view text, std::string_view first, std::string_view second = {}) {
  GbkText kept;
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
    const std::string_view character = text.substr(at, CharLengthAt(text, at));
    if (character != first && character != second) kept += character;
  }
  return kept;
}

template <std::size_t N>
int PositionIn(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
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
  return PositionIn(kMonthNames, Without(name, "闰", "月"));
}

std::string_view LunarMonthName(int number) {
  return number >= 1 && number <= 12 ? kMonthNames[static_cast<std::size_t>(number - 1)] : std::string_view();
}

int LunarDayNumber(std::string_view name) { return PositionIn(kDayNames, Without(name, "日")); }

std::string_view LunarDayName(int number) {
  return number >= 1 && number <= 30 ? kDayNames[static_cast<std::size_t>(number - 1)] : std::string_view();
}

std::vector<GbkText> LunarYearMonthNames(std::string_view year_text) {
  const GbkText year = std::to_string(ReadNumber(year_text));
  std::vector<GbkText> names;
  for (std::string_view line : SplitText(data::LunarMonthTable(), "\r\n")) {
    if (FindText(line, year) < 0) continue;
    for (std::string_view name : SplitText(TextBefore(line, "//"), ",")) names.emplace_back(name);
    break;
  }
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
