#include "core/calendar/lunar_names.hpp"

#include <array>

#include "core/text/search.hpp"

namespace tavrin::calendar {
namespace {

constexpr std::array<std::string_view, 12> kMonthNumerals = {"正", "二", "三", "四", "五",   "六",
                                                             "七", "八", "九", "十", "十一", "十二"};
constexpr std::array<std::string_view, 30> kDayNumerals = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

// A month or day that a spelling writes otherwise than its common name.
struct Respelling {
  LunarSpelling spelling;
  int number;
  std::string_view name;
};

// Every departure from the common names, one line each.
constexpr Respelling kMonthRespellings[] = {
    {LunarSpelling::DateText, 11, "冬"},
    {LunarSpelling::DateText, 12, "腊"},
};
constexpr Respelling kDayRespellings[] = {
    {LunarSpelling::FavourableCell, 10, "十"},
    {LunarSpelling::FavourableCell, 20, "廿"},
};

std::string_view MonthSuffix(LunarSpelling spelling) {
  return spelling == LunarSpelling::DateList ? "" : "月";
}
std::string_view DaySuffix(LunarSpelling spelling) {
  return spelling == LunarSpelling::FavourableCell ? "日" : "";
}

template <std::size_t N>
std::string_view Spelt(const Respelling (&respellings)[N], LunarSpelling spelling, int number,
                       std::string_view common) {
  for (const Respelling& each : respellings) {
    if (each.spelling == spelling && each.number == number) return each.name;
  }
  return common;
}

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
int NumberOf(const std::array<std::string_view, N>& numerals, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (numerals[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

std::string_view LunarMonthNumeral(LunarMonth month) {
  return kMonthNumerals[static_cast<std::size_t>(month.Number() - 1)];
}
std::string_view LunarDayNumeral(LunarDay day) {
  return kDayNumerals[static_cast<std::size_t>(day.Number() - 1)];
}

GbkText LunarMonthText(LunarMonth month, LunarSpelling spelling) {
  GbkText text = month.Leap() ? "闰" : "";
  text += Spelt(kMonthRespellings, spelling, month.Number(), LunarMonthNumeral(month));
  return text += MonthSuffix(spelling);
}

GbkText LunarDayText(LunarDay day, LunarSpelling spelling) {
  GbkText text(Spelt(kDayRespellings, spelling, day.Number(), LunarDayNumeral(day)));
  return text += DaySuffix(spelling);
}

std::optional<LunarMonth> LunarMonthNamed(std::string_view name) {
  return LunarMonth::Of(NumberOf(kMonthNumerals, Without(name, "闰", "月")), FindText(name, "闰") > 0);
}

std::optional<LunarDay> LunarDayNamed(std::string_view name) {
  return LunarDay::Of(NumberOf(kDayNumerals, Without(name, "日")));
}

}  // namespace tavrin::calendar
