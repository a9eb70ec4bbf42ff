#pragma once
// Lunar months and days as values, and the one place that names them. Every
// text that writes or reads a lunar month or day takes its spelling from here:
// the date lists of the window and the command line, the calendar's date texts
// (the four-pillar page) and the favourable-element page's cells. Where a page
// writes a name otherwise than the common names, the difference is one named
// line of lunar_names.cpp.
#include <optional>
#include <string_view>

#include "core/text/gbk_text.hpp"

namespace tavrin::calendar {

// A month of the lunar year, 1 (正月) to 12 (腊月), and whether it is the leap
// month that repeats that number.
class LunarMonth {
 public:
  static std::optional<LunarMonth> Of(int number, bool leap = false) {
    if (number < 1 || number > 12) return std::nullopt;
    LunarMonth month;
    month.number_ = number;
    month.leap_ = leap;
    return month;
  }
  int Number() const { return number_; }
  bool Leap() const { return leap_; }
  friend bool operator==(LunarMonth, LunarMonth) = default;

 private:
  int number_ = 1;
  bool leap_ = false;
};

// A day of a lunar month, 1 (初一) to 30 (三十).
class LunarDay {
 public:
  static std::optional<LunarDay> Of(int number) {
    if (number < 1 || number > 30) return std::nullopt;
    LunarDay day;
    day.number_ = number;
    return day;
  }
  int Number() const { return number_; }
  friend bool operator==(LunarDay, LunarDay) = default;

 private:
  int number_ = 1;
};

// The common names: months 正 二 … 十 十一 十二 (闰 before a leap month),
// days 初一 … 初十, 十一 … 十九, 二十, 廿一 … 廿九, 三十.
std::string_view LunarMonthNumeral(LunarMonth month);  // without 闰
std::string_view LunarDayNumeral(LunarDay day);

// The ways the product writes lunar months and days.
enum class LunarSpelling {
  // The date lists (and the month table): the common names, 闰 before a leap
  // month: 闰六, 二十.
  DateList,
  // The calendar's date texts (FormatLunar's %M and %D): months with 月, the
  // eleventh and twelfth by their own names 冬月 and 腊月; days as the common
  // names but for day 20.
  DateText,
  // The favourable-element page's cells: months by number with 月 (十一月),
  // days with 日, days 10 and 20 by their tens alone (十日, 廿日).
  FavourableCell,
};

GbkText LunarMonthText(LunarMonth month, LunarSpelling spelling);
GbkText LunarDayText(LunarDay day, LunarSpelling spelling);

// The month or day a date list's name stands for; nothing for any other text.
// A 月 or 日 anywhere is ignored (十二月, 廿一日), a 闰 anywhere makes the leap
// month.
std::optional<LunarMonth> LunarMonthNamed(std::string_view name);
std::optional<LunarDay> LunarDayNamed(std::string_view name);

}  // namespace tavrin::calendar
