#include "core/text/outside_gbk.hpp"

#include <gtest/gtest.h>

#include "core/text/gbk_text.hpp"
#include "support/utf8.hpp"

namespace tavrin {
namespace {

// A character GBK lacks survives the trip into GBK text and back, as one
// character of four bytes, and GBK characters around it are untouched.
TEST(OutsideGbk, MarksRoundTripAndCountAsOneCharacter) {
  const char8_t* const texts[] = {u8"王😀明",  u8"한",     u8"a\u0085b", u8"\U0010FFFD",
                                  u8"\u0080", u8"王小明", u8""};
  for (const char8_t* text : texts) {
    const std::string utf8 = test::Utf8(text);
    const std::string gbk = Utf8ToMarkedGbk(utf8);
    EXPECT_EQ(MarkedGbkToUtf8(gbk), utf8);
  }
  const std::string marked = Utf8ToMarkedGbk(test::Utf8(u8"王😀明"));
  ASSERT_EQ(marked.size(), 8u);
  EXPECT_EQ(marked.substr(0, 2), "王");
  EXPECT_EQ(marked.substr(6), "明");
  EXPECT_EQ(MarkedCharLengthAt(marked, 2), kOutsideGbkMarkBytes);
  EXPECT_EQ(OutsideGbkCodePoint(marked, 2), U'\U0001F600');
  EXPECT_EQ(MarkedCharLengthAt(marked, 0), 2u);
  // Text that converts whole is GBK as before.
  EXPECT_EQ(Utf8ToMarkedGbk(test::Utf8(u8"王小明 a")), "王小明 a");
  // A malformed byte from a widget shows as "?"; from a stream it is refused, at its place.
  EXPECT_EQ(Utf8ToMarkedGbk(test::Utf8(u8"王") + "\xFF" + test::Utf8(u8"😀")), "王?" + marked.substr(2, 4));
  Recoder to_gbk("GBK", "UTF-8");
  std::string scratch;
  std::size_t bad = 0;
  EXPECT_FALSE(Utf8ToMarkedGbk(to_gbk, test::Utf8(u8"😀王") + "\xC3", scratch, bad).has_value());
  EXPECT_EQ(bad, 7u);
}

// Only the mark's shape with a code point above ASCII reads as a mark: GBK
// pairs, a lead byte before one digit, and out-of-range values do not.
TEST(OutsideGbk, OnlyWellFormedMarksAreRead) {
  EXPECT_FALSE(IsOutsideGbkMarkAt("王明", 0));
  EXPECT_FALSE(
      IsOutsideGbkMarkAt("\x81"
                         "0\x81",
                         0));  // too short
  EXPECT_FALSE(
      IsOutsideGbkMarkAt("\x81"
                         "0\x81"
                         "0",
                         0));  // U+0000
  EXPECT_FALSE(
      IsOutsideGbkMarkAt("\xFE"
                         "9\xFE"
                         "9",
                         0));  // beyond U+10FFFF
  std::string surrogate;
  AppendOutsideGbkMark(surrogate, 0xD800);
  EXPECT_FALSE(IsOutsideGbkMarkAt(surrogate, 0));
  std::string last;
  AppendOutsideGbkMark(last, 0x10FFFF);
  EXPECT_TRUE(IsOutsideGbkMarkAt(last, 0));
  EXPECT_EQ(OutsideGbkCodePoint(last, 0), 0x10FFFFu);
}

}  // namespace
}  // namespace tavrin
