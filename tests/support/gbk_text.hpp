#pragma once
// Failures a person can read. The product's text is GBK, which a terminal shows
// as noise; these assertions compare the bytes and print them as UTF-8. Whole
// texts (pages, reports, files) are compared line by line, and a failure names
// the first line that differs with both sides of it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::test {

// GBK bytes that print as UTF-8: EXPECT_EQ(Gbk(a), Gbk(b)), or a container of
// them. Compared byte for byte.
struct Gbk {
  explicit Gbk(std::string_view gbk) : bytes(gbk) {}
  std::string bytes;
  friend bool operator==(const Gbk&, const Gbk&) = default;
};
void PrintTo(const Gbk& text, std::ostream* out);
// A list of GBK texts (the lines of a chart), to compare and print the same way.
std::vector<Gbk> GbkList(const std::vector<std::string>& texts);

// The predicate formatters behind the macros below.
testing::AssertionResult SameGbkText(const char* actual_expression, const char* expected_expression,
                                     std::string_view actual, std::string_view expected);
testing::AssertionResult SameUtf8Text(const char* actual_expression, const char* expected_expression,
                                      std::string_view actual, std::string_view expected);

// A golden file of tests/data (stored in UTF-8, with the line ends the product
// writes) as the GBK bytes the product writes; a file that is missing or does
// not convert fails the test and gives "".
std::string GoldenGbk(std::string_view path_in_test_data);
// The same file as it is stored, for output that is UTF-8 (the command line).
std::string GoldenUtf8(std::string_view path_in_test_data);

// The predicate formatter behind EXPECT_GBK_GOLDEN: GBK bytes against a golden
// file of tests/data. With TAVRIN_UPDATE_GOLDENS=1 in the environment a golden
// file that differs is rewritten from the bytes instead (in UTF-8, as stored),
// and the test says which; the diff is then for a person to review.
testing::AssertionResult MatchesGoldenGbk(const char* actual_expression, const char* path_expression,
                                          std::string_view actual, std::string_view path_in_test_data);

}  // namespace tavrin::test

// Two GBK texts are the same bytes; on a difference both are printed in UTF-8,
// with the first differing line and its number.
#define EXPECT_GBK_EQ(actual, expected) EXPECT_PRED_FORMAT2(::tavrin::test::SameGbkText, actual, expected)
#define ASSERT_GBK_EQ(actual, expected) ASSERT_PRED_FORMAT2(::tavrin::test::SameGbkText, actual, expected)
// GBK bytes are those of a golden file of tests/data (see MatchesGoldenGbk).
#define EXPECT_GBK_GOLDEN(actual, path_in_test_data) \
  EXPECT_PRED_FORMAT2(::tavrin::test::MatchesGoldenGbk, actual, path_in_test_data)
// The same for UTF-8 texts (what the command line prints).
#define EXPECT_UTF8_EQ(actual, expected) EXPECT_PRED_FORMAT2(::tavrin::test::SameUtf8Text, actual, expected)
