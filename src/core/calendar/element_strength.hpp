#pragma once
// How strong each of the five elements is in a birth chart, weighed by
// coefficients that depend on the month, and the favourable element (喜用神)
// that the balance of the chart calls for.
#include <array>
#include <optional>
#include <string_view>

#include "core/calendar/chinese_calendar.hpp"
#include "core/calendar/stem_branch.hpp"
#include "core/dictionary/element.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin::calendar {

struct ElementScores {
  std::array<double, 5> values{};  // in the order of kFiveElements: 金 木 水 火 土
  // The score of one element; 0 for Unknown.
  double Of(Element element) const;
  void Add(Element element, double amount);
};

// The strength of a heavenly stem in the month of `month_branch`, and of a stem
// hidden in `branch` in that month, from the coefficient tables (read once).
// Nothing when the table has no such cell (寅 holds 戊 but gives it no
// strength).
std::optional<double> StemCoefficient(Branch month_branch, Stem stem);
std::optional<double> HiddenStemCoefficient(Branch branch, Stem hidden_stem, Branch month_branch);

// The four stems by their coefficients, then the stems hidden in the four
// branches, each added to its element; every score rounded to two decimals.
ElementScores ScoreChart(const Pillars& pillars);

// "火1.2，木2.34，共计3.54分" for the group 火木, and the sum of its scores.
struct GroupScore {
  GbkText text;
  double sum = 0;
};
GroupScore GroupScoreText(std::string_view group, const ElementScores& scores);

// The elements that support a day master (同类) and the others (异类), in the
// order texts and sums use: 火 gives 火木 and 水金土. Empty for a text that is
// not an element.
struct KindGroup {
  GbkText same, different;
};
KindGroup KindGroups(Element day_master);

// The weakest element of `candidates` (a text of element names), visiting
// 水 金 火 木 土 so that the earlier of two equal scores wins; nothing when no
// candidate qualifies.
std::optional<Element> ChooseFavourable(std::string_view candidates, const ElementScores& scores);

// The chart's balance by d, the 同类 sum minus the 异类 sum: its verdict and
// the groups the favourable element is chosen from.
struct Balance {
  std::string_view verdict;  // 八字平衡, 八字偏强, 八字基本平衡 or 八字偏弱
  GbkText candidates;
};
Balance JudgeBalance(double difference, const KindGroup& groups);

// The whole weighing of one chart.
struct FavourableAnalysis {
  ElementScores scores;
  Element day_master = Element::Unknown;  // the element of the day pillar's stem
  KindGroup groups;
  GroupScore same, different;
  double difference = 0;
  Balance balance;
  std::optional<Element> favourable;
};
FavourableAnalysis AnalyseFavourable(const Pillars& pillars);

// The favourable element's name, empty when there is none.
GbkText FavourableText(const FavourableAnalysis& analysis);

}  // namespace tavrin::calendar
