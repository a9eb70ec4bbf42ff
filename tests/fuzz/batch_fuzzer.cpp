// The batch: the splitter keeps every byte but its separators and never cuts a
// character, each listed item is scored (0–100) or refused naming a character
// it holds, sorting keeps the refused last, and the page holds each name as
// text only.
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
    if (name.refused.empty()) {
      FUZZ_CHECK(name.score >= 0 && name.score <= 100);
    } else {
      FUZZ_CHECK(FindText(name.item, name.refused) > 0);
    }
  }
  // The product's text, with its memo of scores by grids, is the name test's item by item.
  FUZZ_CHECK(BatchResultText(input, false).value_or("") == test::BatchResultText(names));
  test::SortByScore(names);
  FUZZ_CHECK(BatchResultText(input, true).value_or("") == test::BatchResultText(names));
  for (std::size_t i = 1; i < names.size(); ++i) {
    const test::ScoredName &before = names[i - 1], &after = names[i];
    FUZZ_CHECK(after.refused.empty() ? before.refused.empty() && before.score >= after.score : true);
  }

  // The result text is the names as text, their scores and "<br>" after every
  // sixth: taking those out leaves no markup at all.
  const GbkText text = test::BatchResultText(names);
  GbkText expected;
  for (std::size_t k = 0; k < names.size(); ++k) {
    expected += HtmlText(names[k].item) + "(";
    const GbkText rest = text.substr(expected.size());
    FUZZ_CHECK(text.compare(0, expected.size(), expected) == 0);
    const int end = FindText(rest, ") ");
    FUZZ_CHECK(end > 0);
    expected += rest.substr(0, static_cast<std::size_t>(end - 1)) + ") ";
    if ((k + 1) % 6 == 0) expected += "<br>";
  }
  FUZZ_CHECK(text == expected);
  const GbkText page = BuildBatchPage(text);
  FUZZ_CHECK(FindText(page, text) > 0);
  GbkText bare = ReplaceAll(text, "<br>", "");
  for (const char* markup : {"<", ">", "\"", "'"})
    FUZZ_CHECK(FindText(bare, markup) < 0 && bare.find(markup) == std::string::npos);
  return 0;
}
