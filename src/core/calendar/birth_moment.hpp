#pragma once
// The birth moment: a solar or lunar date and hour turned into one date-time,
// or the reason the date does not exist. The window turns its lists into the
// date and words the reason in Chinese; the command line its arguments, and
// words it in English around the same Chinese.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/text/date_time.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin::calendar {

// Shown for a lunar date that the calendar does not have, followed by why (day
// 30 of a short month, a leap month the year does not have), and by every
// birth page for a moment that does not exist.
inline constexpr std::string_view kLunarDateMissingMessage = "您所选的农历时间不存在!";
inline constexpr std::string_view kMomentMissingMessage = "所选时间不存在";

// A birth date as the person gives it: on the Gregorian calendar, or on the
// lunar one (a leap month repeats the month of its number). The hour is 0–23.
struct SolarBirthDate {
  int year = 0, month = 0, day = 0, hour = 0;
};
struct LunarBirthDate {
  int year = 0, month = 0;
  bool leap = false;
  int day = 0, hour = 0;
};
using BirthDate = std::variant<SolarBirthDate, LunarBirthDate>;

// Why a lunar date does not exist, with the numbers the front ends word it by.
struct LunarDateRefusal {
  enum class Reason {
    NotAMonthOrDay,  // the month is not 1–12 or the day not 1–30
    NoLeapMonth,     // a leap month asked of a year that has none
    OtherLeapMonth,  // a leap month asked of a year whose leap month is `leap_month`
    ShortMonth,      // day 30 of a month of 29 days
    YearOutside,     // a lunar year outside the calendar
  };
  Reason reason = Reason::NotAMonthOrDay;
  LunarBirthDate date;
  int leap_month = 0;  // the year's leap month, 0 when it has none
};

// Nothing when the lunar date exists; otherwise why not.
std::optional<LunarDateRefusal> RefuseLunarDate(const LunarBirthDate& date);

// The refusal as the window says it: kLunarDateMissingMessage followed by a
// sentence such as "2010年二月只有29天。", "2010年没有闰月。" or
// "2009年的闰月是闰五月，没有闰四月。".
GbkText LunarDateRefusalText(const LunarDateRefusal& refusal);

struct BirthMoment {
  DateTime moment = InvalidMoment;          // InvalidMoment when the chosen date does not exist
  std::optional<LunarDateRefusal> refusal;  // why a lunar date does not exist
};

// A solar date that does not exist gives InvalidMoment silently (the pages say
// so); a lunar one gives InvalidMoment and the refusal, never a moment taken
// from the failed date. A leap month is taken only in the year that has it.
BirthMoment AssembleBirthMoment(const BirthDate& date);

// The whole hour of a birth that the birth pages can analyse; nothing for
// InvalidMoment or a moment outside the calendar's years 1930–2030 (the last
// days of lunar 2030 fall in 2031), which the pages refuse with
// kMomentMissingMessage.
std::optional<DateTime> AnalysableMoment(const DateTime& birth);

// The lunar month lists: "正" … "十二", a leap month "闰" + the month it
// repeats (LunarSpelling::DateList, lunar_names.hpp). The number of a name (a
// "月" anywhere is ignored, "闰" sets `leap`); 0 for a name that is not a month.
int LunarMonthNumber(std::string_view name, bool& leap);
std::string_view LunarMonthName(int number);  // empty outside 1–12

// The lunar day lists: "初一" … "三十". The number of a name (a "日" anywhere
// is ignored); 0 for a name that is not a day.
int LunarDayNumber(std::string_view name);
std::string_view LunarDayName(int number);  // empty outside 1–30

// The months of a lunar year in calendar order, as its month list shows them:
// the month table's line for the year text's number. Empty for a year the table
// does not hold, 1930–2030 (the list is then left as it was).
std::vector<GbkText> LunarYearMonthNames(std::string_view year_text);

}  // namespace tavrin::calendar
