#pragma once
// Every page is made from a template by one filler. A place to fill is a
// placeholder "{/key}", or a marker the template holds once (an HTML comment
// such as the announcement's, which stays invisible while it is unfilled).
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/gbk_text.hpp"

namespace tavrin {

using TemplateValues = std::vector<std::pair<GbkText, GbkText>>;  // "{/key}" or a marker, value

// Fills every place in one pass over the template, so that no value is scanned
// again: a value that ends in a stray lead byte cannot join the "{" of the
// placeholder after it and hide it, and a value that spells a placeholder
// stays text. The pass walks the template's characters ("{" and "}" can be the
// second byte of a GBK character); at each character the first key that the
// template spells from there is replaced by its value and the pass goes on
// after it. A place with no value stays as it stands.
GbkText FillTemplate(std::string_view page_template, const TemplateValues& values);

}  // namespace tavrin
