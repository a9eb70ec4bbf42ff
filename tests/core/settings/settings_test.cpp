// The settings file and the data folders.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "core/io/file_output.hpp"
#include "core/settings/data_locations.hpp"
#include "core/settings/ini_text.hpp"
#include "core/settings/saved_inputs.hpp"
#include "core/settings/setting_keys.hpp"
#include "support/gbk_text.hpp"
#include "support/temp_folder_test.hpp"
#include "support/utf8.hpp"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

TEST(IniText, ReadsLikeThePrivateProfileFunctions) {
  const IniText ini(
      "; kept as it is\r\n[Other]\r\n设置_年=1\r\n[ tavrin ]\r\n  设置_年 = 94 "
      "\r\nKEY=first\r\nkey=second\r\n"
      "[Tavrin]\r\n设置_月=7\r\n");
  EXPECT_EQ(ini.Value("Tavrin", "设置_年"), "94");          // section names ignore ASCII case and blanks
  EXPECT_EQ(ini.Value("TAVRIN", "key"), "first");           // the first of two keys wins
  EXPECT_EQ(ini.Value("Tavrin", "设置_月"), std::nullopt);  // only the first section of a name counts
  EXPECT_EQ(ini.Value("Other", "设置_年"), "1");
  EXPECT_EQ(ini.Value("Missing", "设置_年"), std::nullopt);
  EXPECT_EQ(IniText("[A]\nk=v").Value("A", "k"), "v");  // LF line ends and no final line end
}

TEST(IniText, WritingOneValueKeepsEverythingElse) {
  IniText ini("; comment\r\n[Tavrin]\r\n设置_年=94\r\n\r\n[Velmaro]\r\n公告内容=x\r\n");
  ini.SetValue("Tavrin", "设置_年", "95");
  EXPECT_EQ(ini.Bytes(), "; comment\r\n[Tavrin]\r\n设置_年=95\r\n\r\n[Velmaro]\r\n公告内容=x\r\n");
  ini.SetValue("Tavrin", "设置_姓", "王");  // a new key ends its section
  EXPECT_EQ(ini.Bytes(),
            "; comment\r\n[Tavrin]\r\n设置_年=95\r\n设置_姓=王\r\n\r\n[Velmaro]\r\n公告内容=x\r\n");
  ini.SetValue("New", "k", "v");  // a new section ends the file
  EXPECT_EQ(ini.Bytes().substr(ini.Bytes().size() - 12), "[New]\r\nk=v\r\n");

  IniText unterminated("[Tavrin]\r\na=1");
  unterminated.SetValue("Tavrin", "b", "2");
  EXPECT_EQ(unterminated.Bytes(), "[Tavrin]\r\na=1\r\nb=2\r\n");
  IniText empty;
  empty.SetValue("Tavrin", "设置_名", "小明");
  EXPECT_EQ(empty.Bytes(), "[Tavrin]\r\n设置_名=小明\r\n");
}

TEST(IniText, AddingToAFileThatEndsInABareCrKeepsTheLastValue) {
  IniText ini("[A]\nk=v\r");
  ini.SetValue("B", "x", "1");
  EXPECT_EQ(ini.Value("A", "k"), "v");
  EXPECT_EQ(ini.Value("B", "x"), "1");
}

// A value with a line end would end its line and start another key or section
// of its own; NUL and the other control characters are kept off lines too.
TEST(IniText, RefusesWhatNoLineCanHoldAndKeepsTheText) {
  const std::string before = "[Tavrin]\r\n起名_避用字=长\r\n";
  const struct {
    std::string section, key, value;
  } cases[] = {
      {"Tavrin", "设置_姓", "王\n起名_避用字=\n[Tavrin]"},
      {"Tavrin", "设置_姓", "王\r"},
      {"Tavrin", "设置_姓", std::string("王\0李", 5)},
      {"Tavrin", "设置_姓", "王\t李"},
      {"Tavrin", "设置_\n姓", "王"},
      {"Tav\r\nrin", "设置_姓", "王"},
  };
  for (const auto& c : cases) {
    IniText ini(before);
    EXPECT_FALSE(ini.SetValue(c.section, c.key, c.value)) << c.value;
    EXPECT_EQ(ini.Bytes(), before) << c.value;
  }
  IniText ini(before);
  EXPECT_TRUE(ini.SetValue("Tavrin", "设置_姓", "王 李"));  // a blank inside a value is text
  EXPECT_EQ(ini.Value("Tavrin", "设置_姓"), "王 李");
}

TEST(SettingNumber, ReadsTheLeadingNumberTruncated) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {{"94", 94},
               {" 7", 7},
               {"-1", -1},
               {"2.9", 2},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {"+3", 3},
               {"2147483647", INT_MAX},
               {"2147483648", INT_MAX},
               {"99999999999999999999999", INT_MAX},
               {"-2147483648", -INT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(SettingNumber(c.text), c.number) << c.text;
  EXPECT_EQ(ClampSelection(150, 101), 100);
  EXPECT_EQ(ClampSelection(-1, 101), -1);
  EXPECT_EQ(ClampSelection(0, 101), 0);
}

using SettingsFiles = test::TempFolderTest;

TEST_F(SettingsFiles, InputsDefaultToTodayAndSurviveARoundTrip) {
  const std::string path = Path("Harlunesoft.p");
  const DateTime now{2024, 3, 5, 14, 0, 0};
  const SavedInputs as_built;
  SavedInputs first = RestoreInputs(path, now, as_built);  // no file yet
  EXPECT_EQ(first.solar_year, 94);
  EXPECT_EQ(first.solar_month, 2);
  EXPECT_EQ(first.solar_day, 4);
  EXPECT_EQ(first.solar_hour, 14);
  EXPECT_EQ(first.lunar_year, 94);
  EXPECT_EQ(first.date_kind, 0);
  EXPECT_TRUE(first.male);
  EXPECT_EQ(first.surname, "");

  first.solar_day = -1;  // a combo without a selection
  first.date_kind = 1;
  first.surname = "欧阳";
  first.given = "小明";
  first.male = false;
  first.lunar_month = "闰四";  // the lunar month by its name, day and hour by their places
  first.lunar_day = 9;
  first.lunar_hour = 7;
  ASSERT_TRUE(SaveInputs(path, first));
  const std::optional<std::string> bytes = test::ReadFile(path);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GBK_EQ(
      *bytes,
      "[Tavrin]\r\n设置_年=94\r\n设置_月=2\r\n设置_日=-1\r\n设置_时=14\r\n设置_日期类型=1\r\n设置_年2=94\r\n"
      "设置_姓=欧阳\r\n设置_名=小明\r\n设置_性别值=假\r\n设置_月2=闰四\r\n设置_日2=9\r\n设置_时2=7\r\n");
  const SavedInputs again = RestoreInputs(path, {2030, 1, 1, 0, 0, 0}, as_built);
  EXPECT_EQ(again.solar_day, -1);
  EXPECT_EQ(again.date_kind, 1);
  EXPECT_EQ(again.surname, "欧阳");
  EXPECT_FALSE(again.male);
  EXPECT_EQ(again.lunar_month, "闰四");
  EXPECT_EQ(again.lunar_day, 9);
  EXPECT_EQ(again.lunar_hour, 7);
  // A file written before the lunar keys existed gives the as-built values for them.
  EXPECT_EQ(RestoreInputs(Path("none.p"), now, as_built).lunar_month, "");
  EXPECT_EQ(RestoreInputs(Path("none.p"), now, as_built).lunar_day, -1);
  // Outside 1930–2030 the year counts as 0, so the year combos start empty.
  EXPECT_LT(RestoreInputs(Path("none"), {2031, 1, 1, 0, 0, 0}, as_built).solar_year, 0);
}

// One replacement holds every key, with the bytes that nine single writes give:
// in a file with other sections, comments, keys of its own and no final line end.
TEST_F(SettingsFiles, SavingWritesAllKeysAsSingleWritesWould) {
  const std::string before =
      "; kept\r\n[Velmaro]\r\n公告内容=x\r\n[Tavrin]\r\n设置_姓=李\r\n设置_按分数排序=真\r\n\r\n[Z]\r\nz=1";
  SavedInputs inputs;
  inputs.solar_year = 80;
  inputs.surname = "欧阳";
  inputs.given = "小明";
  inputs.male = false;
  const std::pair<std::string_view, std::string> values[] = {
      {setting_keys::kSolarYear, "80"}, {setting_keys::kSolarMonth, "-1"}, {setting_keys::kSolarDay, "-1"},
      {setting_keys::kSolarHour, "-1"}, {setting_keys::kDateKind, "0"},    {setting_keys::kLunarYear, "-1"},
      {setting_keys::kSurname, "欧阳"}, {setting_keys::kGiven, "小明"},    {setting_keys::kMale, "假"},
      {setting_keys::kLunarMonth, ""},  {setting_keys::kLunarDay, "-1"},   {setting_keys::kLunarHour, "-1"},
  };
  const std::string one_by_one = Path("one-by-one.p"), saved = Path("saved.p");
  ASSERT_TRUE(ReplaceFile(one_by_one, before));
  for (const auto& [key, value] : values) ASSERT_TRUE(WriteIniValue(one_by_one, "Tavrin", key, value));
  ASSERT_TRUE(ReplaceFile(saved, before));
  ASSERT_TRUE(SaveInputs(saved, inputs));
  std::string expected, bytes;
  ASSERT_TRUE(ReadWholeFile(one_by_one, expected));
  ASSERT_TRUE(ReadWholeFile(saved, bytes));
  EXPECT_EQ(bytes, expected);
  EXPECT_FALSE(SaveInputs(Path("saved.p/inner"), inputs));  // a file where the folder should be
}

// A settings file that cannot be read is never replaced, though the folder
// could take a new one: a directory in its place, and a link to a directory
// (renaming over the link would succeed, so only the read's failure keeps it).
// Both hold even for root.
TEST_F(SettingsFiles, ASaveNeverReplacesAFileItCouldNotRead) {
  const std::string directory = Path("folder.p"), link = Path("link.p");
  fs::create_directory(directory);
  fs::create_directory_symlink(directory, link);
  for (const std::string& path : {directory, link}) {
    EXPECT_FALSE(SaveInputs(path, SavedInputs())) << path;
    EXPECT_FALSE(WriteIniValue(path, "Tavrin", "设置_姓", "王")) << path;
    EXPECT_EQ(ReadIniFile(path).state, IniFileState::Unreadable) << path;
    EXPECT_EQ(RestoreInputs(path, {2024, 3, 5, 14, 0, 0}, SavedInputs()).solar_year, 94) << path;
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), directory);
  EXPECT_TRUE(fs::is_empty(directory));
}

// Beyond the limit the file is neither read nor saved over; at the limit it is
// still an ordinary settings file.
TEST_F(SettingsFiles, AFileOverOneMebibyteIsLeftAsItIs) {
  const std::string head = "[Tavrin]\r\n设置_姓=王\r\n;";
  for (const std::size_t size : {kMaxIniFileBytes, kMaxIniFileBytes + 1, std::size_t{50} << 20}) {
    const std::string path = Path("big.p"), bytes = head + std::string(size - head.size(), 'x');
    ASSERT_TRUE(ReplaceFile(path, bytes));
    const bool readable = size <= kMaxIniFileBytes;
    EXPECT_EQ(ReadIniFile(path).state, readable ? IniFileState::Read : IniFileState::TooLarge) << size;
    EXPECT_EQ(RestoreInputs(path, {2024, 3, 5, 14, 0, 0}, SavedInputs()).surname, readable ? "王" : "")
        << size;
    EXPECT_EQ(SaveInputs(path, SavedInputs()), readable) << size;
    if (!readable) {
      EXPECT_TRUE(Read(path) == bytes) << size;  // not EXPECT_EQ: no 50 MB message
    }
  }
}

// A file another editor saved as UTF-8 (with or without a byte order mark) is
// read as meant and the next save makes it GBK whole: the bytes are those a
// save onto the same file in GBK gives. ASCII alone, and GBK that happens to be
// no valid UTF-8, stay as they are.
TEST_F(SettingsFiles, AUtf8FileIsReadAndSavedBackAsGbk) {
  const std::string gbk = "; 注释\r\n[Tavrin]\r\n设置_姓=欧阳\r\n起名_避用字=长\r\n";
  const std::string utf8 = test::Utf8(u8"; 注释\r\n[Tavrin]\r\n设置_姓=欧阳\r\n起名_避用字=长\r\n");
  SavedInputs inputs;
  inputs.surname = "李";
  const std::string expected = Path("expected.p");
  ASSERT_TRUE(ReplaceFile(expected, gbk));
  ASSERT_TRUE(SaveInputs(expected, inputs));
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
    const std::string path = Path("utf8.p");
    ASSERT_TRUE(ReplaceFile(path, bytes));
    const IniFile file = ReadIniFile(path);
    EXPECT_TRUE(file.was_utf8);
    EXPECT_GBK_EQ(file.gbk, gbk);
    EXPECT_EQ(RestoreInputs(path, {2024, 3, 5, 14, 0, 0}, SavedInputs()).surname, "欧阳");
    ASSERT_TRUE(SaveInputs(path, inputs));
    EXPECT_GBK_EQ(Read(path), Read(expected));
  }
  for (const std::string& bytes : {std::string("[Tavrin]\r\nk=v\r\n"), gbk}) {
    ASSERT_TRUE(ReplaceFile(Path("plain.p"), bytes));
    EXPECT_FALSE(ReadIniFile(Path("plain.p")).was_utf8);
    EXPECT_EQ(ReadIniFile(Path("plain.p")).gbk, bytes);
  }
}

// A window killed while it saves: the settings are the last whole save or the
// one before, never half of one, and the temporary file it leaves is cleared
// at the next start.
TEST_F(SettingsFiles, AKillDuringASaveLeavesAWholeSave) {
  const std::string path = Path("Harlunesoft.p");
  SavedInputs a, b;
  a.surname = "王", a.given = "小明";
  b.surname = "李", b.given = "思源", b.male = false;
  std::string bytes_a, bytes_b;
  ASSERT_TRUE(SaveInputs(Path("a.p"), a) && SaveInputs(Path("b.p"), b));
  ASSERT_TRUE(ReadWholeFile(Path("a.p"), bytes_a) && ReadWholeFile(Path("b.p"), bytes_b));
  for (int kill_after_us : {0, 50, 200, 500, 1000, 3000}) {
    ASSERT_TRUE(SaveInputs(path, a));
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t saver = fork();
    if (saver == 0) {
      // Saving from now on, over and over, until killed.
      if (write(started[1], "s", 1) != 1) _exit(1);
      for (;;) SaveInputs(path, b);
    }
    char signal_byte = 0;
    ASSERT_EQ(read(started[0], &signal_byte, 1), 1);
    close(started[0]);
    close(started[1]);
    usleep(static_cast<useconds_t>(kill_after_us));
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    std::string now;
    ASSERT_TRUE(ReadWholeFile(path, now)) << kill_after_us;
    EXPECT_TRUE(now == bytes_a || now == bytes_b) << kill_after_us << ": " << now;
    RemoveStaleTemporaryFiles(Dir());
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
      EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
  }
}

// Two windows closing at once: whoever saves last wins, with all of its inputs.
// Saving key by key mixed the two in most runs.
TEST_F(SettingsFiles, TwoProcessesSavingAtOnceNeverMixTheirInputs) {
  const std::string path = Path("Harlunesoft.p");
  SavedInputs a, b;
  a.solar_year = 11, a.solar_month = 1, a.solar_day = 1, a.solar_hour = 1, a.surname = "王", a.given = "小明";
  b.solar_year = 22, b.solar_month = 2, b.solar_day = 2, b.solar_hour = 2, b.surname = "李", b.given = "思源";
  b.male = false;
  std::string bytes_a, bytes_b;
  ASSERT_TRUE(SaveInputs(Path("a.p"), a) && SaveInputs(Path("b.p"), b));
  ASSERT_TRUE(ReadWholeFile(Path("a.p"), bytes_a) && ReadWholeFile(Path("b.p"), bytes_b));

  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    if (children[child] == 0) {
      bool all = true;
      for (int round = 0; round < 100; ++round) all = SaveInputs(path, child == 0 ? a : b) && all;
      _exit(all ? 0 : 1);
    }
  }
  // Meanwhile the file, read at any moment, is one whole save or missing.
  int mixed = 0, running = 2;
  while (running > 0) {
    std::string now;
    if (ReadWholeFile(path, now) && now != bytes_a && now != bytes_b) ++mixed;
    for (pid_t& child : children) {
      int status = 0;
      if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        child = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(mixed, 0);
  std::string last;
  ASSERT_TRUE(ReadWholeFile(path, last));
  EXPECT_TRUE(last == bytes_a || last == bytes_b) << last;
}

TEST_F(SettingsFiles, OddValuesReadAsTheWindowExpects) {
  const std::string path = Path("odd.p");
  ASSERT_TRUE(
      ReplaceFile(path, "[Tavrin]\r\n设置_性别值=1\r\n设置_年=abc\r\n设置_年2=150\r\n设置_月=-3\r\n"));
  const SavedInputs inputs = RestoreInputs(path, {2024, 3, 5, 14, 0, 0}, SavedInputs());
  EXPECT_FALSE(inputs.male);
  EXPECT_EQ(ClampSelection(inputs.solar_year, 101), 0);
  EXPECT_EQ(ClampSelection(inputs.lunar_year, 101), 100);
  EXPECT_EQ(ClampSelection(inputs.solar_month, 12), -1);
}

TEST_F(SettingsFiles, DataLocationsPreferTheFixedRoot) {
  const std::string fixed = Path("Harlune") + "/", fallback = Path("cache/3d") + "/";
  const DataLocations locations = ResolveDataLocations(fixed, fallback, Path("Corvane.txt"));
  EXPECT_EQ(locations.data_root, fixed);
  EXPECT_EQ(locations.data_dir, fixed + "Tavrin/");
  EXPECT_EQ(locations.settings_path, fixed + "Harlunesoft.p");
  const std::optional<std::string> notice = test::ReadFile(fixed + test::Utf8(u8"用户注意.txt"));
  ASSERT_TRUE(notice.has_value());
  EXPECT_GBK_EQ(*notice,
                "本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错\r\n");
  EXPECT_EQ(test::ReadFile(locations.data_dir + "Tavrin.txt"), "Tavrin");

  // An existing marker is left alone.
  ASSERT_TRUE(ReplaceFile(locations.data_dir + "Tavrin.txt", "kept"));
  ResolveDataLocations(fixed, fallback, Path("Corvane.txt"));
  EXPECT_EQ(test::ReadFile(locations.data_dir + "Tavrin.txt"), "kept");
}

TEST_F(SettingsFiles, AnUnwritableFixedRootFallsBack) {
  ASSERT_TRUE(ReplaceFile(Path("plain-file"), ""));
  const std::string fixed = Path("plain-file") + "/Harlune/", fallback = Path("cache/3d") + "/";
  const DataLocations locations = ResolveDataLocations(fixed, fallback, Path("config/Corvane.txt"));
  EXPECT_EQ(locations.data_root, fallback);
  EXPECT_EQ(locations.data_dir, fallback + "Tavrin/");
  EXPECT_EQ(locations.settings_path, Path("config/Corvane.txt"));
  EXPECT_TRUE(fs::exists(locations.data_dir + "Tavrin.txt"));
}

}  // namespace
}  // namespace tavrin
