#pragma once
// Conversion between GBK and UTF-8, for the edges of the system only (widgets,
// terminal, tools, the build). Malformed input is reported, never dropped: a
// silent loss here would change a name or a stroke count without anyone seeing.
#include <iconv.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

struct ConversionResult {
  std::string text;                         // the converted bytes when ok()
  std::optional<std::size_t> error_offset;  // byte offset of the first bad input
  bool ok() const { return !error_offset.has_value(); }
};

ConversionResult Utf8ToGbk(std::string_view utf8);
ConversionResult GbkToUtf8(std::string_view gbk);

// One conversion descriptor and one output buffer kept for many conversions:
// opening a descriptor costs more than converting a character, and a fresh
// buffer for each piece of a long stream costs a page fault for every page of
// it. The buffer grows to the largest conversion asked for and is never
// cleared. A conversion stops at the first bad sequence and fails, as
// Utf8ToGbk does. Not for two threads at once.
class Recoder {
 public:
  // `growth`: the most bytes one input byte can become.
  Recoder(const char* to, const char* from, std::size_t growth = 3);
  ~Recoder();
  Recoder(const Recoder&) = delete;
  Recoder& operator=(const Recoder&) = delete;

  // The converted input, valid until the next conversion; nothing when the
  // input holds a bad or incomplete sequence (or no descriptor opened), and
  // then ErrorOffset() is the byte offset of the first bad input.
  std::optional<std::string_view> Convert(std::string_view input);
  std::size_t ErrorOffset() const { return error_offset_; }
  // The same into `output`, whose storage is reused from call to call.
  bool Convert(std::string_view input, std::string& output);

 private:
  iconv_t converter_;
  std::size_t growth_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t error_offset_ = 0;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

// For text typed by a person, where nothing can be refused: every character
// with no GBK form (and every malformed UTF-8 byte) becomes "?", the rest
// converts as it is.
std::string Utf8ToGbkReplacing(std::string_view utf8);

// For showing bytes that may come from a damaged file: every GBK character that
// does not convert becomes "?", the rest is shown.
std::string GbkToUtf8Replacing(std::string_view gbk);

}  // namespace tavrin
