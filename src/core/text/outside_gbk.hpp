#pragma once
// Characters GBK has no form for (an emoji, hangul), kept inside GBK text.
//
// Most of the product refuses or replaces such a character at its edge. The
// batch cannot: every item of a list is shown as the person wrote it, a
// character outside GBK included. There the GBK text carries the character as
// a four-byte mark shaped like GB18030's four-byte sequences, lead, digit,
// lead, digit (0x81–0xFE, 0x30–0x39, 0x81–0xFE, 0x30–0x39), whose value
// (((L1 - 0x81) * 10 + D2) * 126 + (L3 - 0x81)) * 10 + D4 is the code point
// itself (not GB18030's numbering: the mark never leaves the process). GBK
// conversion never writes a lead byte before a digit, so a mark cannot be
// taken for converted text; and by the character rule of gbk_text.hpp a mark
// reads as four one-byte characters, none of them a separator, markup or a
// quote, so splitting and escaping pass it through whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/encoding.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

inline constexpr std::size_t kOutsideGbkMarkBytes = 4;

// True when a mark starts at text[at]: the shape above and a code point of
// U+0080 or more that is a Unicode scalar value.
bool IsOutsideGbkMarkAt(std::string_view text, std::size_t at);
// The code point of the mark at text[at] (IsOutsideGbkMarkAt is true).
char32_t OutsideGbkCodePoint(std::string_view text, std::size_t at);
// Appends the mark of `code_point` (U+0080–U+10FFFF, not a surrogate).
void AppendOutsideGbkMark(std::string& text, char32_t code_point);

// The length of the character at text[at] when a mark counts as one
// character: 4 for a mark, otherwise CharLengthAt. (Inline: the batch reads
// every character of a million names with it.)
inline std::size_t MarkedCharLengthAt(std::string_view text, std::size_t at) {
  const bool may_be_mark = at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9';
  return may_be_mark && IsOutsideGbkMarkAt(text, at) ? kOutsideGbkMarkBytes : CharLengthAt(text, at);
}

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& text, char32_t code_point);
// The length of the well-formed UTF-8 sequence at text[at] and its code point
// in `code`; 0 when the bytes there are not one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code);

// UTF-8 as GBK, each character GBK lacks as its mark. Text that converts
// whole is returned as `to_gbk` converted it, with no copy; otherwise the
// result is built in `scratch`. Both stay valid until the next call. Nothing
// when the input is not well-formed UTF-8; `error_offset` is then the byte
// offset of the first bad byte.
std::optional<std::string_view> Utf8ToMarkedGbk(Recoder& to_gbk, std::string_view utf8, std::string& scratch,
                                                std::size_t& error_offset);
// The same for text from a widget, which is always UTF-8: a malformed byte,
// should one come, gives "?".
std::string Utf8ToMarkedGbk(std::string_view utf8);

// GBK text with marks as UTF-8: each mark as its character, each GBK
// character as its own, a byte that does not convert as "?".
std::string MarkedGbkToUtf8(std::string_view gbk);

}  // namespace tavrin
