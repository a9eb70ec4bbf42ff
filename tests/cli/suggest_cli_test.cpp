// tavrin-cli suggest: the seven fields of each line, and how a request is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_cli.hpp"
#include "core/suggest/suggest_page.hpp"
#include "support/files.hpp"
#include "support/utf8.hpp"

namespace tavrin::test {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  if (!text.empty() && text.back() == separator && separator == '\t') parts.push_back("");
  return parts;
}

TEST(SuggestCli, SevenFieldsAndTheNameTestsScore) {
  const CliRun run =
      RunCli({"suggest", Utf8(u8"王"), "--sex", Utf8(u8"男"), "--birth", "2010-02-10", "12", "--limit", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = Split(line, '\t');
    ASSERT_EQ(fields.size(), 7u) << line;
    const std::string given = fields[0].substr(3);  // after 王, three bytes of UTF-8
    EXPECT_EQ(fields[0].rfind(Utf8(u8"王"), 0), 0u);
    EXPECT_EQ(fields[1].rfind(Utf8(u8"wáng "), 0), 0u) << fields[1];
    // The score and talent key that the grids command prints for the same name.
    const std::vector<std::string> grids = Split(RunCli({"grids", Utf8(u8"王"), given}).out, '\t');
    ASSERT_EQ(grids.size(), 9u);
    EXPECT_EQ(fields[2] + "\n", grids[8]);
    EXPECT_EQ(fields[3], grids[5]);
    EXPECT_EQ(fields[4].size(), 6u);  // two elements
    // One meaning a character, though a meaning may hold several senses.
    const std::string parting = Utf8(u8"；");
    const std::size_t first = fields[5].find(parting);
    EXPECT_NE(first, std::string::npos) << fields[5];
    EXPECT_EQ(fields[5].find(parting, first + 1), std::string::npos) << fields[5];
    if (!fields[6].empty()) {
      EXPECT_NE(fields[6].find(Utf8(u8"——《")), std::string::npos) << fields[6];
    }
  }
  // The favourable element of that birth is 土: --element 土 asks the same.
  EXPECT_EQ(
      RunCli({"suggest", Utf8(u8"王"), "--sex", Utf8(u8"男"), "--element", Utf8(u8"土"), "--limit", "5"}).out,
      run.out);
}

TEST(SuggestCli, FixedLengthAndLimit) {
  const CliRun run = RunCli({"suggest", Utf8(u8"欧阳"), "--length", "1", "--min", "80", "--limit", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::string& line : Split(run.out, '\n')) {
    EXPECT_EQ(Split(line, '\t')[0].size(), 9u) << line;  // 欧阳 and one character
  }
  const CliRun fixed = RunCli({"suggest", Utf8(u8"李"), "--fixed", Utf8(u8"浩:2"), "--limit", "3"});
  ASSERT_EQ(fixed.status, 0) << fixed.err;
  for (const std::string& line : Split(fixed.out, '\n')) {
    EXPECT_EQ(Split(line, '\t')[0].substr(6, 3), Utf8(u8"浩")) << line;
  }
}

TEST(SuggestCli, OutWritesTheWindowsPage) {
  const TempFolder folder;
  const std::string page = folder.Path(Utf8(u8"智能起名.htm"));
  const CliRun refused = RunCli({"suggest", Utf8(u8"王"), "--fixed", "a:1", "--out", folder.Root().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(ReadFile(page));

  const CliRun missing = RunCli({"suggest", Utf8(u8"王"), "--out", "/nonexistent-tavrin"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("/nonexistent-tavrin"), std::string::npos) << missing.err;

  const CliRun run = RunCli({"suggest", Utf8(u8"王"), "--sex", Utf8(u8"男"), "--birth", "2010-02-10", "12",
                             "--limit", "5", "--out", folder.Root().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  SuggestRequest request;
  request.surname = "王";
  request.sex = ChildSex::Boy;
  request.favourable = Element::Earth;
  request.limit = 5;
  const std::optional<std::string> written = ReadFile(page);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, BuildSuggestPage(request, SuggestNames(request).suggestions));
  EXPECT_EQ(Split(run.out, '\n').size(), 5u);  // the lines as without --out
}

TEST(SuggestCli, RefusalsExitWithOneLineAndNoOutput) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{"suggest"}, 2, "wrong number of arguments"},
      {{"suggest", Utf8(u8"王"), "--sex", "m"}, 2, "--sex"},
      {{"suggest", Utf8(u8"王"), "--length", "3"}, 2, "--length"},
      {{"suggest", Utf8(u8"王"), "--birth", "2010-02-10"}, 2, "--birth"},
      {{"suggest", Utf8(u8"王"), "--lunar"}, 2, "--birth"},
      {{"suggest", Utf8(u8"王"), "--element", Utf8(u8"土"), "--birth", "2010-02-10", "12"}, 2, "not both"},
      {{"suggest", Utf8(u8"王"), "--fixed", Utf8(u8"明")}, 2, "CHAR:1"},
      {{"suggest", Utf8(u8"王"), "--min", "ninety"}, 2, "--min"},
      {{"suggest", Utf8(u8"王"), "--limit", "0"}, 2, "--limit"},
      {{"suggest", Utf8(u8"①")}, 1, "SURNAME"},
      {{"suggest", Utf8(u8"王"), "--element", Utf8(u8"风")}, 1, "--element"},
      {{"suggest", Utf8(u8"王"), "--birth", "2010-02-30", "12"}, 1, "2010-02-30"},
      {{"suggest", Utf8(u8"王"), "--birth", "1900-01-01", "12"}, 1, "1930"},
      {{"suggest", Utf8(u8"王"), "--fixed", Utf8(u8"①:1")}, 1, "--fixed"},
      {{"suggest", Utf8(u8"王"), "--min", "101"}, 1, "--min"},
      {{"suggest", Utf8(u8"王"), "--fixed", Utf8(u8"明:1"), "--avoid", Utf8(u8"明")}, 1, "--avoid"},
      {{"suggest", Utf8(u8"李"), "--fixed", Utf8(u8"子:1")}, 1, "lower --min to 80 or drop --fixed"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments);
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Split(run.err, '\n').size(), 1u);
    EXPECT_NE(run.err.find(c.says), std::string::npos);
  }
}

TEST(SuggestCli, HelpHasAnExample) {
  const CliRun run = RunCli({"help", "suggest"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Example:\n  tavrin-cli suggest"), std::string::npos);
  EXPECT_NE(RunCli({"--help"}).out.find("suggest SURNAME"), std::string::npos);
}

}  // namespace
}  // namespace tavrin::test
