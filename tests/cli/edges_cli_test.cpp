// The command line at its edges: output that cannot be written, page files
// that cannot be written, and arguments and input that are odd (not GBK, not
// UTF-8, empty, too long, control characters, a byte-order mark, a leap month
// that is not there, a directory for a file).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "cli/run_cli.hpp"
#include "support/files.hpp"
#include "support/utf8.hpp"

namespace tavrin::test {
namespace {

namespace fs = std::filesystem;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// No byte that moves the cursor or starts an escape, other than the line
// structure itself.
bool HasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F;
  });
}

class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    char name[] = "/tmp/tavrin-cli-edges-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(CliOutput, AFullStandardOutputFailsEveryCommand) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::string long_list;
  while (long_list.size() < 3'000'000) long_list += Utf8(u8"王小明 李思源\n");
  const struct {
    std::vector<std::string> arguments;
    std::string input;
  } cases[] = {
      {{"name", Utf8(u8"王"), Utf8(u8"小明")}, ""},
      {{"name", Utf8(u8"王"), Utf8(u8"小明"), "--breakdown"}, ""},
      {{"lunar", "2010-01-01"}, ""},
      {{"lunar", "1930-01-01", "2030-12-31"}, ""},  // fails long before the end
      {{"char", Utf8(u8"王")}, ""},
      {{"grids", Utf8(u8"王"), Utf8(u8"小明")}, ""},
      {{"solar", "2010-01-01"}, ""},
      {{"terms", "2010"}, ""},
      {{"chart", "2010-02-10", "12"}, ""},
      {{"xys", "2010-02-10", "12"}, ""},
      {{"jieqi", "2010-02-10", "12"}, ""},
      {{"score"}, Utf8(u8"王小明")},
      {{"score"}, long_list},
      {{"score", "--sort"}, long_list},
      {{"--version"}, ""},
      {{"--help"}, ""},
      {{"help", "name"}, ""},
      {{"lunar", "--help"}, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments, c.input, "/dev/full");
    EXPECT_EQ(run.status, 1) << c.arguments[0];
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos) << run.err;
  }
  EXPECT_EQ(RunCli({"name", Utf8(u8"王"), Utf8(u8"小明")}, "", "/dev/full").err,
            "tavrin-cli: name: cannot write to standard output (No space left on device)\n");
}

// A page that cannot be written is named, and the command fails and prints
// nothing, whichever of its files it is.
TEST(CliOutput, APageThatCannotBeWrittenFailsNamingIt) {
  const struct {
    std::vector<std::string> arguments;
    std::string blocked;  // made a folder, so that the page cannot replace it
  } cases[] = {
      {{"name", Utf8(u8"王"), Utf8(u8"小明")}, "NamePf2011.htm"},
      {{"name", Utf8(u8"王"), Utf8(u8"小明")}, "NamePf.htm"},
      {{"chart", "2010-02-10", "12"}, Utf8(u8"生辰八字.htm")},
      {{"xys", "2010-02-10", "12"}, "xys.htm"},
      {{"jieqi", "2010-02-10", "12"}, "jieqi.htm"},
  };
  for (const auto& c : cases) {
    const TemporaryDirectory directory;
    fs::create_directories(directory.path() + "/" + c.blocked);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--out", directory.path()});
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 1) << c.blocked;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tavrin-cli: " + c.arguments[0] + ": cannot write " + directory.path() + "/" +
                           c.blocked + "\n");
  }
  // A folder the user may not write (root may write anywhere, so only then).
  if (geteuid() != 0) {
    const TemporaryDirectory directory;
    fs::permissions(directory.path(), fs::perms::owner_read | fs::perms::owner_exec);
    for (const char* command : {"chart", "xys", "jieqi"}) {
      const CliRun run = RunCli({command, "2010-02-10", "12", "--out", directory.path()});
      EXPECT_EQ(run.status, 1) << command;
      EXPECT_NE(run.err.find("cannot write " + directory.path()), std::string::npos) << run.err;
    }
  }
}

TEST(CliArguments, EchoedArgumentsAreUtf8AndNeverControlCharacters) {
  const struct {
    std::vector<std::string> arguments;
    std::string shown;
  } cases[] = {
      {{Utf8(u8"测试")}, Utf8(u8"unknown command '测试'")},
      {{"help", Utf8(u8"名字")}, Utf8(u8"unknown command '名字'")},
      {{"name", Utf8(u8"王"), Utf8(u8"明"), Utf8(u8"--输出")}, Utf8(u8"unknown option '--输出'")},
      {{"lunar", Utf8(u8"二〇一〇年")}, Utf8(u8"'二〇一〇年' is not a date")},
      {{"terms", Utf8(u8"二千")}, Utf8(u8"'二千' is not a year")},
      {{"chart", "2010-02-10", Utf8(u8"午时")}, Utf8(u8"'午时' is not an hour")},
      {{"solar", Utf8(u8"€2010")}, Utf8(u8"'€2010' is not a lunar date")},
      {{"score", Utf8(u8"/nonexistent/名单.txt")}, Utf8(u8"'/nonexistent/名单.txt'")},
      // No GBK form, not UTF-8, control characters: named by their codes.
      {{Utf8(u8"한")}, "'U+D55C'"},
      {{"x\xFFy"}, "'x\\xFFy'"},
      {{"a\x1b[2Jb"}, "'aU+001B[2Jb'"},
      {{"lunar", "2010\n01-01"}, "'2010U+000A01-01'"},
      {{"terms", "\t\x7f"}, "'U+0009U+007F'"},
      {{"score", "/nonexistent/\x1b]0;x\x07"}, "'/nonexistent/U+001B]0;xU+0007'"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_FALSE(HasControl(run.err)) << run.err;
  }
  EXPECT_EQ(RunCli({Utf8(u8"测试")}).err,
            Utf8(u8"tavrin-cli: unknown command '测试' (see tavrin-cli --help)\n"));
}

TEST(CliArguments, ControlCharactersInInputAreShownByTheirCodes) {
  const CliRun character = RunCli({"char", "\x1b"});
  EXPECT_EQ(character.status, 0);
  EXPECT_EQ(character.out, "U+001B\tU+001B\t0\t" + Utf8(u8"未") + "\t\n");
  const CliRun tab = RunCli({"char", Utf8(u8"王\t")});
  EXPECT_EQ(tab.out.substr(tab.out.find('\n') + 1, 13), "U+0009\tU+0009");

  const CliRun scored = RunCli({"score"}, Utf8(u8"王\x1b明 王小明\x07\n"));
  EXPECT_EQ(scored.status, 0);
  EXPECT_EQ(scored.out, Utf8(u8"王U+001B明\t无法计分：U+001B\n王小明U+0007\t无法计分：U+0007\n"));

  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"grids", Utf8(u8"王"), Utf8(u8"小\x1b明")}, {"name", "\x7f", Utf8(u8"明")}}) {
    const CliRun refused = RunCli(arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(HasControl(refused.err)) << refused.err;
    EXPECT_EQ(Lines(refused.err), 1) << refused.err;
  }
}

// Slips a script makes are refused with a line that says what is wrong,
// never answered as if they were a request: an empty argument, a --fixed that
// names no character, text that is not UTF-8, a name longer than its slots.
TEST(CliArguments, SlipsAreRefusedSayingWhatIsWrong) {
  const std::string wang = Utf8(u8"王");
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string err;  // the whole line after "tavrin-cli: "
  } cases[] = {
      {{"char", ""}, "", 2, "char: argument 1 is empty; usage: tavrin-cli char TEXT"},
      {{"grids", wang, ""}, "", 2, "grids: argument 2 is empty; usage: tavrin-cli grids SURNAME GIVEN"},
      {{"suggest", wang, "--fixed", ":1"}, "", 2, "suggest: --fixed ':1' is not CHAR:1 or CHAR:2"},
      {{"char", "\xFF" + wang}, "", 1, Utf8(u8"char: TEXT '\\xFF王' is not valid UTF-8 (byte \\xFF)")},
      {{"grids", wang, "\xC3("}, "", 1, "grids: GIVEN '\\xC3(' is not valid UTF-8 (byte \\xC3)"},
      {{"name", "\xED\xA0\x80", wang},
       "",
       1,
       "name: SURNAME '\\xED\\xA0\\x80' is not valid UTF-8 (byte \\xED)"},  // a UTF-16 surrogate
      {{"suggest", "\xB0\xA1"}, "", 1, "suggest: SURNAME '\\xB0\\xA1' is not valid UTF-8 (byte \\xB0)"},
      {{"score"}, Utf8(u8"王小明\n李") + "\xFF", 1, "score: line 2 of '-' is not valid UTF-8 (byte \\xFF)"},
      {{"name", Utf8(u8"한"), wang},
       "",
       1,
       "name: SURNAME 'U+D55C' holds U+D55C, a character with no GBK form"},
      {{"grids", wang, Utf8(u8"小明明明")},
       "",
       1,
       Utf8(u8"grids: GIVEN '小明明明' has 4 characters; a given name has one to three")},
      {{"name", Utf8(u8"欧阳 修"), wang},
       "",
       1,
       Utf8(u8"name: SURNAME '欧阳 修' has 3 characters; a surname has one or two")},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_EQ(run.err, "tavrin-cli: " + c.err + "\n");
  }
  // Counted after the cleaning the window applies: blanks, digits and letters
  // take no slot.
  EXPECT_EQ(RunCli({"grids", Utf8(u8"欧 阳7"), Utf8(u8"小 明 明x")}).out,
            RunCli({"grids", Utf8(u8"欧阳"), Utf8(u8"小明明")}).out);
  EXPECT_EQ(RunCli({"grids", Utf8(u8"欧阳"), Utf8(u8"小明明")}).status, 0);
}

// An argument of any length is echoed at a length one reads: whole up to 80
// characters, else its first 40, "…" and how many characters it has.
TEST(CliArguments, LongArgumentsAreCutInMessages) {
  const std::string x80(80, 'x'), x129k(129000, 'x');
  EXPECT_EQ(RunCli({x80}).err, "tavrin-cli: unknown command '" + x80 + "' (see tavrin-cli --help)\n");
  EXPECT_EQ(RunCli({x80 + "y"}).err, Utf8(u8"tavrin-cli: unknown command '") + std::string(40, 'x') +
                                         Utf8(u8"…(81 characters)' (see tavrin-cli --help)\n"));
  EXPECT_EQ(RunCli({"lunar", x129k}).err,
            Utf8(u8"tavrin-cli: lunar: '") + std::string(40, 'x') +
                Utf8(u8"…(129000 characters)' is not a date; expected YYYY-MM-DD\n"));
  // Characters, not bytes: 43,000 hanzi are 129,000 bytes of UTF-8. Such a
  // surname is refused, not cut to its first two characters.
  std::string surname;
  for (int i = 0; i < 43000; ++i) surname += Utf8(u8"王");
  const CliRun run = RunCli({"name", surname, Utf8(u8"明")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  std::string head;
  for (int i = 0; i < 40; ++i) head += Utf8(u8"王");
  EXPECT_EQ(run.err, "tavrin-cli: name: SURNAME '" + head +
                         Utf8(u8"…(43000 characters)' has 43000 characters; a surname has one or two\n"));
  // A path is shown whole, however long: its file name is at its end.
  const std::string path = "/nonexistent/" + std::string(100, 'd') + "/names.txt";
  EXPECT_EQ(RunCli({"score", path}).err, "tavrin-cli: score: cannot read FILE '" + path + "'\n");
}

// The site's address comes from the environment; on the name report's page it
// is text, never markup. The plain-text report keeps it as it is.
TEST(CliPages, TheSiteAddressIsTextOnTheNamePage) {
  constexpr const char* kHostile = "https://a.example/\"><script>alert(1)</script>";
  const TemporaryDirectory directory;
  ASSERT_EQ(setenv("TAVRIN_SITE", kHostile, 1), 0);
  const CliRun run = RunCli({"name", Utf8(u8"王"), Utf8(u8"小明"), "--out", directory.path()});
  unsetenv("TAVRIN_SITE");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* page : {"/NamePf.htm", "/NamePf2011.htm"}) {
    const std::string bytes = ReadFile(directory.path() + page).value_or("");
    EXPECT_EQ(bytes.find("<script>"), std::string::npos) << page;
    EXPECT_NE(bytes.find("https://a.example/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"),
              std::string::npos)
        << page;
  }
  EXPECT_NE(ReadFile(directory.path() + "/NamePf.txt").value_or("").find(kHostile), std::string::npos);
}

TEST(CliArguments, ALeapFlagOnAMonthThatIsNotLeapIsRefused) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string said;  // on standard output when 0, else on standard error
  } cases[] = {
      {{"solar", "2010-02-01", "--leap"},
       1,
       "the lunar year 2010 has no leap month 2 (it has no leap month)"},
      {{"solar", "2010-05-01", "--leap"}, 1, "the lunar year 2010 has no leap month 5"},
      {{"solar", "2009-06-01", "--leap"}, 1, "the lunar year 2009 has no leap month 6 (its leap month is 5)"},
      {{"solar", "2009-05-01", "--leap"}, 0, "2009-06-23\n"},
      {{"solar", "2009-05-01"}, 0, "2009-05-24\n"},
      {{"chart", "2010-02-01", "0", "--lunar", "--leap"}, 1, "has no leap month 2"},
      {{"xys", "1990-04-10", "0", "--lunar", "--leap"}, 1, "(its leap month is 5)"},
      {{"jieqi", "2009-06-10", "0", "--lunar", "--leap"}, 1, "has no leap month 6"},
      {{"jieqi", "2009-05-10", "0", "--lunar", "--leap"}, 0, Utf8(u8"小寒")},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.arguments[1];
    if (c.status == 0) {
      EXPECT_EQ(run.out.substr(0, c.said.size()), c.said);
    } else {
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
  }
}

TEST(CliArguments, ADirectoryIsNoListOfNames) {
  const TemporaryDirectory directory;
  const CliRun run = RunCli({"score", directory.path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tavrin-cli: score: FILE '" + directory.path() + "' is a directory, not a list of names\n");
}

TEST(CliArguments, AByteOrderMarkOpensInputWithoutBeingPartOfIt) {
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(RunCli({"grids", mark + Utf8(u8"王"), mark + Utf8(u8"小明")}).out,
            RunCli({"grids", Utf8(u8"王"), Utf8(u8"小明")}).out);
  EXPECT_EQ(RunCli({"chart", mark + "2010-02-10", "12"}).status, 0);
  EXPECT_EQ(RunCli({"char", mark + Utf8(u8"王")}).out, RunCli({"char", Utf8(u8"王")}).out);

  const TemporaryDirectory directory;
  const std::string list = directory.path() + "/names.txt";
  {
    std::FILE* file = std::fopen(list.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string text = mark + Utf8(u8"王小明\n");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  EXPECT_EQ(RunCli({"score", list}).out, Utf8(u8"王小明\t91\n"));
  // Only at the start: further on it is a character like any other, one that cannot be scored.
  EXPECT_EQ(RunCli({"score"}, Utf8(u8"王小明 \uFEFF李思源")).out,
            Utf8(u8"王小明\t91\n\uFEFF李思源\t无法计分：\uFEFF\n"));
}

}  // namespace
}  // namespace tavrin::test
