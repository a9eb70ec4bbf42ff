#pragma once
// Pages are made from templates whose places to fill are written "{/key}".
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/gbk_text.hpp"

namespace tavrin {

using PlaceholderValues = std::vector<std::pair<GbkText, GbkText>>;  // "{/key}", value

// Fills every placeholder in one pass over the template, so that no value is
// scanned again: a value that ends in a stray lead byte cannot join the "{" of
// the placeholder after it and hide it, and a value that spells a placeholder
// stays text. The pass walks the template's characters ("{" and "}" can be the
// second byte of a GBK character): a placeholder is "{/" on a character
// boundary up to the first "}" on one, and one with no value stays as it
// stands, the search going on after its "{/".
GbkText FillPlaceholders(std::string_view page_template, const PlaceholderValues& values);

}  // namespace tavrin
