/*
 * Builds the favourable-element (喜用神) page for a birth moment. It places the moment with
 * AnalysableMoment, takes its four pillars, each pillar's elements and 纳音, the weighing from
 * AnalyseFavourable and a prose account of it. All of these fill the placeholders of
 * kFavourablePage.
 */
#include "core/calendar/favourable_page.hpp"

#include "core/calendar/birth_moment.hpp"
#include "core/calendar/lunar_names.hpp"
#include "core/calendar/pillar_lookups.hpp"
#include "core/text/numbers.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

// Counts and missing elements are listed in the order of generation.
constexpr Element kCountOrder[] = {Element::Wood, Element::Fire, Element::Earth, Element::Metal,
                                   Element::Water};

}  // namespace

GbkText FavourableAnalysisText(const Pillars& pillars, const FavourableAnalysis& analysis) {
  // The count covers eight characters, each pillar's stem and branch. A character with no element
  // is not counted.
  std::array<int, kFiveElements.size()> count{};
  for (Pillar pillar : {pillars.year, pillars.month, pillars.day, pillars.hour}) {
    for (Element element : {ElementOf(pillar.stem()), ElementOf(pillar.branch())})
      if (element != Element::Unknown) ++count[static_cast<std::size_t>(element)];
  }
  GbkText counts, missing;
  // Counts appear in kCountOrder, 木火土金水. Counts such as 2, 1, 0, 3, 2 give "2木，1火，0土，3金，2水" and
  // "五行缺土；".
  for (Element element : kCountOrder) {
    const int n = count[static_cast<std::size_t>(element)];
    // "，" goes before every entry except the first.
    counts += (counts.empty() ? "" : "，") + std::to_string(n) + GbkText(ElementName(element));
    if (n == 0) missing += ElementName(element);
  }
  const GbkText difference = RealText(analysis.difference);
  const GbkText favourable = FavourableText(analysis);
  const GbkText verdict(analysis.balance.verdict);
  GbkText text = "五行统计：" + counts + "。";
  if (!missing.empty()) text += "五行缺" + missing + "；";
  text += "日主天干为" + GbkText(ElementName(analysis.day_master)) + "；";
  text += "同类为：" + analysis.groups.same + "；异类为：" + analysis.groups.different + "。<br><br>";
  text += "〖同类得分〗：" + analysis.same.text + "；〖异类得分〗：" + analysis.different.text + "；";
  // The same difference text fills both 差值 and 综合旺衰得分.
  text += "〖差值〗：" + difference + "分；〖综合旺衰得分〗：" + difference + "分，";
  text += "「" + verdict + "」；〖八字喜用神〗：" + verdict + "，八字喜「" + favourable +
          "」，<font color=red>「" + favourable + "」就是此八字的「喜用神」</font>，起名时建议带五行属性为" +
          favourable + "的汉字。";
  return text;
}

std::optional<FavourablePage> BuildFavourablePage(const DateTime& birth) {
  const std::optional<DateTime> moment = AnalysableMoment(birth);
  // A moment AnalysableMoment cannot place gives no page.
  if (!moment) return std::nullopt;
  FavourablePage result;
  result.moment = *moment;
  FourPillars(result.moment, result.pillars);
  const Pillars& p = result.pillars;
  const std::array<Pillar, 4> pillars = {p.year, p.month, p.day, p.hour};
  for (std::size_t i = 0; i < 4; ++i) {
    result.elements[i] = PillarElements(pillars[i]);
    result.nayin[i] = GbkText(NayinOf(pillars[i]).name);
  }
  result.analysis = AnalyseFavourable(result.pillars);
  result.analysis_text = FavourableAnalysisText(result.pillars, result.analysis);

  LunarDate lunar;
  // The result is not checked. A lunar date left at its defaults gives no month or day, so the
  // cells read 未知月 and 未知日.
  SolarToLunar(result.moment, lunar);
  const DateTime& m = result.moment;
  // Each key is a placeholder in the template. The four 五行 and 纳音 entries follow the order year,
  // month, day, hour.
  const TemplateValues values = {
      {"{/公历_年}", std::to_string(m.year) + "年"},
      {"{/公历_月}", std::to_string(m.month) + "月"},
      {"{/公历_日}", std::to_string(m.day) + "日"},
      {"{/公历_时}", std::to_string(m.hour) + "时"},
      {"{/农历_年}", FormatLunar(m, "%Y年")},
      {"{/农历_月}",
       lunar.Month() ? LunarMonthText(*lunar.Month(), LunarSpelling::FavourableCell) : "未知月"},
      {"{/农历_日}", lunar.Day() ? LunarDayText(*lunar.Day(), LunarSpelling::FavourableCell) : "未知日"},
      {"{/农历_时}", GbkText(HourBranchName(m.hour)) + "时"},
      {"{/年柱}", p.year.Name()},
      {"{/月柱}", p.month.Name()},
      {"{/日柱}", p.day.Name()},
      {"{/时柱}", p.hour.Name()},
      {"{/五行1}", result.elements[0]},
      {"{/五行2}", result.elements[1]},
      {"{/五行3}", result.elements[2]},
      {"{/五行4}", result.elements[3]},
      {"{/纳音1}", result.nayin[0]},
      {"{/纳音2}", result.nayin[1]},
      {"{/纳音3}", result.nayin[2]},
      {"{/纳音4}", result.nayin[3]},
      {"{/分析内容}", result.analysis_text},
  };
  // The filled page is kept in the result together with the values that made it.
  result.page = FillPage(kFavourablePage, values);
  return result;
}

}  // namespace tavrin::calendar
