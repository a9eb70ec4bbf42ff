#pragma once
// The page of proposed names: the request in one line, then one row a name,
// each name a link that the report view opens as that name's test.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/suggest/suggest_names.hpp"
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

// The whole page for a request and the names it got (best first).
GbkText BuildSuggestPage(const SuggestRequest& request, const std::vector<Suggestion>& suggestions);

// A run as the suggestion window starts it: the names for `request`, their page
// written into `data_dir` under data_files::kSuggestPage. A refused request
// writes nothing.
struct SuggestRun {
  std::optional<SuggestRefusal> refusal;
  std::size_t names = 0;
  std::string page_path;  // the file system's path (UTF-8); empty when refused
  bool written = false;   // false when the page could not be written
};
SuggestRun RunSuggestions(const SuggestRequest& request, const std::string& data_dir);

}  // namespace tavrin
