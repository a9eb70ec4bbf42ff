#include "core/text/encoding.hpp"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "core/text/gbk_text.hpp"

namespace tavrin {
namespace {

// `growth`: the most bytes one input byte can become.
ConversionResult Convert(std::string_view input, const char* to, const char* from, std::size_t growth = 3) {
  ConversionResult result;
  Recoder recoder(to, from, growth);
  if (const std::optional<std::string_view> converted = recoder.Convert(input)) {
    result.text.assign(*converted);
  } else {
    result.error_offset = recoder.ErrorOffset();
  }
  return result;
}

}  // namespace

Recoder::Recoder(const char* to, const char* from, std::size_t growth)
    : converter_(iconv_open(to, from)), growth_(growth) {}

Recoder::~Recoder() {
  if (converter_ != reinterpret_cast<iconv_t>(-1)) iconv_close(converter_);
}

std::optional<std::string_view> Recoder::Convert(std::string_view input) {
  error_offset_ = 0;
  if (converter_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // Between GBK and UTF-8 a byte grows to at most three: GBK's one-byte 0x80
  // is "€", three bytes of UTF-8 (a GBK pair gives at most three too); +4
  // keeps room for the last one. The buffer is written, never cleared first:
  // only the pages the conversion writes are ever touched.
  const std::size_t needed = input.size() * growth_ + 4;
  if (needed > capacity_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(needed);
    capacity_ = needed;
  }
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char* out = buffer_.get();
  std::size_t out_left = capacity_;
  // Stop at the first invalid or incomplete sequence (EILSEQ, EINVAL).
  if (iconv(converter_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
    error_offset_ = input.size() - in_left;
    return std::nullopt;
  }
  return std::string_view(buffer_.get(), capacity_ - out_left);
}

bool Recoder::Convert(std::string_view input, std::string& output) {
  const std::optional<std::string_view> converted = Convert(input);
  if (converted) output.assign(*converted);
  return converted.has_value();
}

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
