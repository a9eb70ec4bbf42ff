// One definition of a character for every primitive: a lead byte 0x81–0xFE
// followed by a trail byte 0x40–0x7E or 0x80–0xFE is one character of two
// bytes; any other byte is a character of one. The cases are the sequences
// that a byte-at-a-time or "0x80 or more opens two bytes" reading gets wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/batch/batch_scoring.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_report.hpp"
#include "core/settings/ini_text.hpp"
#include "core/text/gbk_text.hpp"
#include "core/text/html_text.hpp"
#include "core/text/search.hpp"
#include "support/batch_oracle.hpp"

namespace tavrin {
namespace {

struct Case {
  const char* what;
  std::vector<std::string> characters;  // the text, as the rule divides it
  std::string escaped;                  // the text as page text
  std::string cleaned;                  // the text after name cleaning
};

// 小 is D0 A1; 王 CD F5; 誡 D5 5D (a trail byte that is "]").
const Case kCases[] = {
    {"euro then hanzi", {"\x80", "小"}, "\x80小", "\x80小"},
    {"euro then markup", {"\x80", "<", "s", ">"}, "\x80&lt;s&gt;", "\x80"},
    {"euro then quote",
     {"\x80", "\"", "\x80", "'", "\x80", "&"},
     "\x80&quot;\x80&#39;\x80&amp;",
     "\x80\"\x80'\x80&"},
    {"lead then markup", {"\x81", "<", "\xFE", "&"}, "\x81&lt;\xFE&amp;", "\x81\xFE&"},
    {"lead at the end", {"王", "\x81"}, "王\x81", "王\x81"},
    {"0xFF alone", {"\xFF", "王", "\xFF"}, "\xFF王\xFF", "\xFF王\xFF"},
    {"lead before DEL", {"\x81", "\x7F", "小"}, "\x81\x7F小", "\x81\x7F小"},
    {"edges of the trail range",
     {"\x81\x40", "\xFE\xFE", "\x81\x7E", "\x81\x80"},
     "\x81\x40\xFE\xFE\x81\x7E\x81\x80",
     "\x81\x40\xFE\xFE\x81\x7E\x81\x80"},
    {"trail byte that is ASCII", {"誡", "]", "a"}, "誡]a", "誡"},
    {"lead then a lead", {"\x80", "\x81\x81", "\x81"}, "\x80\x81\x81\x81", "\x80\x81\x81\x81"},
};

std::string Joined(const std::vector<std::string>& parts, std::string_view between = "") {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(between) : "") + parts[i];
  return text;
}

TEST(CharacterRule, EveryPrimitiveDividesTheTextAlike) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string text = Joined(c.characters);

    std::vector<std::string> walked;
    for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at))
      walked.push_back(text.substr(at, CharLengthAt(text, at)));
    EXPECT_EQ(walked, c.characters);

    // Search: each character is found where it first stands, and no byte run
    // that starts or ends inside a character is found at all.
    for (std::size_t i = 0; i < c.characters.size(); ++i) {
      std::size_t first = 0;
      for (std::size_t j = 0; c.characters[j] != c.characters[i]; ++j) first += c.characters[j].size();
      EXPECT_EQ(FindText(text, c.characters[i]), static_cast<int>(first + 1)) << i;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
      for (std::size_t length = 1; at + length <= text.size(); ++length) {
        const int found = FindText(text, std::string_view(text).substr(at, length));
        if (found < 0) continue;
        EXPECT_TRUE(IsCharBoundary(text, static_cast<std::size_t>(found - 1)) &&
                    IsCharBoundary(text, static_cast<std::size_t>(found - 1) + length));
      }
    }

    // Field pickers around the text.
    const std::string row = "k=" + text + ";";
    EXPECT_EQ(FieldAfter(row, "k=", ";"), text);
    const std::string tagged = "\t" + text + "\t";
    EXPECT_EQ(TextBefore(TextAfter(tagged, "\t"), "\t"), text);

    // Replacing and splitting work on whole characters.
    const std::string last = c.characters.back();
    std::vector<std::string> replaced = c.characters;
    for (std::string& character : replaced) {
      if (character == last) character = "#";
    }
    EXPECT_EQ(ReplaceAll(text, last, "#"), Joined(replaced));
    const std::string spaced = Joined(c.characters, " ");
    const std::vector<std::string_view> items = SplitText(spaced, " ");
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()), c.characters);
    EXPECT_EQ(BatchItems(Joined(c.characters, "\r\n")), c.characters);

    // Escaping, in the batch page and on its own.
    EXPECT_EQ(HtmlText(text), c.escaped);
    EXPECT_EQ(test::BatchResultText({{text, 0, "x"}}), c.escaped + "(无法计分：x) ");
    for (const char* markup : {"<", ">", "\"", "'"})
      EXPECT_EQ(HtmlText(text).find(markup), std::string::npos) << markup;

    // Name cleaning.
    EXPECT_EQ(CleanNameText(text), c.cleaned);

    // The settings file: the text as a key and as a value reads back.
    IniText ini("[s]\r\nk=1\r\n");
    ini.SetValue("s", text, text);
    EXPECT_EQ(ini.Value("s", text), text);
    EXPECT_EQ(ini.Value("s", "k"), "1");
  }
}

TEST(CharacterRule, ASectionNameMayEndInABracketTrailByte) {
  EXPECT_EQ(IniText("[誡]\r\nk=v\r\n").Value("誡", "k"), "v");
  IniText ini;
  ini.SetValue("誡", "k", "v");
  EXPECT_EQ(ini.Value("誡", "k"), "v");
}

TEST(CharacterRule, CleaningLeavesNothingItRemovesWhateverJoinsUp) {
  // Taking out "<" joins the stray 0x81 to the next lead byte, which frees the
  // "a" that was the second half of a character; half-blanks likewise.
  EXPECT_EQ(CleanNameText("\x81<\x81"
                          "a"),
            "\x81\x81");
  EXPECT_EQ(CleanNameText("王\xA1"
                          "1"
                          "\xA1"),
            "王");
}

TEST(CharacterRule, ACutNameKeepsWholeCharacters) {
  // "€" then 小明王: the given-name cut at six bytes must not halve 王.
  EXPECT_EQ(CleanName("王", "\x80小明王").given, "\x80小明");
  EXPECT_EQ(CleanName("_王王", "小").surname, "_王");
}

TEST(CharacterRule, WhatWasTypedReachesTheNamePageAsText) {
  // Only hanzi with counts are ever analysed; the page escapes its values all the same.
  NameAnalysis name = *AnalyseName(CleanName("王", "小明"));
  name.characters[kGiven2].character = "'\"&";
  const GbkText page = FillNameReportPage(name);
  EXPECT_NE(page.find(">&#39;&quot;&amp;</td>"), std::string::npos);
  // Stray bytes and signs are refused, named, before any page is made.
  const std::pair<const char*, const char*> odd[] = {{"_王", "_"}, {"王\x81", "\x81"}, {"\x80", "\x80"}};
  for (const auto& [surname, refused] : odd) {
    EXPECT_FALSE(AnalyseName(CleanName(surname, "小明")).has_value()) << surname;
    const std::optional<NameRefusal> refusal = RefuseName(CleanName(surname, "小明"));
    ASSERT_TRUE(refusal.has_value()) << surname;
    EXPECT_EQ(refusal->character, refused) << surname;
  }
}

}  // namespace
}  // namespace tavrin
