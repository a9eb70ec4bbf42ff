#include "core/calendar/element_strength.hpp"

#include <charconv>
#include <vector>

#include "core/calendar/pillar_lookups.hpp"
#include "core/calendar/stem_branch.hpp"
#include "core/calendar/table_rows.hpp"
#include "core/text/numbers.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

using tables::RowAfter;
using tables::RowField;

// The name of a pillar's stem or branch; empty when it has none.
std::string_view StemNameOf(std::string_view pillar) {
  const std::optional<Stem> stem = StemOf(pillar);
  return stem ? StemName(*stem) : std::string_view();
}
std::string_view BranchNameOf(std::string_view pillar) {
  const std::optional<Branch> branch = BranchOf(pillar);
  return branch ? BranchName(*branch) : std::string_view();
}

// The value in column `column` of a coefficient table: the column is found by
// its name in the table's header line, the value in the row's space-separated
// list. Nothing when the row, the column or the number is missing.
std::optional<double> Coefficient(std::string_view table, std::string_view row_opening,
                                  std::string_view column) {
  const std::string_view header = TextBefore(table, "\r\n");
  const std::vector<std::string_view> names = SplitText(header, " ");
  const std::vector<std::string_view> values = SplitText(RowField(table, row_opening, "//"), " ");
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (names[i] != column) continue;
    double value = 0;
    const char* end = values[i].data() + values[i].size();
    const auto [stop, error] = std::from_chars(values[i].data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

double ElementScores::Of(Element element) const {
  return element == Element::Unknown ? 0 : values[static_cast<std::size_t>(element)];
}

void ElementScores::Add(Element element, double amount) {
  if (element != Element::Unknown) values[static_cast<std::size_t>(element)] += amount;
}

std::optional<double> StemCoefficient(std::string_view month_branch, std::string_view stem) {
  if (month_branch.size() != 2 || stem.size() != 2) return std::nullopt;
  return Coefficient(data::StemCoefficientTable(), GbkText(month_branch) + "/", stem);
}

std::optional<double> HiddenStemCoefficient(std::string_view branch, std::string_view hidden_stem,
                                            std::string_view month_branch) {
  if (branch.size() != 2 || hidden_stem.size() != 2 || month_branch.size() != 2) return std::nullopt;
  // Built by appending: GCC 12 at -O3 takes a literal prepended to a temporary
  // string for an overlapping copy (a false -Wrestrict).
  GbkText row = "/";
  row.append(branch).append(hidden_stem).append("/");
  return Coefficient(data::HiddenStemCoefficientTable(), row, GbkText(month_branch) + "月");
}

ElementScores ScoreChart(const Pillars& pillars) {
  ElementScores scores;
  const std::string_view month_branch = BranchNameOf(pillars.month);
  const std::string_view four[] = {pillars.year, pillars.month, pillars.day, pillars.hour};
  for (std::string_view pillar : four) {
    const std::string_view stem = StemNameOf(pillar);
    if (const std::optional<double> value = StemCoefficient(month_branch, stem))
      scores.Add(StemBranchElement(stem), *value);
  }
  for (std::string_view pillar : four) {
    const std::string_view branch = BranchNameOf(pillar);
    const std::string_view hidden = HiddenStems(branch);
    for (std::size_t at = 0; at + 1 < hidden.size(); at += 2) {
      const std::string_view stem = hidden.substr(at, 2);
      if (const std::optional<double> value = HiddenStemCoefficient(branch, stem, month_branch))
        scores.Add(StemBranchElement(stem), *value);
    }
  }
  for (double& value : scores.values) value = RoundHalfAway(value, 2);
  return scores;
}

GroupScore GroupScoreText(std::string_view group, const ElementScores& scores) {
  GroupScore result;
  for (std::size_t at = 0; at + 1 < group.size(); at += 2) {
    const std::string_view element = group.substr(at, 2);
    result.text += GbkText(element) + RealText(scores.Of(ElementNamed(element))) + "，";
    result.sum += scores.Of(ElementNamed(element));
  }
  result.text += "共计" + RealText(result.sum) + "分";
  return result;
}

KindGroup KindGroups(Element day_master) {
  if (day_master == Element::Unknown) return {};
  GbkText row = "|";  // appended, for the reason above
  row.append(ElementName(day_master)).append("|");
  const std::string_view rest = RowAfter(data::KindGroupTable(), row);
  return {GbkText(TextBefore(rest, "|")), GbkText(TextBefore(TextAfter(rest, "|"), "|"))};
}

std::optional<Element> ChooseFavourable(std::string_view candidates, const ElementScores& scores) {
  double bound = 1000;
  std::optional<Element> choice;
  for (Element element : {Element::Water, Element::Metal, Element::Fire, Element::Wood, Element::Earth}) {
    if (FindText(candidates, ElementName(element)) < 0 || CompareReals(scores.Of(element), bound) >= 0)
      continue;
    choice = element;
    bound = scores.Of(element);
  }
  return choice;
}

Balance JudgeBalance(double difference, const KindGroup& groups) {
  if (CompareReals(difference, 0) == 0) return {"八字平衡", groups.same + groups.different};
  if (CompareReals(difference, 0.4) > 0) return {"八字偏强", groups.different};
  if (difference > 0) return {"八字基本平衡", groups.different};
  if (CompareReals(difference, -0.4) > 0) return {"八字基本平衡", groups.same};
  return {"八字偏弱", groups.same};
}

FavourableAnalysis AnalyseFavourable(const Pillars& pillars) {
  FavourableAnalysis analysis;
  analysis.scores = ScoreChart(pillars);
  analysis.day_master = StemBranchElement(StemNameOf(pillars.day));
  analysis.groups = KindGroups(analysis.day_master);
  analysis.same = GroupScoreText(analysis.groups.same, analysis.scores);
  analysis.different = GroupScoreText(analysis.groups.different, analysis.scores);
  analysis.difference = analysis.same.sum - analysis.different.sum;
  analysis.balance = JudgeBalance(analysis.difference, analysis.groups);
  analysis.favourable = ChooseFavourable(analysis.balance.candidates, analysis.scores);
  return analysis;
}

GbkText FavourableText(const FavourableAnalysis& analysis) {
  return analysis.favourable ? GbkText(ElementName(*analysis.favourable)) : GbkText();
}

}  // namespace tavrin::calendar
