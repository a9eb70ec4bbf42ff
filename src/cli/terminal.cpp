#include "cli/terminal.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/text/encoding.hpp"
#include "core/text/outside_gbk.hpp"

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

// The marks of control characters (U+0080–U+009F) named by their codes.
GbkText WithControlMarksNamed(std::string_view gbk) {
  GbkText named;
  for (std::size_t at = 0; at < gbk.size();) {
    const std::size_t length = MarkedCharLengthAt(gbk, at);
    const bool control = length == kOutsideGbkMarkBytes && IsControl(OutsideGbkCodePoint(gbk, at));
    named += control ? GbkText(CodeOf(OutsideGbkCodePoint(gbk, at))) : GbkText(gbk.substr(at, length));
    at += length;
  }
  return named;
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
  // Our own output is GBK, where an item of a list may carry a character
  // outside GBK as its mark (outside_gbk.hpp): such text is converted mark by
  // mark, a control character among them named as above.
  std::string marked;
  if (!utf8) marked = MarkedGbkToUtf8(WithControlMarksNamed(gbk));
  const std::string_view text = utf8 ? *utf8 : std::string_view(marked);
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && !std::ferror(stream);
}

}  // namespace

std::optional<GbkText> ArgumentToGbk(std::string_view utf8) {
  ConversionResult gbk = Utf8ToGbk(utf8);
  if (!gbk.ok()) return std::nullopt;
  return std::move(gbk.text);
}

GbkText NoGbkFormReason(std::string_view utf8, std::size_t from) {
  for (std::size_t at = from; at < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(utf8, at, code);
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
    char32_t code = 0;
    at += std::max<std::size_t>(Utf8SequenceAt(utf8, at, code), 1);
  }
  const std::size_t shown_characters = cut_long && characters > kShownCharacters ? kShownHead : characters;
  GbkText shown;
  for (std::size_t at = 0, count = 0; count < shown_characters; ++count) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(utf8, at, code);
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
