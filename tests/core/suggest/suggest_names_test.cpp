#include "core/suggest/suggest_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/dictionary/elements.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/suggest/name_sounds.hpp"
#include "core/text/search.hpp"

namespace tavrin {
namespace {

std::vector<GbkText> Characters(std::string_view text) {
  std::vector<GbkText> characters;
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
    characters.emplace_back(text.substr(at, CharLengthAt(text, at)));
  }
  return characters;
}

SuggestRequest Request(GbkText surname, ChildSex sex = ChildSex::Either) {
  SuggestRequest request;
  request.surname = std::move(surname);
  request.sex = sex;
  return request;
}

int Flaws(const Suggestion& s) {
  return (s.same_tones ? 1 : 0) + s.echoes_of_surname + (s.sound_repeated ? 1 : 0);
}

// What every answer must hold, whatever was asked.
void ExpectHonours(const SuggestRequest& request, const SuggestResult& result) {
  ASSERT_FALSE(result.refusal) << result.refusal->message;
  ASSERT_FALSE(result.suggestions.empty());
  EXPECT_LE(result.suggestions.size(), request.limit);
  std::set<GbkText> names;
  for (std::size_t i = 0; i < result.suggestions.size(); ++i) {
    const Suggestion& s = result.suggestions[i];
    SCOPED_TRACE(s.FullName());
    EXPECT_TRUE(names.insert(s.given).second) << "named twice";
    // The name test's own score, from its own cleaning and lookups.
    const std::optional<NameAnalysis> tested = AnalyseName(CleanName(request.surname, s.given));
    ASSERT_TRUE(tested);
    EXPECT_EQ(s.score, tested->score);
    EXPECT_EQ(s.talent_key, tested->talent_key);
    EXPECT_EQ(s.grids, tested->grids);
    for (std::size_t grid = 0; grid < kGridSlots; ++grid) {
      EXPECT_EQ(s.grid_grades[grid], tested->grid_readings[grid].grade) << grid;
    }
    EXPECT_EQ(s.talent_grade, tested->talent.grade);
    EXPECT_GE(s.score, request.min_score);

    const std::vector<GbkText> given = Characters(s.given);
    ASSERT_EQ(given.size(), static_cast<std::size_t>(request.given_length));
    ASSERT_EQ(s.characters.size(), given.size());
    int favourable = 0;
    for (std::size_t place = 0; place < given.size(); ++place) {
      const GbkText& c = given[place];
      EXPECT_LT(FindText(request.avoid, c), 0) << "avoided " << c;
      const bool fixed_here = !request.fixed.empty() && request.fixed_place == static_cast<int>(place + 1);
      if (fixed_here) {
        EXPECT_EQ(c, request.fixed);
        continue;
      }
      const NameCharacter* listed = FindNameCharacter(c);
      ASSERT_NE(listed, nullptr) << c << " is not a list character";
      if (request.sex == ChildSex::Boy) {
        EXPECT_NE(listed->leaning, Leaning::Female) << c;
      } else if (request.sex == ChildSex::Girl) {
        EXPECT_NE(listed->leaning, Leaning::Male) << c;
      }
      EXPECT_EQ(s.characters[place].element, ElementOf(c));
      EXPECT_EQ(s.characters[place].meaning, listed->meaning);
      favourable += request.favourable && ElementOf(c) == *request.favourable ? 1 : 0;
    }
    if (!request.fixed.empty()) {
      favourable += request.favourable && ElementOf(request.fixed) == *request.favourable ? 1 : 0;
    }
    EXPECT_EQ(s.favourable_count, favourable);
    if (given.size() == 2 && given[0] == given[1]) {
      const NameCharacter* listed = FindNameCharacter(given[0]);
      EXPECT_TRUE(listed && listed->doubles) << "doubled although the list does not mark it";
    }
    std::vector<Syllable> spoken;
    for (const GbkText& c : given) spoken.push_back(MainSyllable(c));
    EXPECT_FALSE(SoundsUnhappy(SurnameReading(s.surname).back(), spoken));
    if (s.source) {
      EXPECT_GT(FindText(s.source->line, given[0]), 0) << s.source->line;
      EXPECT_GT(FindText(s.source->line, given[1]), 0) << s.source->line;
    }
    // Best first: score, then the favourable element, then sound.
    if (i > 0) {
      const Suggestion& before = result.suggestions[i - 1];
      ASSERT_GE(before.score, s.score);
      if (before.score == s.score) {
        ASSERT_GE(before.favourable_count, s.favourable_count);
        if (before.favourable_count == s.favourable_count) {
          EXPECT_LE(Flaws(before), Flaws(s));
        }
      }
    }
  }
}

TEST(SuggestNames, EveryAnswerHonoursItsRequest) {
  std::vector<SuggestRequest> requests;
  requests.push_back(Request("王", ChildSex::Boy));
  requests.back().favourable = Element::Earth;
  requests.push_back(Request("欧阳", ChildSex::Girl));
  requests.back().min_score = 95;
  requests.back().limit = 400;
  requests.push_back(Request("曾"));
  requests.back().given_length = 1;
  requests.back().min_score = 80;
  requests.push_back(Request("李", ChildSex::Boy));
  requests.back().fixed = "浩";
  requests.back().fixed_place = 1;
  requests.back().favourable = Element::Water;
  requests.push_back(Request("张", ChildSex::Girl));
  requests.back().fixed = "涵";
  requests.back().fixed_place = 2;
  requests.back().avoid = "雨, 梓思";
  requests.push_back(Request("陈"));
  requests.back().limit = 600;
  for (const SuggestRequest& request : requests) {
    SCOPED_TRACE(request.surname);
    ExpectHonours(request, SuggestNames(request));
  }
}

TEST(SuggestNames, AvoidedCharactersGiveWayToOthers) {
  SuggestRequest request = Request("王", ChildSex::Boy);
  request.limit = 20;
  const SuggestResult first = SuggestNames(request);
  ASSERT_EQ(first.suggestions.size(), 20u);
  for (const Suggestion& s : first.suggestions) request.avoid += s.given;
  const SuggestResult second = SuggestNames(request);
  ExpectHonours(request, second);
  EXPECT_EQ(second.suggestions.size(), 20u);
}

TEST(SuggestNames, DoubledOnlyWhereTheListMarksIt) {
  const std::pair<const char*, bool> cases[] = {{"婷", true}, {"浩", false}};  // 婷 是, 浩 否
  for (const auto& [character, doubles] : cases) {
    SuggestRequest request = Request("王");
    request.fixed = character;
    request.min_score = 0;
    request.limit = 5000;
    const SuggestResult result = SuggestNames(request);
    ASSERT_FALSE(result.refusal);
    const bool doubled =
        std::any_of(result.suggestions.begin(), result.suggestions.end(),
                    [&](const Suggestion& s) { return s.given == GbkText(character) + character; });
    EXPECT_EQ(doubled, doubles) << character;
  }
}

TEST(SuggestNames, TheFavourableElementRisesToTheTop) {
  for (Element element : kFiveElements) {
    SuggestRequest request = Request("王", ChildSex::Boy);
    request.limit = 20;
    auto carried = [&](const SuggestResult& result) {
      int count = 0;
      for (const Suggestion& s : result.suggestions) {
        for (const SuggestedCharacter& c : s.characters) count += c.element == element ? 1 : 0;
      }
      return count;
    };
    const int without = carried(SuggestNames(request));
    request.favourable = element;
    const SuggestResult with = SuggestNames(request);
    EXPECT_GT(carried(with), without) << ElementName(element);
    EXPECT_EQ(with.suggestions.front().favourable_count, 2) << ElementName(element);
  }
}

// Equal names by score and sound would otherwise all open with the commonest
// character; a parent is offered a choice.
TEST(SuggestNames, TheFirstNamesOfferVariedSounds) {
  for (const ChildSex sex : {ChildSex::Boy, ChildSex::Girl, ChildSex::Either}) {
    SuggestRequest request = Request("王", sex);
    request.limit = 10;
    const SuggestResult result = SuggestNames(request);
    ExpectHonours(request, result);
    std::map<GbkText, int> offered;
    for (const Suggestion& s : result.suggestions) {
      for (const GbkText& c : Characters(s.given)) ++offered[MainSyllable(c).letters];
    }
    for (const auto& [syllable, times] : offered) EXPECT_LE(times, 2) << syllable;
  }
}

TEST(SuggestNames, UnhappySoundsAreLeftOut) {
  // 范 + 统 reads as 饭桶; after 王 the same characters are fine.
  SuggestRequest request = Request("范");
  request.given_length = 1;
  request.min_score = 0;
  request.limit = 5000;
  auto tong = [](const SuggestResult& result) {
    int count = 0;
    for (const Suggestion& s : result.suggestions) count += MainSyllable(s.given).letters == "tong" ? 1 : 0;
    return count;
  };
  EXPECT_EQ(tong(SuggestNames(request)), 0);
  request.surname = "王";
  EXPECT_GT(tong(SuggestNames(request)), 0);
}

TEST(NameSounds, TheRuleMatchesWholeSequencesTonesAside) {
  struct Case {
    const char* surname;
    std::vector<const char*> given;
    bool unhappy;
  };
  const Case cases[] = {
      {"范", {"统"}, true},       {"吴", {"用"}, true},        {"王", {"霸"}, true},
      {"杜", {"子", "腾"}, true}, {"尚", {"欣"}, true},        {"李", {"尚", "欣"}, true},
      {"李", {"欣"}, false},      {"王", {"霸", "天"}, false}, {"王", {"思", "远"}, false},
  };
  for (const Case& c : cases) {
    std::vector<Syllable> given;
    for (const char* character : c.given) given.push_back(MainSyllable(character));
    EXPECT_EQ(SoundsUnhappy(SurnameReading(c.surname).back(), given), c.unhappy) << c.surname << c.given[0];
  }
}

TEST(NameSounds, SurnamesReadAsSurnames) {
  const std::pair<const char*, const char*> cases[] = {
      {"王", "wáng"}, {"曾", "zēng"}, {"单", "shàn"}, {"尉迟", "yù chí"}, {"欧阳", "ōu yáng"}, {"吕", "lǚ"}};
  for (const auto& [surname, reading] : cases) {
    GbkText shown;
    for (const Syllable& s : SurnameReading(surname)) shown += (shown.empty() ? "" : " ") + s.Marked();
    EXPECT_EQ(shown, reading) << surname;
  }
  SuggestRequest request = Request("曾");
  request.limit = 1;
  EXPECT_EQ(SuggestNames(request).suggestions.at(0).pinyin.rfind("zēng ", 0), 0u);
  EXPECT_EQ(InitialOf("zhang"), "zh");
  EXPECT_EQ(InitialOf("wang"), "w");
  EXPECT_EQ(InitialOf("an"), "");
}

TEST(SuggestNames, SourceLinesAreFoundInEitherOrder) {
  const std::optional<PoemLine> forward = PoemLineFor("华", "芸"), backward = PoemLineFor("芸", "华");
  ASSERT_TRUE(forward && backward);
  EXPECT_EQ(forward->line, backward->line);
  EXPECT_EQ(SourceText(*forward), "苕之华，芸其黄矣——《苕之华》诗经·鱼藻之什");
  EXPECT_FALSE(PoemLineFor("华", "华"));
}

TEST(SuggestNames, RefusalsSayWhatIsWrong) {
  struct Case {
    SuggestRequest request;
    SuggestFault fault;
    const char* says;
  };
  std::vector<Case> cases;
  cases.push_back({Request(""), SuggestFault::Surname, "汉字"});
  cases.push_back({Request("ab1"), SuggestFault::Surname, "汉字"});
  cases.push_back({Request("①"), SuggestFault::Surname, "①"});
  cases.push_back({Request("欧阳王"), SuggestFault::Surname, "两个"});
  cases.push_back({Request("王"), SuggestFault::FixedCharacter, "①"});
  cases.back().request.fixed = "①";
  cases.push_back({Request("王"), SuggestFault::FixedAvoided, "回避"});
  cases.back().request.fixed = "明";
  cases.back().request.avoid = "明";
  cases.push_back({Request("王"), SuggestFault::Element, "金、木、水、火、土"});
  cases.back().request.favourable = Element::Unknown;
  cases.push_back({Request("王"), SuggestFault::NoName, "少回避"});
  for (const NameCharacter& c : NameCharacters()) cases.back().request.avoid += c.character;
  for (const Case& c : cases) {
    const SuggestResult result = SuggestNames(c.request);
    SCOPED_TRACE(c.request.surname);
    ASSERT_TRUE(result.refusal);
    EXPECT_TRUE(result.suggestions.empty());
    EXPECT_EQ(result.refusal->fault, c.fault);
    EXPECT_GT(FindText(result.refusal->message, c.says), 0) << result.refusal->message;
  }
}

TEST(SuggestNames, NoNameNamesTheConditionThatHelps) {
  // After 李 (7 strokes) the fixed 子 (3) reaches 80 at best.
  SuggestRequest request = Request("李");
  request.fixed = "子";
  const SuggestResult result = SuggestNames(request);
  ASSERT_TRUE(result.refusal);
  EXPECT_EQ(result.refusal->fault, SuggestFault::NoName);
  EXPECT_EQ(result.refusal->relaxations,
            (std::vector<Relaxation>{Relaxation::LowerMinimum, Relaxation::DropFixed}));
  EXPECT_EQ(result.refusal->best_score, 80);
  EXPECT_EQ(result.refusal->message, "没有符合条件的名字，可以把最低分降到80分，或不固定“子”字");
  request.min_score = 80;
  EXPECT_FALSE(SuggestNames(request).refusal);
}

TEST(SuggestNames, FavourableElementOfABirth) {
  EXPECT_EQ(FavourableElementAt(MakeDateTime(2010, 2, 10, 12)), Element::Earth);
  EXPECT_EQ(FavourableElementAt(InvalidMoment), std::nullopt);
  EXPECT_EQ(FavourableElementAt(MakeDateTime(1900, 1, 1, 0)), std::nullopt);
}

}  // namespace
}  // namespace tavrin
