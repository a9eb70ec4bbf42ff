#include "support/gbk_text.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "core/text/encoding.hpp"
#include "support/files.hpp"

namespace tavrin::test {
namespace {

// Texts up to this size are printed whole beside the first difference.
constexpr std::size_t kWholeTextLimit = 600;
// Around the first difference of a long line, this many characters each side.
constexpr std::size_t kContext = 40;

// Control characters that would hide a difference (a CR, a NUL) as escapes;
// line ends too when a single line is shown.
std::string Visible(std::string_view utf8, bool line_ends_escaped = true) {
  std::string shown;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n' && line_ends_escaped) {
      shown += "\\n";
    } else if (byte < 0x20 && c != '\t' && c != '\n') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The lines of a text, split after each "\n" (which stays with its line, so
// that a missing line end is a difference too).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The part of a UTF-8 line around byte `at`, cut at character boundaries.
std::string Around(std::string_view line, std::size_t at) {
  if (line.size() <= 2 * kContext * 3) return std::string(line);
  std::size_t begin = at, end = at;
  for (std::size_t n = 0; n < kContext && begin > 0; ++n) {
    do --begin;
    while (begin > 0 && ContinuationByte(line[begin]));
  }
  for (std::size_t n = 0; n <= kContext && end < line.size(); ++n) {  // the differing one and kContext more
    do ++end;
    while (end < line.size() && ContinuationByte(line[end]));
  }
  // Plain dots: narrow literals here are compiled to GBK, this text is UTF-8.
  return (begin > 0 ? "..." : "") + std::string(line.substr(begin, end - begin)) +
         (end < line.size() ? "..." : "");
}

// Number of characters before byte `at` of a UTF-8 line.
std::size_t Column(std::string_view line, std::size_t at) {
  return static_cast<std::size_t>(std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at),
                                                [](char c) { return !ContinuationByte(c); }));
}

template <typename ToUtf8>
testing::AssertionResult SameText(const char* actual_expression, const char* expected_expression,
                                  std::string_view actual, std::string_view expected, ToUtf8 to_utf8) {
  if (actual == expected) return testing::AssertionSuccess();
  const std::vector<std::string_view> actual_lines = Lines(actual), expected_lines = Lines(expected);
  std::size_t line = 0;
  while (line < actual_lines.size() && line < expected_lines.size() &&
         actual_lines[line] == expected_lines[line]) {
    ++line;
  }
  std::ostringstream message;
  message << actual_expression << " differs from " << expected_expression << " at line " << line + 1
          << " (of " << actual_lines.size() << " and " << expected_lines.size() << ")";
  const std::string actual_line = line < actual_lines.size() ? to_utf8(actual_lines[line]) : std::string();
  const std::string expected_line =
      line < expected_lines.size() ? to_utf8(expected_lines[line]) : std::string();
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(actual_line.begin(), actual_line.end(), expected_line.begin(), expected_line.end())
          .first -
      actual_line.begin());
  std::size_t start = at;  // the first byte of the character that differs
  while (start > 0 && start < actual_line.size() && ContinuationByte(actual_line[start])) --start;
  message << ", character " << Column(actual_line, start) + 1 << ":\n";
  message << "  actual:   "
          << (line < actual_lines.size() ? "\"" + Visible(Around(actual_line, start)) + "\""
                                         : "(the text has ended)")
          << "\n";
  message << "  expected: "
          << (line < expected_lines.size() ? "\"" + Visible(Around(expected_line, start)) + "\""
                                           : "(the text has ended)")
          << "\n";
  if (actual_line == expected_line) {
    message << "  (the lines differ in bytes that do not convert to UTF-8)\n";
  }
  if (actual.size() <= kWholeTextLimit && expected.size() <= kWholeTextLimit) {
    message << "Whole texts:\n  actual:   \"" << Visible(to_utf8(actual), false) << "\"\n  expected: \""
            << Visible(to_utf8(expected), false) << "\"";
  }
  return testing::AssertionFailure() << message.str();
}

}  // namespace

void PrintTo(const Gbk& text, std::ostream* out) {
  const ConversionResult utf8 = GbkToUtf8(text.bytes);
  *out << "\"" << Visible(utf8.ok() ? utf8.text : GbkToUtf8Replacing(text.bytes)) << "\"";
  if (!utf8.ok()) *out << " (not GBK from byte " << *utf8.error_offset << ")";
}

std::vector<Gbk> GbkList(const std::vector<std::string>& texts) {
  return std::vector<Gbk>(texts.begin(), texts.end());
}

testing::AssertionResult SameGbkText(const char* actual_expression, const char* expected_expression,
                                     std::string_view actual, std::string_view expected) {
  return SameText(actual_expression, expected_expression, actual, expected,
                  [](std::string_view gbk) { return GbkToUtf8Replacing(gbk); });
}

testing::AssertionResult SameUtf8Text(const char* actual_expression, const char* expected_expression,
                                      std::string_view actual, std::string_view expected) {
  return SameText(actual_expression, expected_expression, actual, expected,
                  [](std::string_view utf8) { return std::string(utf8); });
}

namespace {

std::filesystem::path GoldenPath(std::string_view path_in_test_data) {
  return std::filesystem::path(TAVRIN_TEST_DATA_DIR) / path_in_test_data;
}

bool UpdatingGoldens() {
  const char* update = std::getenv("TAVRIN_UPDATE_GOLDENS");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

testing::AssertionResult MatchesGoldenGbk(const char* actual_expression, const char* /*path_expression*/,
                                          std::string_view actual, std::string_view path_in_test_data) {
  if (!UpdatingGoldens()) {
    const std::string golden_expression = std::string("tests/data/").append(path_in_test_data);
    return SameGbkText(actual_expression, golden_expression.c_str(), actual, GoldenGbk(path_in_test_data));
  }
  const ConversionResult utf8 = GbkToUtf8(actual);
  if (!utf8.ok()) {
    return testing::AssertionFailure() << actual_expression << " is not GBK from byte " << *utf8.error_offset
                                       << ", so tests/data/" << path_in_test_data << " is left as it is";
  }
  const std::filesystem::path path = GoldenPath(path_in_test_data);
  if (ReadFile(path) == utf8.text) return testing::AssertionSuccess();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << utf8.text;
  file.close();
  if (!file) return testing::AssertionFailure() << "cannot write the golden file " << path;
  std::cout << "[ UPDATED  ] tests/data/" << path_in_test_data << " (review the diff)\n";
  return testing::AssertionSuccess();
}

std::string GoldenUtf8(std::string_view path_in_test_data) {
  const std::filesystem::path path = GoldenPath(path_in_test_data);
  const std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) ADD_FAILURE() << "cannot read the golden file " << path;
  return bytes.value_or("");
}

std::string GoldenGbk(std::string_view path_in_test_data) {
  const ConversionResult gbk = Utf8ToGbk(GoldenUtf8(path_in_test_data));
  if (!gbk.ok()) {
    ADD_FAILURE() << "tests/data/" << path_in_test_data << " is not UTF-8 with a GBK form at byte "
                  << *gbk.error_offset;
    return "";
  }
  return gbk.text;
}

}  // namespace tavrin::test
