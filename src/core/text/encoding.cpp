#include "core/text/encoding.hpp"

#include <iconv.h>

#include <cerrno>

#include "core/text/gbk_text.hpp"

namespace tavrin {
namespace {

// `growth`: the most bytes one input byte can become.
ConversionResult Convert(std::string_view input, const char* to, const char* from, std::size_t growth = 3) {
  ConversionResult result;
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    result.error_offset = 0;
    return result;
  }
  // Between GBK and UTF-8 a byte grows to at most three: GBK's one-byte 0x80
  // is "€", three bytes of UTF-8 (a GBK pair gives at most three too); +4
  // keeps room for the last one.
  std::string output(input.size() * growth + 4, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  // Stop at the first invalid or incomplete sequence (EILSEQ, EINVAL).
  if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
    result.error_offset = input.size() - in_left;
  } else {
    output.resize(output.size() - out_left);
    result.text = std::move(output);
  }
  iconv_close(converter);
  return result;
}

}  // namespace

ConversionResult Utf8ToGbk(std::string_view utf8) { return Convert(utf8, "GBK", "UTF-8"); }

ConversionResult GbkToUtf8(std::string_view gbk) { return Convert(gbk, "UTF-8", "GBK"); }

bool IsUtf8(std::string_view text) {
  // Every well-formed sequence has a UTF-32 form; iconv refuses the rest.
  return Convert(text, "UTF-32LE", "UTF-8", 4).ok();
}

std::string Utf8ToGbkReplacing(std::string_view utf8) {
  ConversionResult whole = Utf8ToGbk(utf8);
  if (whole.ok()) return std::move(whole.text);
  std::string gbk;
  for (std::size_t at = 0; at < utf8.size();) {
    // The length of the UTF-8 sequence that starts here, by its first byte.
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view sequence = utf8.substr(at, length);
    const ConversionResult one = Utf8ToGbk(sequence);
    gbk += one.ok() ? one.text : "?";
    // A whole sequence with no GBK form is one character; a broken one gives up one byte.
    bool complete = sequence.size() == length;
    for (std::size_t i = 1; complete && i < length; ++i) {
      complete = (static_cast<unsigned char>(sequence[i]) & 0xC0) == 0x80;
    }
    at += one.ok() || complete ? length : 1;
  }
  return gbk;
}

std::string GbkToUtf8Replacing(std::string_view gbk) {
  ConversionResult whole = GbkToUtf8(gbk);
  if (whole.ok()) return std::move(whole.text);
  std::string utf8;
  for (std::size_t at = 0; at < gbk.size(); at += CharLengthAt(gbk, at)) {
    const ConversionResult one = GbkToUtf8(gbk.substr(at, CharLengthAt(gbk, at)));
    utf8 += one.ok() ? one.text : "?";
  }
  return utf8;
}

}  // namespace tavrin
