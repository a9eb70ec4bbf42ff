#include "cli/terminal.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/text/encoding.hpp"

namespace tavrin::cli {
namespace {

int output_error = 0;  // errno of standard output's first failure

bool IsControl(unsigned code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

std::string CodeOf(unsigned code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", code);
  return text;
}

// GBK keeps every byte below 0x40 and 0x7F as a character of its own (trail
// bytes are 0x40-0x7E and 0x80-0xFE), so control characters are found byte
// by byte. `keep` names the ones that stay.
GbkText WithControlsNamed(std::string_view gbk, std::string_view keep) {
  const auto is_named = [keep](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 || byte == 0x7F) && keep.find(c) == std::string_view::npos;
  };
  std::size_t at = 0;
  while (at < gbk.size() && !is_named(gbk[at])) ++at;
  if (at == gbk.size()) return GbkText(gbk);
  GbkText shown(gbk.substr(0, at));
  for (; at < gbk.size(); ++at) {
    if (is_named(gbk[at])) {
      shown += CodeOf(static_cast<unsigned char>(gbk[at]));
    } else {
      shown += gbk[at];
    }
  }
  return shown;
}

bool Print(std::FILE* stream, std::string_view gbk) {
  // Text with no control character to name, all of our usual output, is
  // converted as it stands; one descriptor and buffer serve every call.
  GbkText named;
  if (std::any_of(gbk.begin(), gbk.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 || byte == 0x7F) && c != '\t' && c != '\n';
      })) {
    named = WithControlsNamed(gbk, "\t\n");
    gbk = named;
  }
  thread_local Recoder to_utf8("UTF-8", "GBK");
  const std::optional<std::string_view> utf8 = to_utf8.Convert(gbk);
  // Our own output is always valid GBK; should it ever not be, show the bytes
  // rather than nothing.
  const std::string_view text = utf8 ? *utf8 : gbk;
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && !std::ferror(stream);
}

// The length of the UTF-8 sequence at `at` and its code point; 0 when the
// bytes there are not a well-formed sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, unsigned& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned first = byte(at);
  std::size_t length = 0;
  unsigned minimum = 0;
  if (first < 0x80) {
    code = first;
    return 1;
  }
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, code = first & 0x1F, minimum = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, code = first & 0x0F, minimum = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, code = first & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::optional<GbkText> ArgumentToGbk(std::string_view utf8) {
  ConversionResult gbk = Utf8ToGbk(utf8);
  if (!gbk.ok()) return std::nullopt;
  return std::move(gbk.text);
}

GbkText NoGbkFormReason(std::string_view utf8, std::size_t from) {
  for (std::size_t at = from; at < utf8.size();) {
    unsigned code = 0;
    const std::size_t length = DecodeUtf8(utf8, at, code);
    if (length == 0) {
      char text[40];
      std::snprintf(text, sizeof text, "is not valid UTF-8 (byte \\x%02X)",
                    static_cast<unsigned char>(utf8[at]));
      return text;
    }
    if (length > 1 && !Utf8ToGbk(utf8.substr(at, length)).ok())
      return "holds " + CodeOf(code) + ", a character with no GBK form";
    at += length;
  }
  return "holds a character with no GBK form";
}

namespace {

GbkText Shown(std::string_view utf8, bool cut_long) {
  // A byte that is not UTF-8 counts as one character, as it is shown as one.
  std::size_t characters = 0;
  for (std::size_t at = 0; at < utf8.size(); ++characters) {
    unsigned code = 0;
    at += std::max<std::size_t>(DecodeUtf8(utf8, at, code), 1);
  }
  const std::size_t shown_characters = cut_long && characters > kShownCharacters ? kShownHead : characters;
  GbkText shown;
  for (std::size_t at = 0, count = 0; count < shown_characters; ++count) {
    unsigned code = 0;
    const std::size_t length = DecodeUtf8(utf8, at, code);
    if (length == 1 && !IsControl(code)) {  // ASCII is the same in GBK
      shown += utf8[at];
    } else if (length == 0) {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned char>(utf8[at]));
      shown += text;
    } else {
      const ConversionResult gbk = Utf8ToGbk(utf8.substr(at, length));
      shown += IsControl(code) || !gbk.ok() ? CodeOf(code) : gbk.text;
    }
    at += std::max<std::size_t>(length, 1);
  }
  if (shown_characters < characters) shown += "…(" + std::to_string(characters) + " characters)";
  return shown;
}

}  // namespace

GbkText ShownArgument(std::string_view utf8) { return Shown(utf8, true); }

GbkText ShownPath(std::string_view utf8) { return Shown(utf8, false); }

GbkText ShownText(std::string_view gbk) { return WithControlsNamed(gbk, ""); }

bool WriteOut(std::string_view gbk) {
  if (output_error != 0 || std::ferror(stdout)) return false;
  if (Print(stdout, gbk)) return true;
  output_error = errno != 0 ? errno : EIO;
  return false;
}

void PrintOut(std::string_view gbk) {
  if (!WriteOut(gbk)) return;  // FinishOut reports it
}

bool FinishOut() {
  if (output_error == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
    output_error = errno != 0 ? errno : EIO;
  }
  return output_error == 0 && !std::ferror(stdout);
}

std::string OutputFailureReason() { return std::strerror(output_error != 0 ? output_error : EIO); }

void PrintError(std::string_view gbk) { Print(stderr, gbk); }

}  // namespace tavrin::cli
