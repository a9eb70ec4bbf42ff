#include "core/naming/name_report.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/io/file_output.hpp"
#include "core/io/product.hpp"
#include "core/naming/name_score.hpp"
#include "core/naming/score_breakdown.hpp"
#include "core/text/html_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/placeholders.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// Where the templates name the source of their readings; see SourceName.
constexpr std::string_view kSourceMarker = "产品来源";

// The five values of one character slot; all empty when the slot is absent. On
// the page what was typed is text, never markup.
void AddCharacter(TemplateValues& values, const Hanzi& info, std::string_view slot, bool for_page) {
  const std::string suffix = GbkText(slot) + "}";
  auto typed = [for_page](std::string_view text) { return for_page ? HtmlText(text) : GbkText(text); };
  values.emplace_back("{/name" + suffix, typed(info.character));
  values.emplace_back("{/fanti" + suffix, typed(info.traditional));
  values.emplace_back("{/py" + suffix, typed(info.ReadingsText()));
  values.emplace_back("{/bihua" + suffix, info.character.empty() ? GbkText() : std::to_string(info.strokes));
  values.emplace_back("{/wuxing" + suffix,
                      info.character.empty() ? GbkText() : GbkText(ElementName(info.element)));
}

// Every placeholder's value for an analysed name. The page shows grid grades in
// red; the plain text shows them bare.
// The penalties below the score: the items in one paragraph, the total on its own line.
GbkText BreakdownBlock(const NameAnalysis& analysis) {
  const std::vector<GbkText> lines = ScoreBreakdownLines(analysis);
  GbkText block = "评分明细（满分100分，按各项评价扣分）：";
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) block += (i == 0 ? "" : "；") + lines[i];
  return block + "。<br>" + lines.back() + "。";
}

GbkText CautionBlock(const NameAnalysis& analysis) {
  GbkText block;
  for (const GbkText& line : ScoreCautionLines(analysis)) {
    block += "<br><span style=\"color:#a04000;\">" + line + "</span>";
  }
  return block;
}

TemplateValues NameValues(const NameAnalysis& analysis, bool with_markup) {
  TemplateValues values;
  const char* const slots[kNameSlots] = {"1", "1B", "2", "3", "4"};
  for (std::size_t slot = 0; slot < kNameSlots; ++slot)
    AddCharacter(values, analysis.characters[slot], slots[slot], with_markup);

  // 天格 comes from the surname alone, so the reports give it no hint line.
  const char* const grid_names[kGridSlots] = {"天格", "人格", "地格", "总格", "外格"};
  const std::array<int, kGridSlots> numbers = GridNumbers(analysis.grids);
  for (std::size_t grid = 0; grid < kGridSlots; ++grid) {
    const GbkText key = "{/" + GbkText(grid_names[grid]);
    const NumberReading& reading = analysis.grid_readings[grid];
    values.emplace_back(key + "}", std::to_string(numbers[grid]));
    values.emplace_back(key + "w}", GbkText(ElementName(GridElement(numbers[grid]))));
    values.emplace_back(key + "评价1}", reading.summary);
    values.emplace_back(key + "评价2}", reading.detail);
    const GbkText grade(GradeName(reading.grade));
    values.emplace_back(key + "凶吉}", with_markup ? "<font color=red>" + grade + "</font>" : grade);
    if (grid != kHeavenGrid) values.emplace_back(key + "暗示}", reading.hint);
  }

  const TalentReading& talent = analysis.talent;
  values.emplace_back("{/三才评价1}", talent.summary);
  values.emplace_back("{/三才凶吉}", GbkText(GradeName(talent.grade)));
  values.emplace_back("{/三才评价2}", talent.detail);
  values.emplace_back("{/基础运}", talent.foundation);
  values.emplace_back("{/基础运凶吉}", GbkText(GradeName(talent.foundation_grade)));
  values.emplace_back("{/成功运}", talent.success);
  values.emplace_back("{/成功运凶吉}", GbkText(GradeName(talent.success_grade)));
  values.emplace_back("{/人际关系}", analysis.relation.text);
  values.emplace_back("{/人际关系凶吉}", GbkText(GradeName(analysis.relation.grade)));
  values.emplace_back("{/性格}", analysis.personality);
  values.emplace_back("{/评分}", ScoreText(analysis.score));
  values.emplace_back("{/好不好}", NameVerdict(analysis.score));
  if (with_markup) {
    values.emplace_back("{/评分明细}", BreakdownBlock(analysis));
    values.emplace_back("{/评分提醒}", CautionBlock(analysis));
  }
  return values;
}

// The values with the source named; see SourceName. The site's address comes
// from the environment, so on the page it is text, never markup.
TemplateValues WithSource(TemplateValues values, bool for_page) {
  values.emplace_back(GbkText(kSourceMarker), for_page ? HtmlText(SourceName()) : SourceName());
  return values;
}

}  // namespace

GbkText FillNameReportPage(const NameAnalysis& analysis) {
  return FillTemplate(data::NameReportTemplate(), WithSource(NameValues(analysis, true), true));
}

GbkText FillNameTextReport(const NameAnalysis& analysis) {
  GbkText text = FillTemplate(data::NameTextTemplate(), WithSource(NameValues(analysis, false), false));
  // The readings are written for the page; in plain text their markup becomes spaces.
  for (std::string_view markup : {"<br>", "<br />", "</br>", "<p>", "</p>", "&nbsp;"}) {
    text = ReplaceAll(text, markup, " ", CaseRule::IgnoreAscii);
  }
  return text;
}

GbkText NameVerdict(double score) {
  if (CompareReals(score, 90) >= 0)
    return "你的名字取得非常棒，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。";
  if (CompareReals(score, 80) >= 0)
    return "你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！";
  if (CompareReals(score, 70) >= 0) {
    return "你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不"
           "可。";
  }
  if (CompareReals(score, 60) >= 0) {
    return "你的名字可能不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。";
  }
  return "你的名字可能不是很好。强烈建议你换个名字试试，也许人生会因此而改变的。";
}

NameReportFiles BuildNameReportFiles(const NameAnalysis& analysis, std::string_view announcement) {
  const TemplateValues values = WithSource(NameValues(analysis, true), true);
  return {FillPage(kNameReportPage, values, announcement), FillPage(kNameReportPage, values, {}),
          FillNameTextReport(analysis)};
}

WrittenFile WriteNameReportFiles(const NameReportFiles& files, const std::string& data_dir) {
  WriteFileIn(data_dir, kNamePlainPageFile, files.plain_page);
  WriteFileIn(data_dir, kNameTextFile, files.text);
  return WritePage(kNameReportPage, files.page, data_dir);
}

NameTestOutcome RunNameTest(std::string_view surname, std::string_view given, const std::string& data_dir,
                            std::string_view announcement) {
  const GbkText surname_text = RemoveBlanks(surname);
  if (surname_text.empty())
    return {NameRefusal{NameRefusal::Reason::Blank, NamePart::Surname, {}}, {}, {}, false};
  const GbkText given_text = RemoveBlanks(given);
  if (given_text.empty())
    return {NameRefusal{NameRefusal::Reason::Blank, NamePart::Given, {}}, {}, {}, false};
  const CleanedName name = CleanName(surname_text, given_text);
  if (std::optional<NameRefusal> refusal = RefuseName(name)) return {std::move(refusal), {}, {}, false};
  NameTestOutcome outcome;
  outcome.analysis = AnalyseName(name);
  const WrittenFile page =
      WriteNameReportFiles(BuildNameReportFiles(*outcome.analysis, announcement), data_dir);
  outcome.page_path = page.path;
  outcome.page_written = page.written;
  return outcome;
}

}  // namespace tavrin
