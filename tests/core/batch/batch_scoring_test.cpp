#include "core/batch/batch_scoring.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "core/dictionary/index.hpp"
#include "core/io/file_output.hpp"
#include "core/naming/five_grids.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_link.hpp"
#include "core/naming/name_score.hpp"
#include "core/naming/readings.hpp"
#include "core/text/html_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/outside_gbk.hpp"
#include "core/text/search.hpp"
#include "support/batch_oracle.hpp"
#include "support/gbk_text.hpp"
#include "support/temp_folder_test.hpp"
#include "support/utf8.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The product's result text, and the same worked out item by item through the name test.
GbkText ResultOf(std::string_view input, bool sorted = false) {
  const std::optional<BatchResult> result = BatchResultText(input, sorted);
  return result ? result->text : "";
}
GbkText ExpectedResultOf(std::string_view input, bool sorted) {
  std::vector<test::ScoredName> names = test::ScoreBatch(BatchItems(input));
  if (sorted) test::SortByScore(names);
  return test::BatchResultText(names);
}
// A scored name as the page shows it: the link to its report, then the score.
GbkText Linked(std::string_view surname, std::string_view given, std::string_view score) {
  return "<a href=\"" + HtmlText(NameLinkAddress(surname, given)) + "\">" + GbkText(surname) +
         GbkText(given) + "</a>(" + GbkText(score) + ") ";
}

TEST(BatchScoring, ResultTextOfNamesInInputOrder) {
  EXPECT_GBK_EQ(
      ResultOf("王小明 李思源"),
      "<a href=\"name.htm?xing=%CD%F5&amp;ming=%D0%A1%C3%F7\">王小明</a>(91) " + Linked("李", "思源", "94"));
  // "<br>" after every sixth item, none after the seventh.
  EXPECT_GBK_EQ(ResultOf("王明 陈浩 王明 王明 王明 王明 王明"),
                Linked("王", "明", "48.5") + Linked("陈", "浩", "68") +
                    "王明(重复) 王明(重复) 王明(重复) 王明(重复) <br>王明(重复) ");
  // Line breaks are separators like spaces; CR LF is one.
  EXPECT_GBK_EQ(ResultOf("王小明\r\n李思源"), ResultOf("王小明 李思源"));
  EXPECT_GBK_EQ(ResultOf("王小明\n李思源"), ResultOf("王小明 李思源"));
}

// Every item that is not empty is on the page, once, with what became of it.
TEST(BatchScoring, EveryItemIsAccountedFor) {
  const GbkText smile = Utf8ToMarkedGbk(test::Utf8(u8"王😀明"));
  const struct {
    std::string input;
    GbkText shown;
  } cases[] = {
      {"王小明", Linked("王", "小明", "91")},
      {"欧阳娜娜", Linked("欧阳", "娜娜", "76")},  // a compound surname links as one
      {"王① 李a", "王①(无法计分：①) 李a(无法计分：a) "},
      {"王 Zhang x 12345 张三ABC 王小明明明",
       "王(不是姓名) Zhang(不是姓名) x(不是姓名) 12345(不是姓名) "
       "张三ABC(不是姓名) 王小明明明(不是姓名) <br>"},
      {"王小明 王 王小明 王", Linked("王", "小明", "91") + "王(不是姓名) 王小明(重复) 王(重复) "},
      {"<b>王</b> <i> a&b \"'c",
       "&lt;b&gt;王&lt;/b&gt;(不是姓名) &lt;i&gt;(无法计分：&lt;) a&amp;b(无法计分：a) "
       "&quot;&#39;c(无法计分：&quot;) "},
      // A character outside GBK is itself, as a character reference, never "?".
      {smile, "王&#128512;明(无法计分：&#128512;) "},
      {Utf8ToMarkedGbk(test::Utf8(u8"한국")), "&#54620;&#44397;(无法计分：&#54620;) "},
      // A NUL ends an item: the names on both sides of it are read.
      {std::string("王小明\0李思源\0", 14), Linked("王", "小明", "91") + Linked("李", "思源", "94")},
  };
  for (const auto& c : cases) {
    const std::optional<BatchResult> result = BatchResultText(c.input, false);
    ASSERT_TRUE(result.has_value()) << c.input;
    EXPECT_GBK_EQ(result->text, c.shown);
    EXPECT_GBK_EQ(result->text, ExpectedResultOf(c.input, false));
    std::size_t items = 0;
    ForEachBatchItem(c.input, [&](std::string_view) { ++items; });
    EXPECT_EQ(result->items, items) << c.input;
  }
  EXPECT_EQ(BatchItems(std::string("a\0b", 3)), (std::vector<GbkText>{"a", "b"}));
}

TEST(BatchScoring, ProgressCountsEmptyItemsAndThePageDoesNot) {
  const std::vector<GbkText> items = BatchItems("王 王小明 欧阳小明明  李思源");
  ASSERT_EQ(items.size(), 5u);  // the double space gives an empty item
  std::vector<std::size_t> seen;
  const std::optional<BatchResult> result =
      BatchResultText("王 王小明 欧阳小明明  李思源", false, [&](std::size_t i, std::size_t n) {
        EXPECT_EQ(n, 5u);
        seen.push_back(i);
      });
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->items, 4u);
  // 欧阳小明明 is a compound surname and three given characters.
  EXPECT_GBK_EQ(result->text,
                "王(不是姓名) " + Linked("王", "小明", "91") +
                    Linked("欧阳", "小明明", RealText(*test::NameTestScoreOfItem("欧阳小明明"))) +
                    Linked("李", "思源", "94"));
  EXPECT_FALSE(BatchResultText("", false).has_value());
  const std::optional<BatchResult> blank = BatchResultText(" ", false);
  ASSERT_TRUE(blank.has_value());
  EXPECT_EQ(blank->items, 0u);
  EXPECT_EQ(BatchItems("").size(), 0u);
  EXPECT_EQ(BatchItems(" ").size(), 1u);
}

// Names may be separated as people write lists: every separator splits, and a
// separator's bytes are never taken from inside a character.
TEST(BatchScoring, EverySeparatorSplits) {
  EXPECT_EQ(BatchItems("王小明、李思源，陈浩,张伟;赵四\t钱五\r\n孙六"),
            (std::vector<GbkText>{"王小明", "李思源", "陈浩", "张伟", "赵四", "钱五", "孙六"}));
  EXPECT_EQ(BatchItems("王、、李"), (std::vector<GbkText>{"王", "", "李"}));
  EXPECT_EQ(CountBatchItems("王、、李"), 3u);
  // 啊ⅰ is B0 A1 A2 A1: the bytes of 、 (A1 A2) stand across two characters and split nothing.
  EXPECT_EQ(BatchItems("王啊ⅰ 李"), (std::vector<GbkText>{"王啊ⅰ", "李"}));
}

TEST(BatchScoring, SortingPutsTheUnscoredLastInTheirOrder) {
  // 司马光 (5, 10, 6 strokes): grids 15 16 7 21 6, all 大吉 or 吉 but 外格 6 半吉 (1 point);
  // 土土金 is 吉 throughout; relations 6 with 6 is 平 (half a point): 98.5.
  EXPECT_GBK_EQ(ResultOf("王① 王小明 王 李a 司马光 王小明", true),
                Linked("司马", "光", "98.5") + Linked("王", "小明", "91") +
                    "王①(无法计分：①) 王(不是姓名) 李a(无法计分：a) 王小明(重复) <br>");
}

TEST(BatchScoring, ScoresEqualTheNameTest) {
  const std::pair<const char*, const char*> names[] = {
      {"王", "小明"},   {"李", "思源"}, {"陈", "浩"},     {"张", "子涵"}, {"欧阳", "修"},
      {"钟", "一鸣天"}, {"范", "冰冰"}, {"欧阳", "娜娜"}, {"司马", "光"}, {"东方", "红"},
  };
  BatchScorer scorer;
  for (const auto& [surname, given] : names) {
    const double name_test = AnalyseName(CleanName(surname, given))->score;
    const std::uint32_t slot = scorer.Score(GbkText(surname) + given);
    ASSERT_NE(slot, BatchScorer::kNoScore) << surname << given;
    EXPECT_EQ(scorer.Value(slot), name_test) << surname << given;
  }
}

TEST(BatchScoring, SortingPutsHighScoresFirstAndKeepsTiesInOrder) {
  // 李思源 94, 王小明 91, 陈浩 68, 王明 48.5.
  EXPECT_GBK_EQ(ResultOf("王明 王小明 陈浩 李思源 方小明", true),
                Linked("李", "思源", "94") + Linked("王", "小明", "91") + Linked("方", "小明", "91") +
                    Linked("陈", "浩", "68") + Linked("王", "明", "48.5"));
  std::vector<test::ScoredName> names = {{"甲", 80, {}}, {"戊①", 0, "①"},        {"乙", 90, {}},
                                         {"丙", 80, {}}, {"庚", 0, {}, kRepeat}, {"丁", 90, {}},
                                         {"己a", 0, "a"}};
  test::SortByScore(names);
  GbkText order;
  for (const test::ScoredName& name : names) order += name.item;
  EXPECT_EQ(order, "乙丁甲丙戊①庚己a");  // the unscored last, in their order
}

// The remembered scores are the item-by-item rule's for every stroke count a
// name can have, with and without a given name of one to three characters,
// and for items that are not hanzi at all.
TEST(BatchScorer, GivesTheNameTestsScoreForEveryStrokeCombination) {
  std::vector<GbkText> by_strokes;  // one GB2312 hanzi of each count from 1 up
  for (int strokes = 1; strokes <= 30; ++strokes) {
    for (int code = 0xB0A1; code <= 0xF7FE && by_strokes.size() < static_cast<std::size_t>(strokes); ++code) {
      const std::string character{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      if ((code & 0xFF) >= 0xA1 && CharacterIndex::Get().Strokes(character) == strokes)
        by_strokes.push_back(character);
    }
    ASSERT_EQ(by_strokes.size(), static_cast<std::size_t>(strokes))
        << "no hanzi of " << strokes << " strokes";
  }
  // Every item against the score of its grids computed afresh, and one in
  // fifty, with every one-character given name, against the name test itself.
  BatchScorer scorer;
  int compared = 0;
  const auto expect_same = [&](const GbkText& item) {
    const BatchItemReading reading = ReadBatchItem(item);
    std::optional<double> expected;
    if (compared++ % 50 == 0 || item.size() == 4) {
      expected = test::NameTestScoreOfItem(item);
    } else if (reading.kind == BatchItemReading::Kind::Score) {
      std::vector<int> surname, given;
      for (std::size_t at = 0; at < item.size(); at += 2)
        (at < reading.surname_bytes ? surname : given)
            .push_back(CharacterIndex::Get().Strokes(item.substr(at, 2)));
      expected = Score(ComputeFiveGrids(surname, given));
    }
    const std::uint32_t slot = scorer.Score(item);
    if (!expected) {
      EXPECT_EQ(slot, BatchScorer::kNoScore) << item;
      return;
    }
    ASSERT_NE(slot, BatchScorer::kNoScore) << item;
    EXPECT_EQ(scorer.Value(slot), *expected) << item;
    EXPECT_EQ(scorer.Text(slot), RealText(*expected)) << item;
  };
  for (const GbkText& surname : by_strokes) {
    for (const GbkText& first : by_strokes) {
      expect_same(surname + first);
      for (const GbkText& second : by_strokes) {
        expect_same(surname + first + second);
        if (second.back() % 5 == 0) {
          for (std::size_t third = 0; third < by_strokes.size(); third += 4)
            expect_same(surname + first + second + by_strokes[third]);
        }
      }
    }
  }
  for (const char* item :
       {"<script>", "abcd", "ab王小", "王ab小", "王", "王小明明明", "", "1234567", "王小明"})
    expect_same(item);
  EXPECT_GT(compared, 30 * 30 * 30);
}

TEST(BatchScorer, ItemsAndOrderAreThoseOfTheListFunctions) {
  const std::string input = "王明 王小明\r\n陈浩  \r李思源\n\n<b>王小 钟一鸣天 王明 欧阳小明明 李思源 a王b ";
  std::vector<std::string_view> items;
  ForEachBatchItem(input, [&](std::string_view item) { items.push_back(item); });
  std::vector<GbkText> expected;
  for (const GbkText& item : BatchItems(input)) {
    if (!item.empty()) expected.push_back(item);
  }
  EXPECT_EQ(std::vector<GbkText>(items.begin(), items.end()), expected);
  for (std::string_view text :
       {std::string_view(input), std::string_view(""), std::string_view(" "), std::string_view("a\r\n"),
        std::string_view("\r\r\n\n"), std::string_view("王")})
    EXPECT_EQ(CountBatchItems(text), BatchItems(text).size()) << text;

  // Compact records sort as the list of names does: highest first, ties in order.
  BatchScorer scorer;
  std::vector<BatchRecord> records;
  std::set<std::string_view> seen;
  for (std::string_view item : items) {
    const std::uint32_t slot = scorer.Score(item);
    if (slot == BatchScorer::kNoScore || !seen.insert(item).second) continue;
    records.push_back(BatchRecord::Of(item, ReadBatchItem(item).surname_bytes, slot));
  }
  std::vector<test::ScoredName> names = test::ScoreBatch(BatchItems(input));
  std::erase_if(names, [](const test::ScoredName& name) { return !name.Scored(); });
  test::SortByScore(names);
  const std::vector<std::uint32_t> order = OrderByScore(records, scorer);
  ASSERT_EQ(order.size(), names.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(records[order[k]].Item(), names[k].item) << k;
    EXPECT_EQ(scorer.Value(records[order[k]].slot), names[k].score) << k;
  }
}

class BatchRun : public test::TempFolderTest {
 protected:
  std::string Directory() const { return Dir(); }
};

TEST_F(BatchRun, WritesThePageOrNothingForAnEmptyInput) {
  EXPECT_FALSE(RunBatch("", false, Directory()).has_value());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Root()));

  const auto written = RunBatch(" ", false, Directory());
  ASSERT_TRUE(written.has_value());
  EXPECT_TRUE(written->page.written);
  EXPECT_EQ(written->items, 0u);
  const std::optional<std::string> path = written->page.path;
  EXPECT_EQ(*path, Directory() + test::Utf8(u8"批量测名.htm"));  // the file system's UTF-8 name
  std::optional<std::string> page = test::ReadFile(*path);
  ASSERT_TRUE(page.has_value());
  EXPECT_GBK_EQ(*page, BuildBatchPage(""));
  EXPECT_GE(FindText(*page, "charset=gb2312"), 1);
  EXPECT_GE(FindText(*page, "<title>批量测名</title>"), 1);
  EXPECT_EQ(FindText(*page, "{/名单}"), -1);

  const auto two = RunBatch("王小明 李思源 王小明", false, Directory());
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->items, 3u);
  page = test::ReadFile(*path);
  ASSERT_TRUE(page.has_value());
  EXPECT_GE(FindText(*page, "\r\n\r\n" + Linked("王", "小明", "91") + Linked("李", "思源", "94") +
                                "王小明(重复) \r\n\r\n"),
            1);
}

TEST_F(BatchRun, ThePageListsTheNamesAsTheResultTextDoes) {
  std::string input;
  for (int i = 0; i < 40; ++i) input += i % 3 ? "王小明 陈浩\r\n" : "李思源 <i>王 王明  欧阳小明明\n";
  input += Utf8ToMarkedGbk(test::Utf8(u8"王😀明 钟一鸣天 한 "));
  for (const bool sorted : {false, true}) {
    const auto written = RunBatch(input, sorted, Directory());
    ASSERT_TRUE(written.has_value());
    std::string page;
    ASSERT_TRUE(ReadWholeFile(written->page.path, page));
    EXPECT_EQ(page, BuildBatchPage(ExpectedResultOf(input, sorted))) << sorted;
  }
}

TEST_F(BatchRun, RunsNeverOverlap) {
  std::atomic<int> running = 0;
  std::atomic<bool> overlapped = false;
  const BatchProgress progress = [&](std::size_t i, std::size_t n) {
    if (i == 1) overlapped = overlapped || running.fetch_add(1) != 0;
    if (i == n) running.fetch_sub(1);
  };
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "王小明 ";
  std::vector<std::thread> runs;
  for (int t = 0; t < 3; ++t) runs.emplace_back([&, t] { RunBatch(many, t == 1, Directory(), progress); });
  for (std::thread& run : runs) run.join();
  EXPECT_FALSE(overlapped);
}

}  // namespace
}  // namespace tavrin
