// From a solar or lunar date to the birth moment or the reason it does not
// exist, the names of the lunar lists, and the lunar month lists by year.
#include "core/calendar/birth_moment.hpp"

#include <gtest/gtest.h>

#include "core/calendar/chinese_calendar.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

// Each case gives a solar birth as year, month, day and hour, and the moment it should become. A
// day or hour that cannot exist turns into InvalidMoment: 2001 is not a leap year, so 29 February
// is refused, and April has no 31st.
TEST(AssembleBirthMoment, SolarDatesAndDaysThatDoNotExist) {
  struct Case {
    SolarBirthDate date;
    DateTime moment;
  } cases[] = {
      {{2000, 2, 29, 8}, {2000, 2, 29, 8}}, {{2010, 12, 31, 0}, {2010, 12, 31, 0}},
      {{2001, 2, 29, 8}, InvalidMoment},    {{2010, 4, 31, 8}, InvalidMoment},
      {{2010, 4, 1, -1}, InvalidMoment},  // a list without a selection
      {{-1, 4, 1, 8}, InvalidMoment},
  };
  for (const Case& c : cases) {
    const BirthMoment birth = AssembleBirthMoment(c.date);
    EXPECT_EQ(birth.moment, c.moment) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_FALSE(birth.refusal.has_value());  // the pages report a missing solar day themselves
  }
}

// A lunar date that exists maps to its solar moment with no refusal. One that does not exist gives
// InvalidMoment and exactly one reason. For example, the twelfth month of 2009, day 21 at hour 6,
// lands on 4 February 2010 at hour 6.
TEST(AssembleBirthMoment, LunarDatesAndWhyOneDoesNotExist) {
  using Reason = LunarDateRefusal::Reason;
  struct Case {
    LunarBirthDate date;
    DateTime moment;
    std::optional<Reason> refused;
  } cases[] = {
      // 1930's 六月 begins on 26 June, its 闰六月 a lunation later, on 26 July.
      {{1930, 6, true, 1, 0}, {1930, 7, 26, 0}, std::nullopt},
      {{1930, 6, false, 1, 0}, {1930, 6, 26, 0}, std::nullopt},
      {{2009, 12, false, 21, 6}, {2010, 2, 4, 6}, std::nullopt},
      {{2009, 0, false, 21, 6}, InvalidMoment, Reason::NotAMonthOrDay},  // a name the lists do not have
      {{2009, 12, false, 31, 6}, InvalidMoment, Reason::NotAMonthOrDay},
      {{2010, 2, false, 30, 12}, InvalidMoment, Reason::ShortMonth},   // 二月 2010 has 29 days
      {{2010, 6, true, 1, 0}, InvalidMoment, Reason::NoLeapMonth},     // 2010 has no leap month
      {{2009, 4, true, 1, 0}, InvalidMoment, Reason::OtherLeapMonth},  // 2009's leap month is 闰五
      {{1800, 1, false, 1, 0}, InvalidMoment, Reason::YearOutside},
  };
  for (const Case& c : cases) {
    const BirthMoment birth = AssembleBirthMoment(c.date);
    EXPECT_EQ(birth.moment, c.moment) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    // This is an ASSERT, not an EXPECT, so the refusal is never dereferenced below when it is
    // absent.
    ASSERT_EQ(birth.refusal.has_value(), c.refused.has_value()) << c.date.year << "-" << c.date.month;
    if (c.refused) {
      EXPECT_EQ(birth.refusal->reason, *c.refused) << c.date.year << "-" << c.date.month;
      // Every refusal carries the year's leap month, whatever its reason, so the wording can name
      // it. The 2009 case is an example: its text names 闰五月.
      EXPECT_EQ(birth.refusal->leap_month, LeapMonth(c.date.year));
    }
  }
}

// RefuseLunarDate is checked on its own, without assembling a moment. The text names the year
// together with either the month's day count, the year's leap month, or the range the calendar
// covers.
TEST(AssembleBirthMoment, TheWindowsWordsForARefusedLunarDate) {
  const struct {
    LunarBirthDate date;
    const char* text;
  } cases[] = {
      {{2010, 2, false, 30, 12}, "您所选的农历时间不存在!2010年二月只有29天。"},
      {{2010, 6, true, 1, 0}, "您所选的农历时间不存在!2010年没有闰月。"},
      {{2009, 4, true, 1, 0}, "您所选的农历时间不存在!2009年的闰月是闰五月，没有闰四月。"},
      {{2009, 5, true, 30, 0}, "您所选的农历时间不存在!2009年闰五月只有29天。"},
      {{2009, 0, false, 1, 0}, "您所选的农历时间不存在!所选的月或日不是农历的月日。"},
      {{1800, 1, false, 1, 0}, "您所选的农历时间不存在!农历1800年不在本日历的年份之内。"},
  };
  for (const auto& c : cases) {
    const std::optional<LunarDateRefusal> refusal = RefuseLunarDate(c.date);
    ASSERT_TRUE(refusal.has_value()) << c.text;
    EXPECT_EQ(LunarDateRefusalText(*refusal), c.text);
  }
}

// LunarMonthNumber reports leapness through its reference argument. Names may end in 月, "冬" is not
// accepted, and a bare "闰" gives 0 while still marking the month as leap.
TEST(LunarNames, MonthsAndDaysBothWays) {
  struct MonthCase {
    const char* name;
    int number;
    bool leap;
  } months[] = {{"正", 1, false},   {"十", 10, false},   {"十一", 11, false}, {"十二月", 12, false},
                {"闰十", 10, true}, {"闰六月", 6, true}, {"冬", 0, false},    {"闰", 0, true},
                {"", 0, false},     {"13", 0, false}};
  for (const MonthCase& c : months) {
    // The flag starts opposite to the expected value, so a match proves the call wrote it, even
    // for names that give 0.
    bool leap = !c.leap;
    EXPECT_EQ(LunarMonthNumber(c.name, leap), c.number) << c.name;
    EXPECT_EQ(leap, c.leap) << c.name;
  }
  struct DayCase {
    const char* name;
    int number;
  } days[] = {{"初一", 1},    {"初十", 10}, {"十一", 11}, {"二十", 20}, {"廿一", 21},
              {"三十日", 30}, {"廿十", 0},  {"十", 0},    {"", 0}};
  for (const DayCase& c : days) EXPECT_EQ(LunarDayNumber(c.name), c.number) << c.name;
  // Every month and day name must read back as its own number.
  for (int month = 1; month <= 12; ++month) {
    bool leap = true;
    EXPECT_EQ(LunarMonthNumber(LunarMonthName(month), leap), month);
  }
  for (int day = 1; day <= 30; ++day) EXPECT_EQ(LunarDayNumber(LunarDayName(day)), day);
  // Numbers outside 1 to 12 for months, and 1 to 30 for days, have an empty name.
  EXPECT_EQ(LunarMonthName(13), "");
  EXPECT_EQ(LunarDayName(0), "");
}

// The stored table has one CRLF-separated row per year. Each row lists the twelve months with the
// leap month, if any, placed right after the month it repeats, and the row ends with "//" and the
// year.
TEST(LunarMonthTable, HoldsTheCalendarsOwnMonthsFor1930To2030) {
  const std::string_view table = data::LunarMonthTable();
  EXPECT_TRUE(table.starts_with("正,二,三,四,五,六,闰六,七,八,九,十,十一,十二//1930\r\n"));
  EXPECT_TRUE(table.ends_with("\r\n正,二,三,四,五,六,七,八,九,十,十一,十二//2030"));
  // 1930 to 2030 inclusive is 101 rows.
  EXPECT_EQ(SplitText(table, "\r\n").size(), 101u);
  for (int year = kCalendarFirstYear; year <= kCalendarLastYear; ++year) {
    std::vector<GbkText> expected;
    for (int month = 1; month <= 12; ++month) {
      expected.emplace_back(LunarMonthName(month));
      // The expected list is built from LeapMonth, so the table and the calendar's computation
      // must agree for every year.
      if (LeapMonth(year) == month) expected.push_back("闰" + GbkText(LunarMonthName(month)));
    }
    EXPECT_EQ(LunarYearMonthNames(std::to_string(year)), expected) << year;
  }
  const std::vector<GbkText> year_1984 = LunarYearMonthNames("1984");
  ASSERT_EQ(year_1984.size(), 13u);
  // 1984 repeats 十, so positions 9, 10 and 11 hold 十, 闰十 and 十一.
  EXPECT_EQ(year_1984[9] + year_1984[10] + year_1984[11], "十闰十十一");
  EXPECT_TRUE(LunarYearMonthNames("1929").empty());  // the list is then left as it was
}

// A moment is kept only if it exists and lies in the covered years. It is cut to its whole hour:
// 6:30:15 becomes hour 6. 23:00 on 31 December 1929 falls just before the first year.
TEST(AnalysableMoment, TheWholeHourOfADateTheCalendarCovers) {
  EXPECT_EQ(AnalysableMoment({2010, 2, 4, 6, 30, 15}), (DateTime{2010, 2, 4, 6}));
  EXPECT_EQ(AnalysableMoment({1930, 1, 1, 0}), (DateTime{1930, 1, 1, 0}));
  EXPECT_EQ(AnalysableMoment(InvalidMoment), std::nullopt);
  EXPECT_EQ(AnalysableMoment({2001, 2, 29, 6}), std::nullopt);
  EXPECT_EQ(AnalysableMoment({1929, 12, 31, 23}), std::nullopt);
  // The last days of lunar 2030 fall in 2031, beyond the calendar.
  EXPECT_EQ(AnalysableMoment(AssembleBirthMoment(LunarBirthDate{2030, 12, false, 29, 0}).moment),
            std::nullopt);
}

}  // namespace
}  // namespace tavrin::calendar
