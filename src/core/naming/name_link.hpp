#pragma once
// A link that opens a name's test: pages that list names (the suggestions,
// the batch) make their links with it, and the report view reads a clicked
// address back into the name with it.
#include <optional>
#include <string_view>

#include "core/text/gbk_text.hpp"

namespace tavrin {

// A name to open, as a link of the page names it.
struct NameLink {
  GbkText surname, given;
  bool operator==(const NameLink&) const = default;
};

// The relative address of a name's link: "name.htm?xing=%CD%F5&ming=%D0%A1%C3%F7",
// every byte of the two parts percent-escaped, so that the address is the same
// whatever encoding the view assumes for the page.
GbkText NameLinkAddress(std::string_view surname, std::string_view given);

// The name a link leads to: an address whose file is "name.htm" itself (ASCII
// case ignored), relative or on the local disk ("file:"), with exactly the two
// parts xing and ming, each made of escapes only, spelling one or two Chinese
// characters (xing) and one to three (ming). Nothing for any other address,
// which the view shows as it is.
std::optional<NameLink> NameLinkTarget(std::string_view address);

}  // namespace tavrin
