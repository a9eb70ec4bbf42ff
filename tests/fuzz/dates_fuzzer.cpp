// Dates and birth moments: a date text that parses names an existing moment
// and writes back to a text that parses to it again; a moment made from any
// numbers is valid or InvalidMoment; the birth moment from any date is a real
// moment or InvalidMoment, and a lunar failure always says why.
#include <cstring>

#include "core/calendar/birth_moment.hpp"
#include "core/text/date_time.hpp"
#include "core/text/search.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  using namespace tavrin::calendar;
  const std::vector<std::string> fields = fuzz::Fields(data, size, 9);

  const DateTime parsed = ParseDateTimeText(fields[8]);
  if (parsed != InvalidMoment) {
    FUZZ_CHECK(IsValidDateTime(parsed));
    FUZZ_CHECK(ParseDateTimeText(DateTimeText(parsed)) == parsed);
  }

  int numbers[6] = {};
  std::memcpy(numbers, fields[8].data(), std::min(sizeof numbers, fields[8].size()));
  const DateTime made = MakeDateTime(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
  FUZZ_CHECK(made == InvalidMoment || IsValidDateTime(made));
  if (made != InvalidMoment && made.year >= 1 && made.year <= 9999) {
    FUZZ_CHECK(ParseDateTimeText(DateTimeText(made)) == made);
    const std::int64_t day = DayNumber(made.year, made.month, made.day);
    const DateTime back = DateOfDayNumber(day);
    FUZZ_CHECK(back.year == made.year && back.month == made.month && back.day == made.day);
    FUZZ_CHECK(MomentOfSerialDays(SerialDays(made)) == made);
  }

  bool leap = false;
  const int month = LunarMonthNumber(fields[1], leap);
  FUZZ_CHECK(month >= 0 && month <= 12);
  const int day = LunarDayNumber(fields[2]);
  FUZZ_CHECK(day >= 0 && day <= 30);
  (void)LunarYearMonthNames(fields[0]);

  // The birth date from any numbers, the lunar month and day as the window
  // reads its lists' names.
  const bool lunar = !fields[7].empty() && (static_cast<unsigned char>(fields[7][0]) & 1) != 0;
  const int hour = ReadNumber(fields[3]);
  const BirthDate date = lunar
                             ? BirthDate(LunarBirthDate{ReadNumber(fields[0]), month, leap, day, hour})
                             : BirthDate(SolarBirthDate{ReadNumber(fields[0]), numbers[1], numbers[2], hour});
  const BirthMoment birth = AssembleBirthMoment(date);
  FUZZ_CHECK(birth.moment == InvalidMoment || IsValidDateTime(birth.moment));
  FUZZ_CHECK(!birth.refusal || birth.moment == InvalidMoment);
  FUZZ_CHECK(!birth.refusal || lunar);
  // A lunar date that does not exist says so (an hour outside the list's 0–23
  // gives InvalidMoment without a refusal; the pages then refuse it), and its
  // refusal can be worded.
  if (lunar && birth.moment == InvalidMoment && hour >= 0 && hour <= 23)
    FUZZ_CHECK(birth.refusal.has_value());
  if (birth.refusal) FUZZ_CHECK(LunarDateRefusalText(*birth.refusal).starts_with(kLunarDateMissingMessage));
  if (const std::optional<DateTime> analysable = AnalysableMoment(birth.moment)) {
    FUZZ_CHECK(analysable->year >= 1930 && analysable->year <= 2031 && IsValidDateTime(*analysable));
    FUZZ_CHECK(analysable->minute == 0 && analysable->second == 0);
  }
  return 0;
}
