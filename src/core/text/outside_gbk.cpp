#include "core/text/outside_gbk.hpp"

#include "core/text/gbk_text.hpp"

namespace tavrin {
namespace {

bool IsDigitByte(char byte) { return byte >= '0' && byte <= '9'; }

char32_t MarkValue(std::string_view text, std::size_t at) {
  const auto lead = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]) - 0x81);
  };
  const auto digit = [&](std::size_t i) { return static_cast<char32_t>(text[at + i] - '0'); };
  return ((lead(0) * 10 + digit(1)) * 126 + lead(2)) * 10 + digit(3);
}

bool IsScalarValue(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

bool IsOutsideGbkMarkAt(std::string_view text, std::size_t at) {
  if (at + kOutsideGbkMarkBytes > text.size() || !IsLeadByte(text[at]) || !IsDigitByte(text[at + 1]) ||
      !IsLeadByte(text[at + 2]) || !IsDigitByte(text[at + 3])) {
    return false;
  }
  const char32_t code = MarkValue(text, at);
  return code >= 0x80 && IsScalarValue(code);
}

char32_t OutsideGbkCodePoint(std::string_view text, std::size_t at) { return MarkValue(text, at); }

void AppendOutsideGbkMark(std::string& text, char32_t code_point) {
  text += static_cast<char>(0x81 + code_point / 12600);
  text += static_cast<char>('0' + code_point / 1260 % 10);
  text += static_cast<char>(0x81 + code_point / 10 % 126);
  text += static_cast<char>('0' + code_point % 10);
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | code >> 18);
    text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned first = byte(at);
  std::size_t length = 0;
  char32_t minimum = 0;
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
  return code >= minimum && IsScalarValue(code) ? length : 0;
}

std::optional<std::string_view> Utf8ToMarkedGbk(Recoder& to_gbk, std::string_view utf8, std::string& scratch,
                                                std::size_t& error_offset) {
  if (const std::optional<std::string_view> whole = to_gbk.Convert(utf8)) return whole;
  // The conversion stops at the first character it cannot take: the text up
  // to it converts (again) as it is, the character becomes its mark, and the
  // rest is tried the same way.
  scratch.clear();
  std::size_t done = 0;
  for (;;) {
    const std::string_view rest = utf8.substr(done);
    if (const std::optional<std::string_view> converted = to_gbk.Convert(rest)) {
      scratch += *converted;
      return scratch;
    }
    const std::size_t bad = done + to_gbk.ErrorOffset();
    scratch += *to_gbk.Convert(utf8.substr(done, bad - done));
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(utf8, bad, code);
    if (length == 0 || code < 0x80) {
      error_offset = bad;
      return std::nullopt;
    }
    AppendOutsideGbkMark(scratch, code);
    done = bad + length;
  }
}

std::string Utf8ToMarkedGbk(std::string_view utf8) {
  Recoder to_gbk("GBK", "UTF-8");
  std::string scratch, gbk;
  for (std::size_t done = 0;;) {
    std::size_t bad = 0, unused = 0;
    if (const std::optional<std::string_view> converted =
            Utf8ToMarkedGbk(to_gbk, utf8.substr(done), scratch, bad)) {
      return gbk += *converted;
    }
    // Up to the malformed byte again, then "?" in its place.
    gbk += *Utf8ToMarkedGbk(to_gbk, utf8.substr(done, bad), scratch, unused);
    gbk += '?';
    done += bad + 1;
  }
}

std::string MarkedGbkToUtf8(std::string_view gbk) {
  std::string utf8;
  std::size_t run = 0;  // where the GBK text since the last mark starts
  const auto flush = [&](std::size_t end) {
    if (end > run) utf8 += GbkToUtf8Replacing(gbk.substr(run, end - run));
  };
  for (std::size_t at = 0; at < gbk.size();) {
    if (IsOutsideGbkMarkAt(gbk, at)) {
      flush(at);
      AppendUtf8(utf8, OutsideGbkCodePoint(gbk, at));
      run = at += kOutsideGbkMarkBytes;
    } else {
      at += CharLengthAt(gbk, at);
    }
  }
  flush(gbk.size());
  return utf8;
}

}  // namespace tavrin
