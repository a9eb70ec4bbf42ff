// The six tables of the five-grid method: grades cell by cell, formats, and the
// readings the lookups pick out of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/naming/five_grids.hpp"
#include "core/naming/readings.hpp"
#include "core/text/search.hpp"
#include "support/gbk_text.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// Indexed 0 to 4 in the 木 火 土 金 水 order that the talent keys and the rows and cells of
// kTalentGrades use.
const char* const kElements[] = {"木", "火", "土", "金", "水"};

// Counts matches by restarting the search one position past each hit. It stops at the first result
// that is not positive, which the tests treat as "not found" because FindText positions start at
// 1.
int Occurrences(std::string_view table, std::string_view key) {
  int count = 0;
  for (int at = FindText(table, key); at > 0; at = FindText(table, key, CaseRule::Exact, at + 1)) ++count;
  return count;
}

// The grades of 1–81: D 大吉, J 吉, B 半吉, X 凶, W 大凶.
constexpr std::string_view kNumberGrades =
    "DWDXDBJJX"
    "XDXDXDDBD"
    "XXDXDDDBB"
    "XBBDDDWDX"
    "DBDXDXXXD"
    "XDDBXBDXX"
    "BXDBXXDXD"
    "XDXDXXXBB"
    "XXBXBXXXD";

// 'G' and 'P' are the codes used by the talent and relation tables. Any other code gives "?", so a
// mistyped table letter fails its comparison instead of matching by accident.
GbkText GradeWord(char code) {
  switch (code) {
    case 'D':
      return "大吉";
    case 'J':
      return "吉";
    case 'B':
      return "半吉";
    case 'X':
      return "凶";
    case 'W':
      return "大凶";
    case 'G':
      return "吉";
    case 'P':
      return "平";
    default:
      return "?";
  }
}

// The grade of n is the letter at n - 1 in kNumberGrades. For example, 1 reads index 0, 'D', which
// is 大吉.
TEST(NumberTables, GradesOfEveryNumber) {
  for (int n = 1; n <= 81; ++n) {
    const GbkText expected = GradeWord(kNumberGrades[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(GradeName(NumberGrade(n)), expected) << n;
    EXPECT_EQ(GradeName(LookupNumberReading(n).grade), expected) << n;
    // The bars stop "|1|" from matching inside "|11|", so a count of 1 means each number has
    // exactly one row in the text table.
    EXPECT_EQ(Occurrences(data::NumberTextTable(), "|" + std::to_string(n) + "|"), 1) << n;
  }
  // Outside 1–81 the bare grade is None. LookupNumberReading still answers there; see
  // NumbersOutsideTheTableStillRead.
  EXPECT_EQ(NumberGrade(0), Grade::None);
  EXPECT_EQ(NumberGrade(82), Grade::None);
}

TEST(NumberTables, EveryReadingHasItsParts) {
  std::set<GbkText> summaries, details;
  for (int n = 1; n <= 81; ++n) {
    const NumberReading reading = LookupNumberReading(n);
    // GBK stores each Chinese character and each full-width sign in two bytes, so "（" spans 2
    // bytes and "诗曰：" spans 6.
    EXPECT_EQ(reading.summary.substr(0, 2), "（") << n;
    EXPECT_GE(FindText(reading.hint, GradeWord(kNumberGrades[static_cast<std::size_t>(n - 1)]) + "运"), 1)
        << n;
    EXPECT_EQ(reading.detail.substr(0, 6), "诗曰：") << n;
    int last = 0;
    // last starts at 0, so the first heading must be found. Each later heading must lie strictly
    // after the one before it, which fixes their order.
    for (const char* part : {"<BR>基业：", "<BR>家庭：", "<BR>健康：", "<BR>含义："}) {
      const int at = FindText(reading.detail, part);
      EXPECT_GT(at, last) << n << " lacks " << part;
      last = at;
    }
    // insert reports false for a duplicate, so no two numbers may share a summary or a detail.
    EXPECT_TRUE(summaries.insert(reading.summary).second) << n;
    EXPECT_TRUE(details.insert(reading.detail).second) << n;
  }
  EXPECT_GBK_EQ(LookupNumberReading(1).summary, "（太极之数）太极之数，万物开泰，生发无穷，利禄亨通。");
  EXPECT_EQ(LookupNumberReading(1).hint, "大吉运");
}

// The test expects 82 to read as 2 and 165 as 5, that is, 80 apart. Zero and negative numbers
// share one reading whose grade is Undetermined, not None.
TEST(NumberTables, NumbersOutsideTheTableStillRead) {
  EXPECT_EQ(LookupNumberReading(82).summary, LookupNumberReading(2).summary);
  EXPECT_EQ(LookupNumberReading(165).detail, LookupNumberReading(5).detail);
  const NumberReading uncounted = LookupNumberReading(0);
  EXPECT_FALSE(uncounted.summary.empty());
  EXPECT_EQ(LookupNumberReading(-3).summary, uncounted.summary);
  EXPECT_EQ(uncounted.grade, Grade::Undetermined);
}

// Each key's overall/foundation/success: G 吉, P 平, X 凶; 天格 and 人格 by row,
// 地格 within the row, each in the order 木 火 土 金 水.
constexpr std::string_view kTalentGrades[] = {
    "GGG GGG GGG XXG XXG", "GGG PGG GGG XPG XXG", "XXX PGX XGX XGX XXX", "XXX XXX XGX XXX XXX",
    "GXX XXX XXX XXX PXX", "GGG GGG GGG XXG XXG", "GGP PGP XGP XPP XXP", "PXG GGG GGG XGG XXG",
    "XXX XXX XGX XXX XXX", "XXX XXX XXX XXX XXX", "PGX PGX XGX XXX XXX", "GGG PGG GGG PPG XXG",
    "XXG GGG GGG GGG XXG", "XXG XXG GGG GXG XXG", "XXX XXX XXX XXX XXX", "XGX XGX XGX XXX XXX",
    "XGX XGX XGX XPX XXX", "PXG PGG GGG GGG XXG", "XXX XXX GGX XXX XXX", "XXX XXX XXX GXX XXX",
    "GGG PGG GGG XXG XXG", "XGX XGX XGX XPX XXX", "XXP XGP XGP XGP XXP", "XXG XXG GGG PXG XXG",
    "XXX XXX XXX XXX XXX",
};

TEST(TalentTables, GradesOfEveryConfiguration) {
  for (int heaven = 0; heaven < 5; ++heaven) {
    for (int person = 0; person < 5; ++person) {
      // The row is chosen by heaven * 5 + person and the cell starts at earth * 4, because each
      // cell is three letters and a space. For 土金木: row 2 * 5 + 3 = 13, "XXG GGG GGG GGG XXG";
      // cell 0, "XXG", which is 凶 凶 吉.
      const std::string_view row = kTalentGrades[heaven * 5 + person];
      for (int earth = 0; earth < 5; ++earth) {
        const GbkText key = GbkText(kElements[heaven]) + kElements[person] + kElements[earth];
        const std::string_view cell = row.substr(static_cast<std::size_t>(earth) * 4, 3);
        const GbkText bar_key = "|" + key + "|";
        const TalentReading reading = LookupTalentReading(key);
        EXPECT_EQ(GradeName(reading.grade), GradeWord(cell[0])) << key;
        EXPECT_EQ(GradeName(reading.foundation_grade), GradeWord(cell[1])) << key;
        EXPECT_EQ(GradeName(reading.success_grade), GradeWord(cell[2])) << key;
        // The score's grades, read once, are the reading's.
        const TalentGrades grades =
            TalentGradesOf({ElementNamed(kElements[heaven]), ElementNamed(kElements[person]),
                            ElementNamed(kElements[earth])});
        EXPECT_EQ(GradeName(grades.overall), GradeWord(cell[0])) << key;
        EXPECT_EQ(GradeName(grades.foundation), GradeWord(cell[1])) << key;
        EXPECT_EQ(GradeName(grades.success), GradeWord(cell[2])) << key;
        EXPECT_EQ(Occurrences(data::TalentTextTable(), bar_key), 1) << key;
      }
    }
  }
}

TEST(TalentTables, EveryReadingIsCompleteAndItsOwn) {
  const char* headings[] = {"总论", "性格", "意志", "事业", "家庭", "婚姻",
                            "子女", "社交", "精神", "财运", "健康", "老运"};
  std::set<GbkText> texts, paragraphs;
  for (const char* heaven : kElements) {
    for (const char* person : kElements) {
      for (const char* earth : kElements) {
        const GbkText key = GbkText(heaven) + person + earth;
        const TalentReading reading = LookupTalentReading(key);
        // These two keys are the only entries without a leading CR LF.
        const bool one_line = key == "土金木" || key == "金金木";
        for (const GbkText* text :
             {&reading.summary, &reading.detail, &reading.foundation, &reading.success}) {
          EXPECT_EQ(text->substr(0, 2) == "\r\n", !one_line) << key;
          // Every field of every key must be unique across all 125 readings.
          EXPECT_TRUE(texts.insert(*text).second) << key << " repeats a text";
        }
        for (const GbkText* sentence : {&reading.summary, &reading.foundation, &reading.success}) {
          // The last 4 bytes are two full-width spaces.
          EXPECT_EQ(sentence->substr(sentence->size() - 4), "　　") << key;
        }
        const std::vector<std::string_view> parts = SplitText(reading.detail, "<br />    ");
        ASSERT_EQ(parts.size(), 12u) << key;
        for (std::size_t i = 0; i < 12; ++i) {
          const GbkText heading = std::to_string(i + 1) + "、" + headings[i] + ":";
          // The CR LF in front of the detail belongs to the first part and is skipped before its
          // heading is compared.
          const std::string_view part = i == 0 && !one_line ? parts[i].substr(2) : parts[i];
          EXPECT_EQ(part.substr(0, heading.size()), heading) << key;
          EXPECT_TRUE(paragraphs.insert(GbkText(part.substr(heading.size()))).second)
              << key << " " << heading;
        }
      }
    }
  }
  // A one-line entry: no CR LF, so the fields begin with the text itself.
  EXPECT_GBK_EQ(LookupTalentReading("土金木").detail.substr(0, 8), "1、总论:");
  EXPECT_GBK_EQ(LookupTalentReading("木木木").detail.substr(0, 10), "\r\n1、总论:");
}

// 人格 last digit by row, 外格 last digit by column.
constexpr std::string_view kRelationGrades[] = {
    "XPPXXPXPPP", "GGGGGGPPXG", "XGPGGPXXXP", "XGGGPGPPPP", "XGGXXGPXXX",
    "XGPGGGGGGX", "XGPGGGPGPX", "XPXXXGGGGG", "XGXXXGGPPG", "PGGPPPPGGP",
};

TEST(RelationTable, GradeAndSentenceOfEveryPair) {
  std::set<GbkText> sentences;
  for (int person = 0; person < 10; ++person) {
    for (int outer = 0; outer < 10; ++outer) {
      // Adding 10 and 20 shows that the lookup keys on last digits only. RelationGrade takes the
      // outer digit bare.
      const RelationReading reading = LookupRelation(person + 10, outer + 20);
      const GbkText expected = GradeWord(kRelationGrades[person][static_cast<std::size_t>(outer)]);
      EXPECT_EQ(GradeName(reading.grade), expected) << person << outer;
      EXPECT_EQ(GradeName(RelationGrade(person + 30, outer)), expected) << person << outer;
      EXPECT_EQ(reading.text.substr(reading.text.size() - 4), "　　") << person << outer;
      EXPECT_TRUE(sentences.insert(reading.text).second) << person << outer;
      EXPECT_EQ(Occurrences(data::RelationTable(),
                            "|" + std::to_string(person) + "|" + std::to_string(outer) + "|"),
                1);
    }
  }
  // kRelationGrades[7][9] is 'G'.
  EXPECT_EQ(LookupRelation(7, 9).grade, Grade::Good);
}

TEST(PersonalityTable, OneReadingPerLastDigitInStorageOrder) {
  std::set<GbkText> readings;
  for (int digit = 0; digit < 10; ++digit) {
    // Lookups go by last digit, so digit + 30 must give the reading for digit.
    const GbkText reading = LookupPersonality(digit + 30);
    EXPECT_FALSE(reading.empty()) << digit;
    EXPECT_EQ(FindText(reading, "\r\n"), -1);
    EXPECT_TRUE(readings.insert(reading).second) << digit;
  }
  std::string order;
  // Each row's character at offset 1 is its digit, and the rows hold the digits in the order
  // 6294078531, not ascending.
  for (std::string_view row : SplitText(data::PersonalityTable(), "\r\n")) order += row.substr(1, 1);
  EXPECT_EQ(order, "6294078531");
}

}  // namespace
}  // namespace tavrin
