// The one naming of lunar months and days, and each place's spelling of it.
#include "core/calendar/lunar_names.hpp"

#include <gtest/gtest.h>

namespace tavrin::calendar {
namespace {

LunarMonth Month(int number, bool leap = false) { return LunarMonth::Of(number, leap).value(); }
LunarDay Day(int number) { return LunarDay::Of(number).value(); }

TEST(LunarNames, EachSpellingOfMonths) {
  struct Case {
    LunarMonth month;
    const char *list, *date_text, *favourable_cell;
  } cases[] = {
      {Month(1), "正", "正月", "正月"},      {Month(6, true), "闰六", "闰六月", "闰六月"},
      {Month(10), "十", "十月", "十月"},     {Month(11), "十一", "冬月", "十一月"},
      {Month(12), "十二", "腊月", "十二月"}, {Month(11, true), "闰十一", "闰冬月", "闰十一月"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LunarMonthText(c.month, LunarSpelling::DateList), c.list);
    EXPECT_EQ(LunarMonthText(c.month, LunarSpelling::DateText), c.date_text);
    EXPECT_EQ(LunarMonthText(c.month, LunarSpelling::FavourableCell), c.favourable_cell);
  }
}

TEST(LunarNames, EachSpellingOfDays) {
  struct Case {
    int day;
    const char *list, *date_text, *favourable_cell;
  } cases[] = {
      {1, "初一", "初一", "初一日"},  {9, "初九", "初九", "初九日"},  {10, "初十", "初十", "十日"},
      {11, "十一", "十一", "十一日"}, {19, "十九", "十九", "十九日"}, {20, "二十", "二十", "廿日"},
      {21, "廿一", "廿一", "廿一日"}, {29, "廿九", "廿九", "廿九日"}, {30, "三十", "三十", "三十日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LunarDayText(Day(c.day), LunarSpelling::DateList), c.list) << c.day;
    EXPECT_EQ(LunarDayText(Day(c.day), LunarSpelling::DateText), c.date_text) << c.day;
    EXPECT_EQ(LunarDayText(Day(c.day), LunarSpelling::FavourableCell), c.favourable_cell) << c.day;
  }
}

TEST(LunarNames, PagesDepartFromTheCommonNamesOnlyWhereTheySayTheyDo) {
  // The date texts write every day as the lists do (day 20 is 二十, never
  // 廿十); the favourable cells add 日 and differ at days 10 and 20 alone.
  for (int number = 1; number <= 30; ++number) {
    const GbkText common = LunarDayText(Day(number), LunarSpelling::DateList);
    EXPECT_EQ(common, LunarDayNumeral(Day(number)));
    EXPECT_EQ(LunarDayText(Day(number), LunarSpelling::DateText), common) << number;
    if (number != 10 && number != 20) {
      EXPECT_EQ(LunarDayText(Day(number), LunarSpelling::FavourableCell), common + "日") << number;
    }
  }
}

TEST(LunarNames, ListNamesReadBackAndNothingElseDoes) {
  for (int number = 1; number <= 12; ++number) {
    for (bool leap : {false, true})
      EXPECT_EQ(LunarMonthNamed(LunarMonthText(Month(number, leap), LunarSpelling::DateList)),
                Month(number, leap));
  }
  for (int number = 1; number <= 30; ++number)
    EXPECT_EQ(LunarDayNamed(LunarDayText(Day(number), LunarSpelling::DateList)), Day(number));
  EXPECT_EQ(LunarMonthNamed("十二月"), Month(12));
  EXPECT_EQ(LunarDayNamed("廿一日"), Day(21));
  for (const char* name : {"冬", "腊", "闰", "", "13", "十三"})
    EXPECT_EQ(LunarMonthNamed(name), std::nullopt) << name;
  for (const char* name : {"廿十", "十", "廿", "", "三十一"})
    EXPECT_EQ(LunarDayNamed(name), std::nullopt) << name;
  EXPECT_EQ(LunarMonth::Of(0), std::nullopt);
  EXPECT_EQ(LunarMonth::Of(13), std::nullopt);
  EXPECT_EQ(LunarDay::Of(0), std::nullopt);
  EXPECT_EQ(LunarDay::Of(31), std::nullopt);
}

}  // namespace
}  // namespace tavrin::calendar
