#pragma once
// Conversion between GBK and UTF-8, for the edges of the system only (widgets,
// terminal, tools, the build). Malformed input is reported, never dropped: a
// silent loss here would change a name or a stroke count without anyone seeing.
#include <cstddef>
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
