#pragma once
// The page of proposed names: the request in one line, then one row a name,
// each name a link that the report view opens as that name's test.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/naming/name_link.hpp"
#include "core/suggest/suggest_names.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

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
