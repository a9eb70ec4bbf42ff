#include "core/site/site_links.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/calendar/chinese_calendar.hpp"
#include "core/io/product.hpp"
#include "core/text/search.hpp"

namespace tavrin {
namespace {

// The parts of an address that decide where it leads. URLs are ASCII as the
// view hands them over, so they are read byte by byte, not as GBK text.
struct AddressParts {
  std::string scheme;     // lower case; empty when the address has none
  std::string host;       // lower case, without user name and port
  std::string port;       // as written, or the scheme's default for http and https
  std::string_view path;  // up to "?" or "#", escapes kept
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<AddressParts> SplitAddress(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  AddressParts parts;
  for (std::size_t at = 0; at < colon; ++at) {
    const auto c = static_cast<unsigned char>(address[at]);
    const bool allowed = std::isalpha(c) || (at > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!allowed) return std::nullopt;
  }
  parts.scheme = Lower(address.substr(0, colon));
  std::string_view rest = address.substr(colon + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // A browser ends the host at a backslash as at a slash.
    const std::size_t path_start = std::min(rest.find_first_of("/\\"), rest.size());
    std::string_view authority = rest.substr(0, path_start);
    rest.remove_prefix(path_start);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
      authority.remove_prefix(at + 1);
    // A bracketed IPv6 host holds colons of its own.
    const std::size_t host_end = authority.starts_with('[') ? authority.find(']') : 0;
    const std::size_t port_colon =
        host_end == std::string_view::npos ? std::string_view::npos : authority.find(':', host_end);
    parts.host = Lower(authority.substr(0, port_colon));
    if (port_colon != std::string_view::npos) parts.port = std::string(authority.substr(port_colon + 1));
  }
  if (parts.port.empty()) {
    if (parts.scheme == "http") parts.port = "80";
    if (parts.scheme == "https") parts.port = "443";
  }
  parts.path = rest;
  return parts;
}

bool IsWebScheme(std::string_view scheme) { return scheme == "http" || scheme == "https"; }

// A file's path, escapes decoded, that lies inside `directory` (which ends in
// "/"): a file name follows, and no segment climbs out with "..".
bool PathInside(std::string_view encoded_path, std::string_view directory) {
  const GbkText path = PercentDecoded(encoded_path);
  if (directory.empty() || directory.back() != '/' || path.size() <= directory.size()) return false;
  if (path.compare(0, directory.size(), directory) != 0) return false;
  if (path.find('\0') != std::string::npos) return false;
  // Byte by byte: the path is UTF-8, which the GBK rule of SplitText would
  // misread. A backslash separates too, as a browser reads it.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string_view segment = std::string_view(path).substr(start, end - start);
    if (segment == ".." || segment == ".") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

GbkText PercentDecoded(std::string_view text) {
  auto hex = [](char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
  };
  GbkText bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size() && hex(text[at + 1]) >= 0 && hex(text[at + 2]) >= 0) {
      bytes += static_cast<char>(hex(text[at + 1]) * 16 + hex(text[at + 2]));
      at += 2;
    } else {
      bytes += text[at];
    }
  }
  return bytes;
}

bool IsSolarTermLink(std::string_view address) {
  // The link file is "ok.htm" itself, not any name that ends in it ("book.htm").
  for (int at = FindText(address, "ok.htm", CaseRule::IgnoreAscii); at > 0;
       at = FindText(address, "ok.htm", CaseRule::IgnoreAscii, at + 1)) {
    if (at == 1 || address[static_cast<std::size_t>(at - 2)] == '/' ||
        address[static_cast<std::size_t>(at - 2)] == '\\')
      return true;
  }
  return false;
}

std::optional<GbkText> SolarTermLinkTarget(std::string_view address) {
  if (!IsSolarTermLink(address)) return std::nullopt;
  // The term becomes part of a path on the site: only a term's own name may,
  // or "../" and the like would lead to any other file there.
  const GbkText term = PercentDecoded(TextAfter(address, "ok.htm?jq="));
  for (int number = 1; number <= 24; ++number) {
    if (term == calendar::SolarTermName(number))
      return GbkText(SiteAddress()) + "/P20111229/jieqi/" + term + ".htm";
  }
  return std::nullopt;
}

NavigationDecision ClassifyNavigation(std::string_view address, std::string_view data_dir,
                                      std::string_view site, bool clicked) {
  const std::optional<AddressParts> parts = SplitAddress(address);
  if (!parts) return {};
  bool product_page = false;
  if (parts->scheme == "file") {
    product_page = (parts->host.empty() || parts->host == "localhost") && PathInside(parts->path, data_dir);
  } else if (parts->scheme == kBuiltInSiteScheme) {
    product_page = true;
  } else if (IsWebScheme(parts->scheme)) {
    const std::optional<AddressParts> site_parts = SplitAddress(site);
    product_page = site_parts && IsWebScheme(site_parts->scheme) && !parts->host.empty() &&
                   site_parts->scheme == parts->scheme && site_parts->host == parts->host &&
                   site_parts->port == parts->port;
    // Only an address that names a host is something a browser can open.
    const bool browsable = clicked && !parts->host.empty();
    if (!product_page) return {browsable ? Navigation::OpenInBrowser : Navigation::Refuse, {}};
  } else if (parts->scheme == "about") {
    return {Lower(address) == "about:blank" ? Navigation::Show : Navigation::Refuse, {}};
  }
  if (!product_page) return {};
  if (IsSolarTermLink(address)) {
    std::optional<GbkText> term_page = SolarTermLinkTarget(address);
    return term_page ? NavigationDecision{Navigation::Redirect, std::move(*term_page)} : NavigationDecision{};
  }
  return {Navigation::Show, {}};
}

GbkText PatronBuddhaAddress(std::string_view animal) {
  return GbkText(SiteAddress()) + "/P20111229/bmf/" + GbkText(animal) + ".htm";
}

}  // namespace tavrin
