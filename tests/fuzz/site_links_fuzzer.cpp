// The view's link rules and percent-decoding: decoding undoes any percent
// encoding, never grows the text, and leaves text without "%" alone; a
// solar-term link is recognised only by the file name "ok.htm" and leads to
// one of the site's 24 term pages, never elsewhere on the site (an escaped
// "../" in the term included). The view's navigation rule shows a local file
// only inside the data folder and a web page only of the configured site, and
// opens the browser only for a clicked web link.
#include "core/calendar/chinese_calendar.hpp"
#include "core/io/product.hpp"
#include "core/site/site_links.hpp"
#include "core/text/search.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::string input(reinterpret_cast<const char*>(data), size);

  const GbkText decoded = PercentDecoded(input);
  FUZZ_CHECK(decoded.size() <= input.size());
  if (input.find('%') == std::string::npos) FUZZ_CHECK(decoded == input);
  std::string encoded;
  char escape[4];
  for (unsigned char byte : input) {
    std::snprintf(escape, sizeof escape, byte & 1 ? "%%%02X" : "%%%02x", byte);
    encoded += escape;
  }
  FUZZ_CHECK(PercentDecoded(encoded) == input);

  const std::optional<GbkText> target = SolarTermLinkTarget(input);
  const bool names_link = FindText(input, "ok.htm", CaseRule::IgnoreAscii) > 0;
  if (!names_link) FUZZ_CHECK(!target);
  // A term page is the site's page of one of the 24 terms, the whole address.
  const auto is_term_page = [](std::string_view address) {
    for (int number = 1; number <= 24; ++number) {
      if (address ==
          GbkText(SiteAddress()) + "/P20111229/jieqi/" + GbkText(calendar::SolarTermName(number)) + ".htm")
        return true;
    }
    return false;
  };
  if (target) FUZZ_CHECK(is_term_page(*target));
  FUZZ_CHECK(PatronBuddhaAddress(input).find(input) != std::string::npos);

  constexpr std::string_view kDataDir = "/home/a/Harlune/Tavrin/";
  constexpr std::string_view kSite = "https://names.example.org:8443";
  const auto starts = [](std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           FindText(text.substr(0, prefix.size()), prefix, CaseRule::IgnoreAscii) == 1;
  };
  for (const std::string& address :
       {input, "file://" + std::string(kDataDir) + input, "file://" + std::string(kDataDir) + "../" + input,
        std::string(kSite) + "/" + input}) {
    const NavigationDecision passive = ClassifyNavigation(address, kDataDir, kSite, false);
    const NavigationDecision clicked = ClassifyNavigation(address, kDataDir, kSite, true);
    // A click changes only whether a web page elsewhere opens in the browser.
    FUZZ_CHECK(passive.action == clicked.action ||
               (passive.action == Navigation::Refuse && clicked.action == Navigation::OpenInBrowser));
    FUZZ_CHECK(passive.action != Navigation::OpenInBrowser);
    if (clicked.action == Navigation::OpenInBrowser)
      FUZZ_CHECK(starts(address, "http://") || starts(address, "https://"));
    if (passive.action == Navigation::Redirect) FUZZ_CHECK(is_term_page(passive.target));
    if (passive.action != Navigation::Show) continue;
    if (starts(address, "file:")) {
      // Anything shown from the disk lies inside the data folder, however escaped.
      const GbkText path = PercentDecoded(std::string_view(address).substr(0, address.find_first_of("?#")));
      const std::size_t inside = path.find(kDataDir);
      FUZZ_CHECK(inside != std::string::npos && inside <= std::string_view("file://localhost").size());
      FUZZ_CHECK(path.find("/../") == std::string::npos && path.find('\0') == std::string::npos);
    } else if (starts(address, "http:") || starts(address, "https:")) {
      FUZZ_CHECK(starts(address, "https:") &&
                 FindText(address, "names.example.org:8443", CaseRule::IgnoreAscii) > 0);
    } else {
      FUZZ_CHECK(starts(address, "tavrin:") || (address.size() == 11 && starts(address, "about:blank")));
    }
  }
  // One level above the data folder is never inside it.
  FUZZ_CHECK(
      ClassifyNavigation("file://" + std::string(kDataDir) + "../" + input, kDataDir, kSite, true).action !=
      Navigation::Show);
  return 0;
}
