#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/run_cli.hpp"
#include "core/batch/batch_scoring.hpp"
#include "core/text/encoding.hpp"
#include "core/text/numbers.hpp"
#include "core/text/outside_gbk.hpp"
#include "support/batch_oracle.hpp"
#include "support/files.hpp"
#include "support/gbk_text.hpp"
#include "support/temp_folder_test.hpp"

#include "support/utf8.hpp"

namespace tavrin::test {
namespace {

TEST(Cli, VersionNamesTheProduct) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Tavrin 3.0\n");
  EXPECT_EQ(run.err, "");
}

TEST(Cli, HelpDescribesUsage) {
  const CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: tavrin-cli COMMAND", 0), 0u) << run.out;
  EXPECT_EQ(RunCli({"help"}).out, run.out);
}

TEST(Cli, UsageErrorsExitTwoWithOneLineAndNoOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"}, {"help", "frobnicate"}, {"--frobnicate"}, {}};
  for (const auto& arguments : cases) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
  const CliRun run = RunCli({"frobnicate"});
  EXPECT_EQ(run.err, "tavrin-cli: unknown command 'frobnicate' (see tavrin-cli --help)\n");
}

TEST(CliChar, OneLinePerCharacter) {
  const CliRun run = RunCli({"char", Utf8(u8"泽轩钟和嗯")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Utf8(u8"泽\t澤\t17\t水\tzé\n"
                          u8"轩\t軒\t10\t土\txuān\n"
                          u8"钟\t鍾\t17\t金\tzhōng\n"
                          u8"和\t和\t8\t水\thé,hè,hú,huó,huò\n"
                          u8"嗯\t嗯\t13\t未\tn2,n3,n4,ng2,ng3,ng4\n"));
  const CliRun outside_gbk = RunCli({"char", Utf8(u8"한")});
  EXPECT_EQ(outside_gbk.status, 1);
  EXPECT_EQ(outside_gbk.out, "");
  EXPECT_EQ(RunCli({"char"}).status, 2);
}

TEST(CliGrids, PrintsTheFiguresAfterCleaning) {
  const std::string expected = Utf8(u8"5\t7\t11\t15\t9\t土金木\t凶\t吉\t91\n");
  EXPECT_EQ(RunCli({"grids", Utf8(u8"王"), Utf8(u8"小明")}).out, expected);
  EXPECT_EQ(RunCli({"grids", Utf8(u8" 王"), Utf8(u8"小 明7x")}).out, expected);
  const CliRun latin = RunCli({"grids", "Wang", Utf8(u8"明")});
  EXPECT_EQ(latin.status, 1);
  EXPECT_EQ(latin.out, "");
  EXPECT_NE(latin.err.find("SURNAME"), std::string::npos);
  EXPECT_EQ(RunCli({"grids", Utf8(u8"王")}).status, 2);
  EXPECT_EQ(RunCli({"grids", Utf8(u8"王"), Utf8(u8"明"), "--bogus"}).status, 2);
}

TEST(CliScore, ScoresNamesFromStandardInputOrAFile) {
  // A byte-order mark, every separator, a compound surname, a refused item,
  // items of other lengths and a repeat: every item has its line.
  const std::string input = Utf8(u8"\uFEFF王小明 陈浩\n\n王 李思源、欧阳小明明\r\n王①，王明 陈浩");
  const std::string expected = Utf8(
      u8"王小明\t91\n陈浩\t68\n王\t不是姓名\n李思源\t94\n欧阳小明明\t64.5\n王①\t无法计分：①\n王明\t48.5\n"
      u8"陈浩\t重复\n");
  EXPECT_EQ(RunCli({"score"}, input).out, expected);
  EXPECT_EQ(RunCli({"score", "-"}, input).out, expected);
  EXPECT_EQ(RunCli({"score", "--sort"}, input).out,
            Utf8(u8"李思源\t94\n王小明\t91\n陈浩\t68\n欧阳小明明\t64.5\n王明\t48.5\n"
                 u8"王\t不是姓名\n王①\t无法计分：①\n陈浩\t重复\n"));

  const CliRun missing = RunCli({"score", "/nonexistent/names.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("/nonexistent/names.txt"), std::string::npos);
  EXPECT_EQ(RunCli({"score", "a", "b"}).status, 2);
}

// Nothing is dropped: a character outside GBK is shown as itself, a NUL ends
// an item, and a control character is named rather than echoed.
TEST(CliScore, EveryItemHasALine) {
  const struct {
    std::string input, lines;
  } cases[] = {
      {Utf8(u8"王小明\n李한 王😀明 😀"),
       Utf8(u8"王小明\t91\n李한\t无法计分：한\n王😀明\t无法计分：😀\n😀\t不是姓名\n")},
      {std::string("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\0\xE6\x9D\x8E\xE6\x80\x9D\xE6\xBA\x90", 19),
       Utf8(u8"王小明\t91\n李思源\t94\n")},
      {Utf8(u8"王\u0085明 王\x01明"), Utf8(u8"王U+0085明\t无法计分：U+0085\n王U+0001明\t无法计分：U+0001\n")},
      {"Zhang x <b>", Utf8(u8"Zhang\t不是姓名\nx\t不是姓名\n<b>\t无法计分：<\n")},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli({"score"}, c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_UTF8_EQ(run.out, c.lines);
  }
  const CliRun broken = RunCli({"score"}, Utf8(u8"王小明\n") + "\xFF");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("line 2"), std::string::npos) << broken.err;
  EXPECT_NE(broken.err.find("not valid UTF-8"), std::string::npos) << broken.err;
}

// A list longer than the pieces the command reads at a time (a mebibyte)
// gives the lines the whole list gives, unsorted and sorted, whatever
// separator falls at a piece's edge; a byte that is not UTF-8 far into it is
// reported by its line, after the lines before it.
TEST(CliScore, LongListsGiveTheLinesOfTheWholeList) {
  const char* const names[] = {"王小明", "陈浩",     "李思源", "王",  "欧阳小明明",
                               "张子涵", "钟一鸣天", "范冰冰", "王明"};
  const char* const separators[] = {" ", "\n", "\r\n", "  ", "\r", " \n"};
  std::string gbk;
  for (std::size_t i = 0; gbk.size() < 2'500'000; ++i) {
    gbk += names[i % std::size(names)];
    if (i % 5 == 0) gbk += std::to_string(i % 7919);  // repeats, and names never seen before
    if (i % 1000 == 0) AppendOutsideGbkMark(gbk, 0x1F600);
    gbk += separators[i * 7 % std::size(separators)];
  }
  std::vector<test::ScoredName> scored = test::ScoreBatch(BatchItems(gbk));
  const std::string input = MarkedGbkToUtf8(gbk);
  const CliRun plain = RunCli({"score"}, input);
  EXPECT_EQ(plain.status, 0);
  EXPECT_TRUE(plain.out == test::ScoreLines(scored)) << "the streamed lines differ from the whole list's";
  test::SortByScore(scored);
  const CliRun sorted = RunCli({"score", "--sort"}, input);
  EXPECT_EQ(sorted.status, 0);
  EXPECT_TRUE(sorted.out == test::ScoreLines(scored)) << "the sorted lines differ from the whole list's";

  const std::size_t lines_before = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  const CliRun bad = RunCli({"score"}, input + "\xC3 " + Utf8(u8"王小明\n"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("line " + std::to_string(lines_before + 1) + " "), std::string::npos) << bad.err;
  EXPECT_TRUE(plain.out.starts_with(bad.out));
  EXPECT_FALSE(bad.out.empty());
}

// The stored report of 王小明, read by eye once; see the core's name report test.
using CliName = TempFolderTest;

TEST_F(CliName, PrintsTheTextReportAndWritesTheThreeFilesInGbk) {
  std::string expected_out = GoldenUtf8("name_report/NamePf.txt");
  for (std::size_t at; (at = expected_out.find("\r\n")) != std::string::npos;) expected_out.erase(at, 1);
  const CliRun run = RunCli({"name", Utf8(u8"王"), Utf8(u8"小明")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_UTF8_EQ(run.out, expected_out);

  const CliRun written = RunCli({"name", Utf8(u8"王"), Utf8(u8"小明"), "--out", folder_.Root().string()});
  EXPECT_EQ(written.status, 0);
  EXPECT_UTF8_EQ(written.out, run.out);
  // The command line has no announcement, so both pages are the plain one.
  EXPECT_GBK_GOLDEN(Read(Path("NamePf.htm")), "name_report/NamePf2011.htm");
  EXPECT_GBK_GOLDEN(Read(Path("NamePf2011.htm")), "name_report/NamePf2011.htm");
  EXPECT_GBK_GOLDEN(Read(Path("NamePf.txt")), "name_report/NamePf.txt");
}

TEST_F(CliName, RefusesWhatCannotBeReported) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string error_names;
  } cases[] = {
      {{"name", Utf8(u8" 　"), "x"}, 1, Utf8(u8"请输入宝宝姓氏")},
      {{"name", Utf8(u8"王"), " "}, 1, Utf8(u8"请输入宝宝名字")},
      {{"name", "Wang", Utf8(u8"明")}, 1, "SURNAME"},
      {{"name", Utf8(u8"王"), "Ming"}, 1, "GIVEN"},
      {{"name", Utf8(u8"한"), Utf8(u8"明")}, 1, "SURNAME"},
      {{"name", Utf8(u8"王"), Utf8(u8"明"), "--out", "/nonexistent/tavrin"}, 1, "/nonexistent/tavrin"},
      {{"name", Utf8(u8"王"), Utf8(u8"明"), "--out"}, 2, "--out"},
      {{"name", Utf8(u8"王")}, 2, "name SURNAME GIVEN"},
      // Only hanzi with a count are scored: anything else is named.
      {{"name", Utf8(u8"王"), Utf8(u8"小①")}, 1, Utf8(u8"“①”不是可以计算笔划的汉字")},
      {{"grids", Utf8(u8"王'"), Utf8(u8"明")}, 1, Utf8(u8"SURNAME holds '")},
      {{"grids", Utf8(u8"王"), Utf8(u8"小ぁ")}, 1, Utf8(u8"GIVEN holds ぁ")},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[1];
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.error_names), std::string::npos) << run.err;
  }
}

TEST_F(CliName, BreakdownFollowsTheReport) {
  const CliRun run = RunCli({"name", Utf8(u8"李"), Utf8(u8"四"), "--breakdown"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string tail = Utf8(
      u8"三才（凶）：扣5分\n基础运（吉）：不扣分\n成功运（凶）：扣2分\n人际关系（吉）：不扣分\n共扣9分，得91"
      u8"分\n");
  EXPECT_NE(run.out.find(tail), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(Utf8(u8"评分明细")), std::string::npos);  // lines, not the page's block
  const std::string report = RunCli({"name", Utf8(u8"李"), Utf8(u8"四")}).out;
  EXPECT_EQ(run.out.substr(0, report.size()), report);
}

// The commands as the overview lists them: the first word of each line between
// "Commands:" and "Options:".
std::vector<std::string> ListedCommands() {
  std::vector<std::string> commands;
  std::istringstream overview(RunCli({"--help"}).out);
  std::string line;
  while (std::getline(overview, line) && line != "Commands:") {
  }
  while (std::getline(overview, line) && !line.empty()) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    commands.push_back(name);
  }
  return commands;
}

TEST(CliHelp, EveryCommandHasHelpWithAnExample) {
  const std::vector<std::string> commands = ListedCommands();
  // The overview lists at least these; a command added later is covered too.
  const std::set<std::string> listed(commands.begin(), commands.end());
  for (const char* known :
       {"char", "grids", "name", "score", "lunar", "solar", "terms", "chart", "xys", "jieqi"}) {
    EXPECT_EQ(listed.count(known), 1u) << known << " is missing from the overview";
  }
  EXPECT_EQ(listed.size(), commands.size()) << "a command is listed twice";
  for (const std::string& command : commands) {
    const CliRun run = RunCli({"help", command});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out.rfind("Usage: tavrin-cli " + command, 0), 0u) << run.out;
    const std::size_t example = run.out.find("Example:");
    ASSERT_NE(example, std::string::npos) << command;
    EXPECT_NE(run.out.find("tavrin-cli " + command, example), std::string::npos)
        << "the example of " << command;
    const CliRun asked = RunCli({command, "--help"});
    EXPECT_EQ(asked.status, 0) << command;
    EXPECT_EQ(asked.out, run.out) << command;
  }
}

}  // namespace
}  // namespace tavrin::test
