// The batch: the splitter keeps every byte but its separators and never cuts a
// character, every item is on the page, scored (0–100), refused naming a
// character it holds, not a name or a repeat; sorting keeps the unscored
// last, and the page holds each name as text only.
#include "core/batch/batch_scoring.hpp"
#include "core/text/html_text.hpp"
#include "core/text/search.hpp"
#include "fuzz_support.hpp"
#include "support/batch_oracle.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::vector<GbkText> items = BatchItems(input);

  // The items joined are the input without its separators, and no item holds
  // a separator.
  GbkText stripped, joined;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t separator = SeparatorLengthAt(input, at);
    if (separator == 0) stripped += input.substr(at, CharLengthAt(input, at));
    at += separator == 0 ? CharLengthAt(input, at) : separator;
  }
  for (const GbkText& item : items) {
    for (std::size_t at = 0; at < item.size(); at += CharLengthAt(item, at))
      FUZZ_CHECK(SeparatorLengthAt(item, at) == 0);
    joined += item;
  }
  FUZZ_CHECK(joined == stripped);
  FUZZ_CHECK(CountBatchItems(input) == items.size());

  std::vector<test::ScoredName> names = test::ScoreBatch(items);
  for (const test::ScoredName& name : names) {
    if (name.Scored()) FUZZ_CHECK(name.score >= 0 && name.score <= 100);
    if (!name.refused.empty()) FUZZ_CHECK(FindText(name.item, name.refused) > 0);
  }
  // The product's text, with its memo of scores by grids, is the name test's
  // item by item, and every item that is not empty is on it.
  const auto product = [&](bool sorted) {
    const std::optional<BatchResult> result = BatchResultText(input, sorted);
    if (result) FUZZ_CHECK(result->items == names.size());
    return result ? result->text : GbkText();
  };
  FUZZ_CHECK(product(false) == test::BatchResultText(names));
  test::SortByScore(names);
  FUZZ_CHECK(product(true) == test::BatchResultText(names));
  for (std::size_t i = 1; i < names.size(); ++i) {
    const test::ScoredName &before = names[i - 1], &after = names[i];
    FUZZ_CHECK(after.Scored() ? before.Scored() && before.score >= after.score : true);
  }

  // The result text is the names as text, their scores, the links of the
  // scored and "<br>" after every sixth: taking those out leaves no markup.
  const GbkText text = test::BatchResultText(names);
  GbkText bare = ReplaceAll(ReplaceAll(text, "<br>", ""), "</a>", "");
  for (std::size_t at = bare.find("<a href=\""); at != std::string::npos; at = bare.find("<a href=\"")) {
    const std::size_t end = bare.find("\">", at);
    FUZZ_CHECK(end != std::string::npos);
    bare.erase(at, end + 2 - at);
  }
  const GbkText page = BuildBatchPage(text);
  FUZZ_CHECK(FindText(page, text) > 0);
  for (const char* markup : {"<", ">", "\"", "'"})
    FUZZ_CHECK(FindText(bare, markup) < 0 && bare.find(markup) == std::string::npos);
  return 0;
}
