#pragma once
// Addresses on the maker's site: where a solar-term link of a page leads, the
// page of a zodiac animal's patron Buddha, and where the report view may go.
#include <optional>
#include <string_view>

#include "core/io/product.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

// The report view's rule for solar-term links: an address that names the file
// "ok.htm" (ASCII case ignored) is a solar-term link and is never shown.
bool IsSolarTermLink(std::string_view address);

// Where a solar-term link leads: the site's page of the term named after
// "ok.htm?jq=" (its percent escapes decoded: the view encodes the name in the
// page's GBK), which must be one of the 24 term names. Nothing for any other
// address, and for a link whose term is not one of them.
std::optional<GbkText> SolarTermLinkTarget(std::string_view address);

// The site's page of a zodiac animal's patron Buddha.
GbkText PatronBuddhaAddress(std::string_view animal);

// "%C1%A2" and the like turned back into their bytes; other text unchanged.
GbkText PercentDecoded(std::string_view text);

// The URL scheme under which the application serves the site's pages itself
// ("tavrin://site/..."): the built-in site address uses it.
inline constexpr std::string_view kBuiltInSiteScheme = "tavrin";

// What the report view does with an address it is asked to load.
enum class Navigation {
  Show,           // a page of the product: loaded in the view
  Redirect,       // a solar-term link: the view goes to `target` instead
  OpenInBrowser,  // another web page: the user's browser opens it
  Refuse,         // anything else: nothing happens
};
struct NavigationDecision {
  Navigation action = Navigation::Refuse;
  GbkText target;  // with Redirect only
};

// The view shows only the product's pages: files inside `data_dir` (the
// folder's path in the file system's encoding, ending in "/"), the built-in
// site, and pages of `site` when that is a web address (same scheme, host and
// port). A web address elsewhere goes to the browser, but only when the user
// clicked a link to it (`clicked`): a page must not open windows by itself.
// A solar-term link among these pages redirects to its term's page, or is
// refused when its term is not one of the 24. Everything else is refused: other
// files (a ".." or an escape of one included), data:, javascript:, about:
// other than about:blank, and the like.
// `address` is the URL as the view encodes it, its percent escapes kept.
NavigationDecision ClassifyNavigation(std::string_view address, std::string_view data_dir,
                                      std::string_view site, bool clicked);

}  // namespace tavrin
