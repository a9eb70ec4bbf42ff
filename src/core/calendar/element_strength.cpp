/*
 * Weighs the five elements of a chart and picks its favourable element from three text tables: the
 * stem coefficients, the hidden-stem coefficients and the kind groups. Each table is parsed on
 * first use into a function-local static and kept for the life of the process. AnalyseFavourable
 * runs the steps in a fixed order: ScoreChart, then KindGroups for the day master, then
 * GroupScoreText for each group, then JudgeBalance on the difference of the two sums, and last
 * ChooseFavourable among the verdict's candidates. Each step reads only what the steps before it
 * produced.
 */
#include "core/calendar/element_strength.hpp"

#include <charconv>
#include <utility>
#include <vector>

#include "core/calendar/pillar_lookups.hpp"
#include "core/calendar/stem_branch.hpp"
#include "core/text/numbers.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

// A number of a coefficient row; nothing when the field is not one.
std::optional<double> ReadCoefficient(std::string_view field) {
  // from_chars rejects partial numbers because the stop pointer must reach the end, so a field
  // such as "1.2x" gives nothing rather than 1.2.
  double value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A table row's place and the text after its key; nothing for a row that has
// no place.
using PlacedRow = std::optional<std::pair<std::size_t, std::string_view>>;

// The cells of a coefficient table: a header line naming the columns, then
// rows of space-separated values up to "//", each opened by its key.
// `row_key` places a row and gives the text after its key; `column_key` places
// a column's name. A cell stays empty when its row, its column or its number is
// missing.
template <std::size_t Rows, std::size_t Columns, typename RowKey, typename ColumnKey>
std::array<std::array<std::optional<double>, Columns>, Rows> ReadCoefficients(std::string_view table,
                                                                              RowKey row_key,
                                                                              ColumnKey column_key) {
  // Every cell starts as nullopt, so a row, column or value the table never names stays empty
  // instead of reading as 0.
  std::array<std::array<std::optional<double>, Columns>, Rows> cells{};
  const std::vector<std::string_view> rows = SplitText(table, "\r\n");
  if (rows.empty()) return cells;
  // The header's names and each row's values are matched by position: the i-th value fills the
  // i-th named column.
  const std::vector<std::string_view> names = SplitText(rows[0], " ");
  // Row 0 is the header, so data rows start at 1. A row the key cannot place is skipped, and a row
  // placed twice keeps the later row's numbers.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const PlacedRow row = row_key(rows[r]);
    if (!row) continue;
    // Only the text before "//" holds values, so whatever follows it on the line is ignored.
    const std::vector<std::string_view> values = SplitText(TextBefore(row->second, "//"), " ");
    // When a row has more values than there are names, or fewer, the extra entries on either side
    // are dropped.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
      if (const std::optional<std::size_t> column = column_key(names[i]))
        cells[row->first][*column] = ReadCoefficient(values[i]);
    }
  }
  return cells;
}

template <typename Value>
std::optional<std::size_t> Place(std::optional<Value> value) {
  // Turns an optional enum into its integer value, for use as a row or column index.
  return value ? std::optional(static_cast<std::size_t>(*value)) : std::nullopt;
}

// Rows by month branch (`寅/1.14 1.14 …//`), columns by stem (甲 … 癸).
using StemCoefficients = std::array<std::array<std::optional<double>, kStemCount>, kBranchCount>;
const StemCoefficients& StemCoefficientCells() {
  // The table is read on the first call only. Later calls return the same cells.
  static const StemCoefficients cells = ReadCoefficients<kBranchCount, kStemCount>(
      data::StemCoefficientTable(),
      [](std::string_view row) -> PlacedRow {
        // The key is the text before the first "/". For "寅/1.14 …//" that is 寅, which is placed by
        // its branch value; the numbers follow the "/".
        const std::optional<std::size_t> month = Place(BranchNamed(TextBefore(row, "/")));
        if (!month) return std::nullopt;
        return std::pair(*month, TextAfter(row, "/"));
      },
      [](std::string_view name) { return Place(StemNamed(name)); });
  return cells;
}

// Rows by branch and hidden stem (`/子癸/1.0 …//`), placed at branch × 10 +
// stem; columns by month (寅月 … 丑月).
using HiddenCoefficients =
    std::array<std::array<std::optional<double>, kBranchCount>, kBranchCount * kStemCount>;
const HiddenCoefficients& HiddenCoefficientCells() {
  static const HiddenCoefficients cells = ReadCoefficients<kBranchCount * kStemCount, kBranchCount>(
      data::HiddenStemCoefficientTable(),
      [](std::string_view row) -> PlacedRow {
        // The key lies between the first and second "/". For "/子癸/1.0 …//" it is 子癸: four bytes, a
        // two-byte branch followed by a two-byte stem.
        const std::string_view key = TextBefore(TextAfter(row, "/"), "/");
        const std::optional<Branch> branch = key.size() == 4 ? BranchNamed(key.substr(0, 2)) : std::nullopt;
        const std::optional<Stem> stem = key.size() == 4 ? StemNamed(key.substr(2, 2)) : std::nullopt;
        if (!branch || !stem) return std::nullopt;
        // The row index is branch × kStemCount + stem. For example, branch index 2 and stem index
        // 4 give row 24. The values are the text after the second "/".
        return std::pair(static_cast<std::size_t>(IndexOf(*branch) * kStemCount + IndexOf(*stem)),
                         TextAfter(TextAfter(row, "/"), "/"));
      },
      [](std::string_view name) -> std::optional<std::size_t> {
        // A column name must be four bytes, a branch followed by 月 (寅月). Any other header name
        // places no column.
        if (name.size() != 4 || name.substr(2) != "月") return std::nullopt;
        return Place(BranchNamed(name.substr(0, 2)));
      });
  return cells;
}

// Rows `|火|火木|水金土|` by day master.
const std::array<KindGroup, kFiveElements.size()>& KindGroupRows() {
  // For the row "|火|火木|水金土|", the element is 火, same is 火木 and different is 水金土. A row naming no
  // element is skipped, and an element without a row keeps empty groups.
  static const std::array<KindGroup, kFiveElements.size()> rows = [] {
    std::array<KindGroup, kFiveElements.size()> read{};
    for (std::string_view row : SplitText(data::KindGroupTable(), "\r\n")) {
      const std::string_view rest = TextAfter(row, "|");
      const Element element = ElementNamed(TextBefore(rest, "|"));
      if (element == Element::Unknown) continue;
      const std::string_view groups = TextAfter(rest, "|");
      read[static_cast<std::size_t>(element)] = {GbkText(TextBefore(groups, "|")),
                                                 GbkText(TextBefore(TextAfter(groups, "|"), "|"))};
    }
    return read;
  }();
  return rows;
}

}  // namespace

double ElementScores::Of(Element element) const {
  // Unknown is not an index into values, so it reads as 0. Add likewise ignores it.
  return element == Element::Unknown ? 0 : values[static_cast<std::size_t>(element)];
}

void ElementScores::Add(Element element, double amount) {
  if (element != Element::Unknown) values[static_cast<std::size_t>(element)] += amount;
}

std::optional<double> StemCoefficient(Branch month_branch, Stem stem) {
  return StemCoefficientCells()[static_cast<std::size_t>(month_branch)][static_cast<std::size_t>(stem)];
}

std::optional<double> HiddenStemCoefficient(Branch branch, Stem hidden_stem, Branch month_branch) {
  const auto row = static_cast<std::size_t>(IndexOf(branch) * kStemCount + IndexOf(hidden_stem));
  return HiddenCoefficientCells()[row][static_cast<std::size_t>(month_branch)];
}

ElementScores ScoreChart(const Pillars& pillars) {
  // Scoring needs only the month branch, because every coefficient depends on the month.
  ElementScores scores;
  const Branch month_branch = pillars.month.branch();
  const Pillar four[] = {pillars.year, pillars.month, pillars.day, pillars.hour};
  // Each of the four stems adds its coefficient in this month to its own element. A missing cell
  // adds nothing.
  for (Pillar pillar : four) {
    if (const std::optional<double> value = StemCoefficient(month_branch, pillar.stem()))
      scores.Add(ElementOf(pillar.stem()), *value);
  }
  // Next, every stem hidden in each branch adds its hidden coefficient, also by the month.
  for (Pillar pillar : four) {
    for (Stem stem : HiddenStemsOf(pillar.branch()).All()) {
      if (const std::optional<double> value = HiddenStemCoefficient(pillar.branch(), stem, month_branch))
        scores.Add(ElementOf(stem), *value);
    }
  }
  // Rounding happens after all sums, so the group sums below add already rounded scores.
  for (double& value : scores.values) value = RoundHalfAway(value, 2);
  return scores;
}

GroupScore GroupScoreText(std::string_view group, const ElementScores& scores) {
  GroupScore result;
  // The group text is read two bytes at a time, one element name each. An odd trailing byte is
  // ignored.
  for (std::size_t at = 0; at + 1 < group.size(); at += 2) {
    const std::string_view element = group.substr(at, 2);
    result.text += GbkText(element) + RealText(scores.Of(ElementNamed(element))) + "，";
    result.sum += scores.Of(ElementNamed(element));
  }
  // An empty group yields only the 共计 part, with a sum of 0.
  result.text += "共计" + RealText(result.sum) + "分";
  return result;
}

KindGroup KindGroups(Element day_master) {
  if (day_master == Element::Unknown) return {};
  return KindGroupRows()[static_cast<std::size_t>(day_master)];
}

std::optional<Element> ChooseFavourable(std::string_view candidates, const ElementScores& scores) {
  // The bound starts at 1000, so an element scoring 1000 or more is never chosen.
  double bound = 1000;
  std::optional<Element> choice;
  for (Element element : {Element::Water, Element::Metal, Element::Fire, Element::Wood, Element::Earth}) {
    // An element qualifies only if its name occurs in candidates and it scores strictly below the
    // lowest so far. On a tie the earlier element stays. For example, with candidates 水金土 and
    // scores 水1.5, 金1.5, 土0.8, the choice goes 水, then skips 金, then ends at 土.
    if (FindText(candidates, ElementName(element)) < 0 || CompareReals(scores.Of(element), bound) >= 0)
      continue;
    choice = element;
    bound = scores.Of(element);
  }
  return choice;
}

Balance JudgeBalance(double difference, const KindGroup& groups) {
  // A difference equal to 0 by CompareReals is balanced, and both groups become candidates.
  if (CompareReals(difference, 0) == 0) return {"八字平衡", groups.same + groups.different};
  // For d above 0.4 the 同类 side is strong, so the choice is among the 异类 elements. For d = 0.3 the
  // next line applies instead: 基本平衡, still from 异类.
  if (CompareReals(difference, 0.4) > 0) return {"八字偏强", groups.different};
  if (difference > 0) return {"八字基本平衡", groups.different};
  // A negative d down to just above −0.4 is 基本平衡 from 同类. Anything lower is 偏弱, also choosing from
  // 同类.
  if (CompareReals(difference, -0.4) > 0) return {"八字基本平衡", groups.same};
  return {"八字偏弱", groups.same};
}

FavourableAnalysis AnalyseFavourable(const Pillars& pillars) {
  FavourableAnalysis analysis;
  analysis.scores = ScoreChart(pillars);
  analysis.day_master = ElementOf(pillars.day.stem());
  analysis.groups = KindGroups(analysis.day_master);
  analysis.same = GroupScoreText(analysis.groups.same, analysis.scores);
  analysis.different = GroupScoreText(analysis.groups.different, analysis.scores);
  // The difference is 同类 minus 异类, taken from the rounded group sums.
  analysis.difference = analysis.same.sum - analysis.different.sum;
  analysis.balance = JudgeBalance(analysis.difference, analysis.groups);
  analysis.favourable = ChooseFavourable(analysis.balance.candidates, analysis.scores);
  return analysis;
}

GbkText FavourableText(const FavourableAnalysis& analysis) {
  // With no favourable element the name is empty, and the page's text then shows empty brackets.
  return analysis.favourable ? GbkText(ElementName(*analysis.favourable)) : GbkText();
}

}  // namespace tavrin::calendar
