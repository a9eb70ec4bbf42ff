#include "core/naming/name_link.hpp"

#include <utility>

#include "core/dictionary/hanzi.hpp"
#include "core/text/search.hpp"

namespace tavrin {
namespace {

constexpr std::string_view kLinkFile = "name.htm";
constexpr std::string_view kSurnamePart = "xing=";
constexpr std::string_view kGivenPart = "ming=";

void AppendEscaped(GbkText& address, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    address += '%';
    address += kHex[value >> 4];
    address += kHex[value & 0x0F];
  }
}

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// The characters behind a part's escapes: nothing unless every byte is
// escaped and the bytes are `min`–`max` Chinese characters. A bare byte is
// refused rather than taken as it stands: the page never writes one, so an
// address holding one was not made by the page.
std::optional<GbkText> EscapedName(std::string_view part, std::size_t min, std::size_t max) {
  if (part.size() % 3 != 0) return std::nullopt;
  GbkText bytes;
  for (std::size_t at = 0; at < part.size(); at += 3) {
    const int high = HexValue(part[at + 1]), low = HexValue(part[at + 2]);
    if (part[at] != '%' || high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  if (bytes.size() % 2 != 0 || bytes.size() < 2 * min || bytes.size() > 2 * max) return std::nullopt;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    if (!IsGbkHanzi(std::string_view(bytes).substr(at, 2))) return std::nullopt;
  }
  return bytes;
}

// True for "name.htm" as the whole file name of `path`, relative or after a
// local scheme. A page from elsewhere (the site, the web) cannot open names.
bool IsLinkFile(std::string_view path) {
  const std::size_t colon = path.find(':');
  if (colon != std::string_view::npos &&
      (colon != 4 || FindText(path.substr(0, colon), "file", CaseRule::IgnoreAscii) != 1)) {
    return false;
  }
  if (path.size() < kLinkFile.size()) return false;
  const std::string_view file = path.substr(path.size() - kLinkFile.size());
  if (FindText(file, kLinkFile, CaseRule::IgnoreAscii) != 1) return false;
  if (path.size() == kLinkFile.size()) return true;
  return path[path.size() - kLinkFile.size() - 1] == '/';
}

}  // namespace

GbkText NameLinkAddress(std::string_view surname, std::string_view given) {
  GbkText address = GbkText(kLinkFile) + "?" + GbkText(kSurnamePart);
  AppendEscaped(address, surname);
  address += "&" + GbkText(kGivenPart);
  AppendEscaped(address, given);
  return address;
}

std::optional<NameLink> NameLinkTarget(std::string_view address) {
  const std::size_t question = address.find('?');
  if (question == std::string_view::npos || !IsLinkFile(address.substr(0, question))) return std::nullopt;
  const std::string_view query = address.substr(question + 1);
  const std::size_t amp = query.find('&');
  if (amp == std::string_view::npos) return std::nullopt;
  std::string_view parts[2] = {query.substr(0, amp), query.substr(amp + 1)};
  // Either order; each part once, and nothing else (no third part, no fragment).
  if (parts[0].starts_with(kGivenPart)) std::swap(parts[0], parts[1]);
  if (!parts[0].starts_with(kSurnamePart) || !parts[1].starts_with(kGivenPart)) return std::nullopt;
  const std::optional<GbkText> surname = EscapedName(parts[0].substr(kSurnamePart.size()), 1, 2);
  const std::optional<GbkText> given = EscapedName(parts[1].substr(kGivenPart.size()), 1, 3);
  if (!surname || !given) return std::nullopt;
  return NameLink{*surname, *given};
}

}  // namespace tavrin
