#include "core/io/file_output.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "support/temp_folder_test.hpp"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// ReadWholeFile is under test here, so these tests read with it.
class FileOutput : public test::TempFolderTest {
 protected:
  std::string PathOf(const char* name) const { return Path(name); }
};

TEST_F(FileOutput, ReplacesTheWholeFileAndLeavesNothingBeside) {
  const std::string path = PathOf("page.htm");
  ASSERT_TRUE(ReplaceFile(path, "a much longer first version\r\n"));
  ASSERT_TRUE(ReplaceFile(path, std::string("\xC4\xEA\0x", 4)));
  std::string content;
  ASSERT_TRUE(ReadWholeFile(path, content));
  EXPECT_EQ(content, std::string("\xC4\xEA\0x", 4));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Root()), fs::directory_iterator()), 1);
  ASSERT_TRUE(ReplaceFile(path, ""));
  ASSERT_TRUE(ReadWholeFile(path, content));
  EXPECT_EQ(content, "");
}

TEST_F(FileOutput, AFailedWriteIsReportedAndChangesNothing) {
  EXPECT_FALSE(ReplaceFile(PathOf("missing-directory/page.htm"), "x"));
  std::string content = "unchanged";
  EXPECT_FALSE(ReadWholeFile(PathOf("absent.txt"), content));
  EXPECT_EQ(content, "unchanged");
  // A directory where the file should be: the rename fails, the directory stays.
  fs::create_directories(PathOf("taken"));
  EXPECT_FALSE(ReplaceFile(PathOf("taken"), "x"));
  EXPECT_TRUE(fs::is_directory(PathOf("taken")));
  EXPECT_FALSE(ReadWholeFile(PathOf("taken"), content));  // not an empty file
  EXPECT_EQ(content, "unchanged");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Root()), fs::directory_iterator()), 1);
}

TEST_F(FileOutput, WriteFileCheckedTellsAFailureAndNamesTheFile) {
  const WrittenFile page = WriteFileChecked(folder_.Root().string(), "xys.htm", "page");
  EXPECT_TRUE(page.written);
  EXPECT_EQ(page.path, PathOf("xys.htm"));
  std::string content;
  ASSERT_TRUE(ReadWholeFile(page.path, content));
  EXPECT_EQ(content, "page");
  // Root ignores permissions, so the failures are made by the file system's
  // shape: a folder where the page goes, a file where its folder goes.
  fs::create_directories(PathOf("taken.htm"));
  const WrittenFile taken = WriteFileChecked(folder_.Root().string(), "taken.htm", "x");
  EXPECT_FALSE(taken.written);
  EXPECT_EQ(taken.path, PathOf("taken.htm"));
  EXPECT_FALSE(WriteFileChecked(PathOf("xys.htm"), "inner.htm", "x").written);
  ASSERT_TRUE(ReadWholeFile(page.path, content));
  EXPECT_EQ(content, "page");
}

// A dead process's leftovers go, a living one's in-progress file stays unless
// it is too old to be in progress, and nothing that is not one of ReplaceFile's
// temporary files is ever touched.
TEST_F(FileOutput, StaleTemporaryFilesAreRemovedAndNothingElse) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);  // its id now names no process
  const std::string dead = std::to_string(child), alive = std::to_string(getpid());
  const struct {
    std::string name;
    bool old, removed;
  } files[] = {
      {"NamePf.htm.tmp-" + dead + "-0", false, true},
      {"Harlunesoft.p.tmp-" + dead + "-17", false, true},
      {"xys.htm.tmp-" + alive + "-3", false, false},  // being written now
      {"jieqi.htm.tmp-" + alive + "-4", true, true},  // a day old: the id was reused
      {"NamePf.htm", true, false},
      {"notes.tmp-" + dead, false, false},
      {"notes.tmp-" + dead + "-x", false, false},
      {"notes.tmp-" + dead + "-1.bak", false, false},
      {".tmp-" + dead + "-1", false, false},
      {"zero.htm.tmp-0-1", false, true},  // no process has id 0
  };
  const auto two_days_ago = fs::file_time_type::clock::now() - std::chrono::hours(48);
  for (const auto& file : files) {
    ASSERT_TRUE(ReplaceFile(PathOf(file.name.c_str()), "x"));
    if (file.old) fs::last_write_time(PathOf(file.name.c_str()), two_days_ago);
  }
  fs::create_directories(PathOf(("folder.tmp-" + dead + "-2").c_str()));
  fs::create_directories(PathOf("sub"));
  ASSERT_TRUE(ReplaceFile(PathOf(("sub/a.htm.tmp-" + dead + "-5").c_str()), "x"));

  int expected = 0;
  for (const auto& file : files) expected += file.removed ? 1 : 0;
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.Root().string()), expected);
  for (const auto& file : files) EXPECT_EQ(fs::exists(PathOf(file.name.c_str())), !file.removed) << file.name;
  EXPECT_TRUE(fs::is_directory(PathOf(("folder.tmp-" + dead + "-2").c_str())));
  EXPECT_TRUE(fs::exists(PathOf(("sub/a.htm.tmp-" + dead + "-5").c_str())));  // only the folder given
  EXPECT_EQ(RemoveStaleTemporaryFiles(PathOf("missing")), 0);
}

}  // namespace
}  // namespace tavrin
