#include "core/batch/batch_archive.hpp"

#include <gtest/gtest.h>

#include "support/utf8.hpp"

namespace tavrin {
namespace {

using test::Utf8;

TEST(BatchArchive, ReadsEitherEncodingAndSaysWhenItCouldNotReadAll) {
  const std::string names = Utf8(u8"王小明 李思源\n欧阳娜娜");
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
    ArchiveEncoding encoding;
    bool lossless;
  } cases[] = {
      {"the window's own GBK", "王小明 李思源\n欧阳娜娜", names, ArchiveEncoding::Gbk, true},
      {"edited and saved as UTF-8", names, names, ArchiveEncoding::Utf8, true},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + names, names, ArchiveEncoding::Utf8, true},
      {"UTF-8 beyond GBK", Utf8(u8"王😀"), Utf8(u8"王😀"), ArchiveEncoding::Utf8, true},
      {"ASCII only", "Wang Ming", "Wang Ming", ArchiveEncoding::Gbk, true},
      {"empty", "", "", ArchiveEncoding::Gbk, true},
      // Neither encoding reads a lead byte before a space: shown with "?", never kept as read.
      {"broken GBK", "王\xB1 明", Utf8(u8"王? 明"), ArchiveEncoding::Gbk, false},
      {"text after a NUL", std::string("王\0明", 5), Utf8(u8"王"), ArchiveEncoding::Gbk, false},
  };
  for (const Case& c : cases) {
    const BatchArchive read = ReadBatchArchive(c.bytes);
    EXPECT_EQ(read.utf8, c.shown) << c.what;
    EXPECT_EQ(read.encoding, c.encoding) << c.what;
    EXPECT_EQ(read.lossless, c.lossless) << c.what;
  }
}

TEST(BatchArchive, ReadingAloneNeverRewritesAFileOfTheParents) {
  const BatchArchive own = ReadBatchArchive("王小明");
  const BatchArchive utf8 = ReadBatchArchive("\xEF\xBB\xBF" + Utf8(u8"王小明 😀"));
  const BatchArchive broken = ReadBatchArchive("王\xB1 明");
  EXPECT_TRUE(WritesArchiveBack(own, false));
  EXPECT_FALSE(WritesArchiveBack(utf8, false));
  EXPECT_FALSE(WritesArchiveBack(broken, false));
  EXPECT_TRUE(WritesArchiveBack(broken, true));

  // What is written back keeps the encoding it was read in, so a character
  // beyond GBK survives in a UTF-8 file.
  EXPECT_EQ(BatchArchiveBytes(utf8.utf8, utf8), "\xEF\xBB\xBF" + Utf8(u8"王小明 😀"));
  EXPECT_EQ(BatchArchiveBytes(Utf8(u8"李思源"), ReadBatchArchive(Utf8(u8"王"))), Utf8(u8"李思源"));
  EXPECT_EQ(BatchArchiveBytes(Utf8(u8"李思源 😀"), own), "李思源 ?");
}

}  // namespace
}  // namespace tavrin
