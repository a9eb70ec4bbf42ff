#include "cli/commands/date_arguments.hpp"

#include <cstdio>

#include "cli/commands/page_files.hpp"
#include "cli/terminal.hpp"
#include "core/calendar/birth_moment.hpp"
#include "core/calendar/chinese_calendar.hpp"

namespace tavrin::cli {
namespace {

bool ReadHourArgument(std::string_view text, int& hour) {
  if (text.empty() || text.size() > 2) return false;
  hour = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    hour = hour * 10 + (c - '0');
  }
  return hour <= 23;
}

std::string DateText(const DateTime& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

}  // namespace

std::string NoLeapMonthText(int lunar_year, int month) {
  const int leap_month = calendar::LeapMonth(lunar_year);
  return "--leap: the lunar year " + std::to_string(lunar_year) + " has no leap month " +
         std::to_string(month) +
         (leap_month == 0 ? " (it has no leap month)"
                          : " (its leap month is " + std::to_string(leap_month) + ")");
}

bool ReadDateArgument(std::string_view text, int& year, int& month, int& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int part = 0; part < 3; ++part) {
    for (std::size_t i = starts[part]; i < starts[part] + lengths[part]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      parts[part] = parts[part] * 10 + (text[i] - '0');
    }
  }
  year = parts[0];
  month = parts[1];
  day = parts[2];
  return true;
}

bool ReadBirthArguments(const Command& command, const std::vector<std::string>& arguments,
                        BirthArguments& birth, int& status) {
  Arguments parsed;
  if (!ParseArguments(
          command, arguments,
          {.flags = {"--lunar", "--leap"}, .valued = {"--out"}, .min_positional = 2, .max_positional = 2},
          parsed)) {
    status = kUsageError;
    return false;
  }
  const std::string prefix = std::string(command.name) + ": ";
  const std::string& date = parsed.positional[0];
  const bool lunar = parsed.flags.count("--lunar") != 0, leap = parsed.flags.count("--leap") != 0;
  int year = 0, month = 0, day = 0, hour = 0;
  if (!ReadDateArgument(date, year, month, day)) {
    status = Fail(kUsageError, prefix + "'" + ShownArgument(date) + "' is not a date; expected YYYY-MM-DD");
    return false;
  }
  if (lunar && (month < 1 || month > 12 || day < 1 || day > 30)) {
    status = Fail(kUsageError, prefix + "'" + ShownArgument(date) +
                                   "' is not a lunar date; expected YYYY-MM-DD with month 1-12 and day 1-30");
    return false;
  }
  if (!ReadHourArgument(parsed.positional[1], hour)) {
    status = Fail(kUsageError, prefix + "'" + ShownArgument(parsed.positional[1]) +
                                   "' is not an hour; expected H from 0 to 23");
    return false;
  }
  if (leap && !lunar) {
    status = Fail(kUsageError, prefix + "--leap marks a lunar month and needs --lunar");
    return false;
  }
  if (year < calendar::kCalendarFirstYear || year > calendar::kCalendarLastYear) {
    status = Fail(kInputError, prefix + (lunar ? "lunar year of " : "") + date + " is outside the years " +
                                   std::to_string(calendar::kCalendarFirstYear) + "-" +
                                   std::to_string(calendar::kCalendarLastYear));
    return false;
  }
  if (leap && calendar::LeapMonth(year) != month) {
    status = Fail(kInputError, prefix + NoLeapMonthText(year, month));
    return false;
  }
  if (const auto out = parsed.values.find("--out"); out != parsed.values.end()) {
    if (!CheckOutDirectory(command.name, out->second, status)) return false;
    birth.out_dir = out->second.back() == '/' ? out->second : out->second + "/";
  }

  const calendar::BirthDate birth_date =
      lunar ? calendar::BirthDate(calendar::LunarBirthDate{year, month, leap, day, hour})
            : calendar::BirthDate(calendar::SolarBirthDate{year, month, day, hour});
  const calendar::BirthMoment assembled = calendar::AssembleBirthMoment(birth_date);
  if (assembled.refusal) {
    status = Fail(kInputError, prefix + "lunar " + date +
                                   (leap && calendar::LeapMonth(year) == month ? " (leap)" : "") + ": " +
                                   calendar::LunarDateRefusalText(*assembled.refusal));
    return false;
  }
  if (!calendar::AnalysableMoment(assembled.moment)) {
    status =
        Fail(kInputError, assembled.moment == InvalidMoment
                              ? prefix + date + ": " + std::string(calendar::kMomentMissingMessage) +
                                    " (no such day on the Gregorian calendar)"
                              : prefix + "lunar " + date + " falls on " + DateText(assembled.moment) +
                                    ", outside the years " + std::to_string(calendar::kCalendarFirstYear) +
                                    "-" + std::to_string(calendar::kCalendarLastYear));
    return false;
  }
  birth.moment = assembled.moment;
  return true;
}

}  // namespace tavrin::cli
