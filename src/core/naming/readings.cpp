#include "core/naming/readings.hpp"

#include <array>
#include <cstddef>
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

Grade NumberGrade(int number) {
  if (number < 1 || number > 81) return Grade::None;
  static const std::array<Grade, 82> grades = [] {
    std::array<Grade, 82> read{};
    for (int n = 1; n <= 81; ++n) read[static_cast<std::size_t>(n)] = LookupNumberReading(n).grade;
    return read;
  }();
  return grades[static_cast<std::size_t>(number)];
}

TalentGrades TalentGradesOf(const TalentElements& elements) {
  // Indexed by the three elements' values, each below kFiveElements.size().
  constexpr std::size_t kFive = kFiveElements.size();
  static const std::array<TalentGrades, kFive* kFive* kFive> grades = [] {
    std::array<TalentGrades, kFive * kFive * kFive> read{};
    for (const Element heaven : kFiveElements) {
      for (const Element person : kFiveElements) {
        for (const Element earth : kFiveElements) {
          const TalentReading reading = LookupTalentReading(TalentKeyText({heaven, person, earth}));
          read[(static_cast<std::size_t>(heaven) * kFive + static_cast<std::size_t>(person)) * kFive +
               static_cast<std::size_t>(earth)] = {reading.grade, reading.foundation_grade,
                                                   reading.success_grade};
        }
      }
    }
    return read;
  }();
  const auto index = [](Element element) { return static_cast<std::size_t>(element); };
  if (index(elements.heaven) >= kFive || index(elements.person) >= kFive || index(elements.earth) >= kFive)
    return {};
  return grades[(index(elements.heaven) * kFive + index(elements.person)) * kFive + index(elements.earth)];
}

Grade RelationGrade(int person, int outer) {
  static const std::array<std::array<Grade, 10>, 10> grades = [] {
    std::array<std::array<Grade, 10>, 10> read{};
    for (int a = 0; a < 10; ++a) {
      for (int b = 0; b < 10; ++b)
        read[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = LookupRelation(a, b).grade;
    }
    return read;
  }();
  return grades[LastDigitValue(person)][LastDigitValue(outer)];
}

}  // namespace tavrin
