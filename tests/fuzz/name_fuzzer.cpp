// Name cleaning, the name analysis and the name page: what cleaning keeps is
// whole characters with nothing it removes, and every character of the cleaned
// name reaches the page as text in its own cell, with no placeholder left.
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_report.hpp"
#include "core/text/html_text.hpp"
#include "core/text/search.hpp"
#include "fuzz_support.hpp"

namespace tavrin {
namespace {

void CheckCleaned(std::string_view typed, const GbkText& kept, std::size_t limit) {
  const GbkText cleaned = CleanNameText(typed);
  FUZZ_CHECK(kept.size() <= limit && cleaned.compare(0, kept.size(), kept) == 0);
  FUZZ_CHECK(IsCharBoundary(cleaned, kept.size()));
  FUZZ_CHECK(kept.size() == cleaned.size() || kept.size() + CharLengthAt(cleaned, kept.size()) > limit);
  for (std::string_view character : fuzz::Characters(cleaned)) {
    if (character.size() != 1) {
      FUZZ_CHECK(character != "　");
      continue;
    }
    const char byte = character[0];
    FUZZ_CHECK(!(byte >= '0' && byte <= '9') && !(byte >= 'a' && byte <= 'z') &&
               !(byte >= 'A' && byte <= 'Z'));
    FUZZ_CHECK(std::string_view(" ?!.()[]{};:,<>|\\/-+=").find(byte) == std::string_view::npos);
  }
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::vector<std::string> fields = fuzz::Fields(data, size, 2);
  const CleanedName name = CleanName(fields[0], fields[1]);
  CheckCleaned(fields[0], name.surname, 4);
  CheckCleaned(fields[1], name.given, 6);

  const std::optional<NameAnalysis> analysis = AnalyseName(name);
  // Analysed exactly when the name rule lets it be scored, and then every
  // character has a count.
  FUZZ_CHECK(analysis.has_value() == !RefuseName(name).has_value());
  if (!analysis) return 0;
  FUZZ_CHECK(analysis->score >= 0 && analysis->score <= 100);
  for (const Hanzi& info : analysis->characters) FUZZ_CHECK(info.character.empty() || info.strokes > 0);

  const NameReportFiles files = BuildNameReportFiles(*analysis, "");
  for (const GbkText* page : {&files.page, &files.plain_page, &files.text})
    FUZZ_CHECK(FindText(*page, "{/") < 0);
  // The five name cells in order: each holds its character as page text.
  const GbkText slots[] = {name.Surname1(), name.Surname2(), name.Given1(), name.Given2(), name.Given3()};
  const std::string_view page = files.page;
  std::size_t at = 0;
  for (const GbkText& slot : slots) {
    const int cell = FindText(page, "<td class=\"fontcolor1\">", CaseRule::Exact, static_cast<int>(at) + 1);
    FUZZ_CHECK(cell > 0);
    const std::string_view rest = page.substr(static_cast<std::size_t>(cell - 1) + 23);
    FUZZ_CHECK(TextBefore(rest, "</td>") == HtmlText(slot) || (slot.empty() && FindText(rest, "</td>") == 1));
    at = static_cast<std::size_t>(cell);
  }
  return 0;
}
