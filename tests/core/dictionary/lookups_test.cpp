// The dictionary's answers for the characters a parent types.
#include <gtest/gtest.h>
#include <opencc/SimpleConverter.hpp>

#include <optional>
#include <string>

#include "core/dictionary/hanzi_record.hpp"
#include "core/dictionary/pinyin.hpp"
#include "core/dictionary/strokes.hpp"
#include "core/dictionary/traditional.hpp"
#include "core/text/encoding.hpp"

namespace tavrin {
namespace {

TEST(StrokeCount, KangxiCountsOfTheTraditionalForm) {
  struct Case {
    const char* character;
    int strokes;
  } cases[] = {
      {"清", 12},
      {"英", 11},
      {"達", 16},
      {"陳", 16},
      {"珀", 10},
      {"祥", 11},
      {"裕", 13},
      {"猛", 12},
      {"三", 3},
      {"十", 10},
      {"譽", 21},
      {"郑", 19},
      {"晞", 11},
      {"张", 11},
      {"刘", 15},
      {"杨", 13},
      {"黄", 12},
      {"华", 14},
      {"江", 7},
      {"浩", 11},
      {"王", 4},
      {"玲", 10},
      {"明", 8},
      {"肝", 9},
      {"朋", 8},
      {"健", 11},
      {"轩", 10},
      {"一", 1},
      {"钟", 17},
      {"泽", 17},
      {"阿", 13},
      {"打", 6},
      {"陈", 16},
      {"四", 4},
      {"九", 9},
      {"范", 11},
      // Table facts that the counting rule would not give: the first cell wins.
      {"啊", 16},
      {"哎", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(StrokeCount(c.character), c.strokes) << c.character;
}

TEST(StrokeCount, WhatNoTableHoldsCountsZero) {
  EXPECT_EQ(StrokeCount(""), 0);
  EXPECT_EQ(StrokeCount("1"), 0);  // digits stand inside the count fields
  EXPECT_EQ(StrokeCount("a"), 0);
}

TEST(ElementOf, FirstPlaceInTheElementTableDecides) {
  struct Case {
    const char* character;
    const char* element;
  } cases[] = {
      {"金", "金"}, {"木", "木"}, {"水", "水"}, {"火", "火"}, {"土", "土"}, {"一", "土"},
      {"厄", "土"}, {"人", "金"}, {"嗯", "未"}, {"", "未"},   {"軒", "土"}, {"3", "未"},
  };
  for (const Case& c : cases) EXPECT_EQ(ElementName(ElementOf(c.character)), c.element) << c.character;
}

TEST(TraditionalForm, MapsThroughOpenCcWithTheNameForms) {
  struct Case {
    const char* text;
    const char* traditional;
  } cases[] = {
      {"钟", "鍾"},
      {"轩", "軒"},
      {"泽", "澤"},
      {"国", "國"},
      {"陈", "陳"},
      {"阿", "阿"},
      {"健", "健"},
      {"", ""},
      // Surnames and name characters keep the form a name is written with.
      {"范", "范"},
      {"后", "后"},
      {"于", "于"},
      {"干", "干"},
  };
  for (const Case& c : cases) EXPECT_EQ(TraditionalForm(c.text), c.traditional) << c.text;
}

// The character table alone gives every GBK character (and every printable
// ASCII one) the form OpenCC's full simplified-to-traditional configuration
// gives it, so the smaller configuration changes no page.
TEST(TraditionalForm, TheCharacterTableMapsEveryCharacterAsTheFullConfiguration) {
  const opencc::SimpleConverter full("s2t.json");
  const auto full_form = [&](const std::string& gbk) -> std::optional<GbkText> {
    const ConversionResult utf8 = GbkToUtf8(gbk);
    if (!utf8.ok()) return std::nullopt;
    ConversionResult back = Utf8ToGbk(full.Convert(utf8.text));
    if (!back.ok()) return std::nullopt;
    return std::move(back.text);
  };
  int characters = 0;
  for (int code = 0x20; code < 0x7F; ++code) {
    const std::string character(1, static_cast<char>(code));
    EXPECT_EQ(CharacterTableForm(character), full_form(character)) << character;
  }
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string character{static_cast<char>(lead), static_cast<char>(trail)};
      if (!GbkToUtf8(character).ok()) continue;  // not a GBK code
      ++characters;
      EXPECT_EQ(CharacterTableForm(character), full_form(character)) << std::hex << lead << trail;
    }
  }
  EXPECT_GT(characters, 21000);
}

TEST(PinyinOf, AllReadingsInTableOrderWithToneMarks) {
  struct Case {
    const char* character;
    const char* pinyin;
  } cases[] = {
      {"啊", "ā,á,ǎ,à,a"},   {"阿", "ā,a,ē"},    {"和", "hé,hè,hú,huó,huò"},
      {"长", "cháng,zhǎng"}, {"绿", "lǜ,lù"},    {"略", "lüè"},
      {"女", "nǚ"},          {"哼", "hēng,hng"}, {"嗯", "n2,n3,n4,ng2,ng3,ng4"},
      {"呒", "m2"},          {"鍾", "zhōng"},    {"", ""},
      {"氵", "shui"},  // radical forms take the toneless first reading
  };
  for (const Case& c : cases) EXPECT_EQ(PinyinOf(c.character), c.pinyin) << c.character;
}

// One character for each rule the tables are made by.
TEST(LookUpHanzi, EachRuleOfTheTablesShows) {
  struct Case {
    const char* character;
    const char* traditional;
    int strokes;
    const char* element;
    const char* pinyin;
  } cases[] = {
      {"玥", "玥", 9, "土", "yuè"},             // a name character only GBK holds
      {"陳", "陳", 16, "火", "chén,zhèn"},      // traditional input counts as itself, element of 陈
      {"亸", "嚲", 20, "火", "duǒ"},            // an extension character that is a simplified form
      {"戯", "戯", 15, "水", "hū,xì"},          // a variant OpenCC maps to another variant
      {"湖", "湖", 13, "水", "hú"},             // 胡 inside is not expanded to its parts
      {"斌", "斌", 12, "水", "bīn"},            // residual raised to the strokes written (武 8)
      {"兴", "興", 16, "水", "xīng,xìng"},      // the same for 興, and a main reading by adjustment
      {"杰", "傑", 12, "木", "jié"},            // counted as 傑
      {"范", "范", 11, "水", "fàn"},            // an override keeps the surname's form
      {"溪", "溪", 14, "水", "xī"},             // the dataset's conflicting rows, decided by 氵
      {"卓", "卓", 8, "火", "zhuó"},            // the 2013 reading replaces the 1983 one
      {"单", "單", 12, "火", "dān,chán,shàn"},  // the main reading first, then table order
      {"沈", "沈", 8, "水", "shěn,chén"},
      {"翟", "翟", 14, "土", "zhái,dí"},  // main reading by adjustment: the surname's
  };
  for (const Case& c : cases) {
    const Hanzi info = LookUpHanzi(c.character);
    EXPECT_EQ(info.traditional, c.traditional) << c.character;
    EXPECT_EQ(info.strokes, c.strokes) << c.character;
    EXPECT_EQ(ElementName(info.element), c.element) << c.character;
    EXPECT_EQ(info.ReadingsText(), c.pinyin) << c.character;
  }
}

TEST(MarkTones, PutsTheMarkOnTheRightLetter) {
  struct Case {
    const char* numbered;
    const char* marked;
  } cases[] = {
      {"huo2", "huó"}, {"gui4", "guì"},     {"yue4", "yuè"}, {"lun2", "lún"},
      {"liu2", "liú"}, {"xiong2", "xióng"}, {"xin1", "xīn"}, {"lve4", "lüè"},
      {"nv3", "nǚ"},   {"a5", "a"},         {"hng5", "hng"}, {"m2", "m2"},
      {"ng3", "ng3"},  {"lv5", "lü"},       {"nve4", "nüè"}, {"zhang3,chang2", "zhǎng,cháng"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkTones(c.numbered), c.marked) << c.numbered;
}

TEST(LookUpHanzi, GathersTheFourAnswers) {
  const Hanzi info = LookUpHanzi("泽");
  EXPECT_EQ(info.character, "泽");
  EXPECT_EQ(info.traditional, "澤");
  EXPECT_EQ(info.strokes, 17);
  EXPECT_EQ(info.element, Element::Water);
  EXPECT_EQ(info.readings, std::vector<GbkText>{"zé"});
  EXPECT_EQ(LookUpHanzi("单").readings,
            (std::vector<GbkText>{"dān", "chán", "shàn"}));  // the main reading first
}

}  // namespace
}  // namespace tavrin
