#include "core/naming/readings.hpp"

#include <array>
#include <cstddef>
#include <mutex>
#include <string>

#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The fields that follow `key`, each up to its next bar, in order.
std::vector<GbkText> FieldsAfter(std::string_view table, std::string_view key, std::size_t count) {
  std::vector<GbkText> fields;
  std::string_view rest = TextAfter(table, key);
  for (std::size_t i = 0; i < count; ++i) {
    fields.emplace_back(TextBefore(rest, "|"));
    rest = TextAfter(rest, "|");
  }
  return fields;
}

GbkText LastDigit(int number) { return GbkText(1, std::to_string(number).back()); }

std::size_t LastDigitValue(int number) {
  return static_cast<std::size_t>(std::to_string(number).back() - '0');
}

GbkText BarKey(std::string_view inner) { return "|" + GbkText(inner) + "|"; }

}  // namespace

NumberReading LookupNumberReading(int number) {
  std::string_view table = data::NumberTextTable();
  if (number <= 0) {
    table = data::UncountedNumberReading();
    number = 0;
  }
  while (number > 81) number -= 80;
  const std::vector<GbkText> f = FieldsAfter(table, BarKey(std::to_string(number)), 4);
  return NumberReading{f[0], GradeNamed(f[1]), f[2], f[3]};
}

TalentReading LookupTalentReading(std::string_view talent_key) {
  const std::vector<GbkText> f = FieldsAfter(data::TalentTextTable(), BarKey(talent_key), 7);
  TalentReading reading;
  reading.summary = f[0];
  reading.grade = GradeNamed(f[1]);
  reading.detail = f[2];
  reading.foundation = f[3];
  reading.foundation_grade = GradeNamed(f[4]);
  reading.success = f[5];
  reading.success_grade = GradeNamed(f[6]);
  return reading;
}

RelationReading LookupRelation(int person, int outer) {
  const std::vector<GbkText> f =
      FieldsAfter(data::RelationTable(), "|" + LastDigit(person) + "|" + LastDigit(outer) + "|", 2);
  return RelationReading{f[0], GradeNamed(f[1])};
}

GbkText LookupPersonality(int person) {
  return GbkText(FieldAfter(data::PersonalityTable(), BarKey(LastDigit(person)), "\r\n"));
}

// Each grade is read at its first use, by the lookup the readings use: a name
// test asks for seven of the 306, and reading them all would cost it more than
// the rest of its work; a long batch asks for each a great many times.
template <typename Value, std::size_t Size>
class GradesReadOnce {
 public:
  template <typename Read>
  Value Get(std::size_t at, Read read) {
    std::call_once(read_[at], [&] { values_[at] = read(); });
    return values_[at];
  }

 private:
  std::array<std::once_flag, Size> read_;
  std::array<Value, Size> values_{};
};

Grade NumberGrade(int number) {
  if (number < 1 || number > 81) return Grade::None;
  static GradesReadOnce<Grade, 82> grades;
  return grades.Get(static_cast<std::size_t>(number), [number] { return LookupNumberReading(number).grade; });
}

TalentGrades TalentGradesOf(const TalentElements& elements) {
  // Indexed by the three elements' values, each below kFiveElements.size().
  constexpr std::size_t kFive = kFiveElements.size();
  const auto index = [](Element element) { return static_cast<std::size_t>(element); };
  if (index(elements.heaven) >= kFive || index(elements.person) >= kFive || index(elements.earth) >= kFive)
    return {};
  static GradesReadOnce<TalentGrades, kFive * kFive * kFive> grades;
  return grades.Get((index(elements.heaven) * kFive + index(elements.person)) * kFive + index(elements.earth),
                    [&] {
                      const TalentReading reading = LookupTalentReading(TalentKeyText(elements));
                      return TalentGrades{reading.grade, reading.foundation_grade, reading.success_grade};
                    });
}

Grade RelationGrade(int person, int outer) {
  static GradesReadOnce<Grade, 100> grades;
  const std::size_t a = LastDigitValue(person), b = LastDigitValue(outer);
  return grades.Get(a * 10 + b,
                    [&] { return LookupRelation(static_cast<int>(a), static_cast<int>(b)).grade; });
}

}  // namespace tavrin
