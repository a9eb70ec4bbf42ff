#pragma once
// The readings of a name's numbers and configurations, from the built-in tables.
#include <string_view>

#include "core/naming/five_grids.hpp"
#include "core/naming/grade.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

// The reading of one grid number in the 81-number system.
struct NumberReading {
  GbkText summary;            // 评价1: "（name）" and one sentence
  Grade grade = Grade::None;  // 大吉 吉 半吉 凶 大凶, or 不详 for an uncounted grid
  GbkText hint;               // 暗示: luck categories joined by "<BR>"
  GbkText detail;             // 评价2: verse and notes, "<BR>" between lines
};

// A number above 81 reads as itself less 80, repeatedly (82 reads as 2); a number
// of 0 or less, which only a character missing from every table can give, has a
// neutral reading saying that the strokes could not be counted.
NumberReading LookupNumberReading(int number);

// The three-talent configuration with its luck, and the social-relations reading.
struct TalentReading {
  GbkText summary;
  Grade grade = Grade::None;
  GbkText detail;
  GbkText foundation;  // 基础运
  Grade foundation_grade = Grade::None;
  GbkText success;  // 成功运
  Grade success_grade = Grade::None;
};

// The seven fields, exactly as stored (text fields keep their leading CR LF).
TalentReading LookupTalentReading(std::string_view talent_key);

struct RelationReading {
  GbkText text;
  Grade grade = Grade::None;
};
// By the last digits of 人格 and 外格.
RelationReading LookupRelation(int person, int outer);

// The personality reading by the last digit of 人格.
GbkText LookupPersonality(int person);

// The grades alone, read from the reading tables above once, at first use: a
// long batch asks for them for every name.
// The grade of a number 1–81; None outside it.
Grade NumberGrade(int number);

// The overall, foundation and success grades of a three-talent configuration.
struct TalentGrades {
  Grade overall = Grade::None, foundation = Grade::None, success = Grade::None;
};
TalentGrades TalentGradesOf(const TalentElements& elements);

// The relations grade by the last digits of 人格 and 外格.
Grade RelationGrade(int person, int outer);

}  // namespace tavrin
