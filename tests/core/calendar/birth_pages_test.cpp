// The birth pages: the four-pillar chart, the favourable-element page and the
// solar-term page, at their edges, and every page of the table whole against
// its reviewed copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/calendar/birth_moment.hpp"
#include "core/calendar/birth_pages.hpp"
#include "core/calendar/favourable_page.hpp"
#include "core/calendar/four_pillar_chart.hpp"
#include "core/calendar/pillars_named.hpp"
#include "core/calendar/solar_term_page.hpp"
#include "core/io/file_output.hpp"
#include "core/text/search.hpp"
#include "support/gbk_text.hpp"
#include "support/temp_folder_test.hpp"
#include "support/utf8.hpp"

namespace tavrin::calendar {
namespace {

std::vector<GbkText> ChartLines(const DateTime& birth) {
  const std::optional<FourPillarChart> chart = BuildFourPillarChart(birth, "");
  return chart ? chart->lines : std::vector<GbkText>{};
}

// Births on lunar dates, given by their solar dates as a printed almanac has
// them: 2010's 三月 begins on 14 April, its 十一月 on 6 December, and 2017's
// 闰六月 ends on 21 August.
constexpr DateTime k2010ThirdMonthTenth{2010, 4, 23, 0}, k2010ThirdMonthTwentieth{2010, 5, 3, 0},
    k2010EleventhMonthFirst{2010, 12, 6, 0}, k2017LeapSixthMonthThirtieth{2017, 8, 21, 0};

DateTime AtHour(DateTime date, int hour) {
  date.hour = hour;
  return date;
}

int Count(std::string_view text, std::string_view pattern) {
  int count = 0;
  for (int at = FindText(text, pattern); at > 0; at = FindText(text, pattern, CaseRule::Exact, at + 1))
    ++count;
  return count;
}

TEST(FourPillarChart, AfterLichunBeforeTheLunarNewYear) {
  // 立春 2010 is on 4 February, the lunar new year on the 14th: the 10th already
  // has the 庚寅 year and its tiger, while the lunar month is still 腊月.
  EXPECT_EQ(
      test::GbkList(ChartLines({2010, 2, 10, 12})),
      test::GbkList({"公历：2010年2月10日12时(星期三)", "农历：庚寅年腊月廿七日午时",
                     "春节：2月14日 / 立春：2月4日6时", "天运五行：木 / 庚寅辛卯松柏木",
                     "纳音：松柏木 城头土 松柏木 沙中金", "八字：庚寅 戊寅 辛卯 甲午",
                     "五行：金木 土木 金木 木火 (五行缺水)", "生肖：虎 / 本命佛：虚空藏菩萨 / 喜用神：土"}));
  // An hour before 立春 (06:47) the old year still holds; the hour after, the new.
  const std::vector<GbkText> before = ChartLines({2010, 2, 4, 6}), after = ChartLines({2010, 2, 4, 7});
  EXPECT_GBK_EQ(before.at(1), "农历：己丑年腊月廿一日卯时");
  EXPECT_GBK_EQ(before.at(7).substr(0, 10), "生肖：牛 /");
  EXPECT_GBK_EQ(after.at(1), "农历：庚寅年腊月廿一日辰时");
  EXPECT_GBK_EQ(after.at(7).substr(0, 10), "生肖：虎 /");
}

TEST(FourPillarChart, DaysTenAndTwentyAndHourZero) {
  EXPECT_GBK_EQ(ChartLines(k2010ThirdMonthTenth).at(1), "农历：庚寅年三月初十日子时");
  EXPECT_GBK_EQ(ChartLines(k2010ThirdMonthTwentieth).at(1), "农历：庚寅年三月二十日子时");
  EXPECT_GBK_EQ(ChartLines({1990, 7, 2, 0}).at(0), "公历：1990年7月2日0时(星期一)");
  EXPECT_GBK_EQ(ChartLines({1990, 7, 2, 23}).at(1), "农历：庚午年闰五月初十日子时");
}

TEST(FourPillarChart, MissingElementsOnlyWhenSomeAreMissing) {
  EXPECT_GBK_EQ(ChartLines({2000, 4, 10, 0}).at(6), "五行：金土 金土 土土 水水 (五行缺木火)");
  EXPECT_GBK_EQ(ChartLines({2000, 1, 2, 12}).at(6), "五行：土木 火水 土土 金火");
}

TEST(FourPillarChart, PageBreaksEveryLineTwiceAndCarriesTheAnnouncement) {
  const std::optional<FourPillarChart> chart = BuildFourPillarChart({2010, 2, 10, 12}, "");
  ASSERT_TRUE(chart);
  GbkText body = "<p>";
  for (const GbkText& line : chart->lines) body += line + "<br><br>";
  EXPECT_GE(FindText(chart->page, body + "</p>"), 1);
  EXPECT_GE(FindText(chart->page, "<!-公告内容-!>"), 1);
  EXPECT_EQ(FindText(chart->page, "【强烈推荐】"), -1);

  // The announcement is the network's text: its markup shows as text.
  const std::optional<FourPillarChart> announced = BuildFourPillarChart({2010, 2, 10, 12}, "新版<i>发布</i>");
  ASSERT_TRUE(announced);
  EXPECT_GBK_EQ(announced->page, ReplaceAll(chart->page, "<!-公告内容-!>",
                                            "<p><font color=red>【强烈推荐】</font><font "
                                            "color=red><b>新版&lt;i&gt;发布&lt;/i&gt;</b></font><p>"));
}

TEST(FavourableAnalysisText, TextOfAWholeChart) {
  const Pillars pillars = test::PillarsNamed("庚寅", "戊寅", "辛卯", "甲午");
  const FavourableAnalysis analysis = AnalyseFavourable(pillars);
  EXPECT_EQ(analysis.day_master, Element::Metal);
  EXPECT_EQ(analysis.favourable, Element::Earth);
  EXPECT_GBK_EQ(
      FavourableAnalysisText(pillars, analysis),
      "五行统计：4木，1火，1土，2金，0水。五行缺水；日主天干为金；同类为：金土；异类为：火木水。<br><br>"
      "〖同类得分〗：金2，土1.06，共计3.06分；〖异类得分〗：火1.92，木3.88，水0，共计5.8分；"
      "〖差值〗：-2.74分；〖综合旺衰得分〗：-2.74分，「八字偏弱」；〖八字喜用神〗：八字偏弱，八字喜「土」，"
      "<font color=red>「土」就是此八字的「喜用神」</font>，起名时建议带五行属性为土的汉字。");
}

TEST(FavourableAnalysisText, MissingElementsOnlyWhenSomeAreMissing) {
  // All five present: no "五行缺" at all.
  const Pillars all = test::PillarsNamed("己卯", "丙子", "己未", "庚午");
  EXPECT_EQ(FindText(FavourableAnalysisText(all, AnalyseFavourable(all)), "五行缺"), -1);
  // Neither 木 nor 火: listed in the order 木 火 土 金 水.
  const Pillars cold = test::PillarsNamed("庚辰", "庚辰", "戊戌", "壬子");
  const GbkText text = FavourableAnalysisText(cold, AnalyseFavourable(cold));
  EXPECT_EQ(text.rfind("五行统计：0木，0火，4土，2金，2水。五行缺木火；日主天干为土；", 0), 0u) << text;
}

TEST(FavourableAnalysisText, DifferenceIsWrittenAsTheSumsShowIt) {
  // 3.54 − 4.1 is −0.5599999999999996 in binary; the page shows −0.56, twice.
  FavourableAnalysis analysis;
  analysis.difference = 3.54 - 4.1;
  const GbkText text = FavourableAnalysisText(test::PillarsNamed("庚寅", "戊寅", "辛卯", "甲午"), analysis);
  EXPECT_GE(FindText(text, "〖差值〗：-0.56分；〖综合旺衰得分〗：-0.56分，"), 1) << text;
}

TEST(FavourablePage, LunarCellsNameDaysAndMonthsTheirOwnWay) {
  struct Case {
    DateTime birth;
    const char* cells;  // month, day and hour cells in a row
  } cases[] = {
      {k2010ThirdMonthTenth,
       "三月</td>\r\n  <td bgcolor=\"#FFFFFF\">十日</td>\r\n"
       "  <td bgcolor=\"#FFFFFF\">子时"},
      {AtHour(k2010ThirdMonthTwentieth, 23),
       "三月</td>\r\n  <td bgcolor=\"#FFFFFF\">廿日</td>\r\n"
       "  <td bgcolor=\"#FFFFFF\">子时"},
      {AtHour(k2010EleventhMonthFirst, 1),
       "十一月</td>\r\n  <td bgcolor=\"#FFFFFF\">初一日</td>\r\n"
       "  <td bgcolor=\"#FFFFFF\">丑时"},
      {AtHour(k2017LeapSixthMonthThirtieth, 12),
       "闰六月</td>\r\n  <td bgcolor=\"#FFFFFF\">三十日</td>\r\n"
       "  <td bgcolor=\"#FFFFFF\">午时"},
  };
  for (const Case& c : cases) {
    const std::optional<FavourablePage> page = BuildFavourablePage(c.birth);
    ASSERT_TRUE(page);
    EXPECT_GE(FindText(page->page, c.cells), 1) << DateTimeText(c.birth);
  }
  const std::optional<FavourablePage> midnight = BuildFavourablePage({1990, 7, 2, 0});
  ASSERT_TRUE(midnight);
  EXPECT_GE(FindText(midnight->page, ">0时</td>"), 1);
}

TEST(FavourablePage, SameFavourableElementAsTheChart) {
  for (const DateTime birth : {DateTime{2010, 2, 10, 12}, DateTime{1990, 7, 2, 0}, DateTime{2000, 4, 10, 0},
                               DateTime{1930, 1, 1, 0}, DateTime{2030, 12, 31, 23}}) {
    const std::optional<FavourablePage> page = BuildFavourablePage(birth);
    ASSERT_TRUE(page);
    EXPECT_EQ(FavourableText(page->analysis), BuildFourPillarChart(birth, "")->favourable);
    EXPECT_TRUE(page->page.ends_with(
        "的汉字。</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n"));  // the analysis is the last cell
  }
}

TEST(SolarTermPage, TheStarStandsBesideTheNearestTermOnItsSide) {
  const GbkText star = "<font color=red>★</font>";
  struct Case {
    DateTime birth;
    const char* marked;
  } cases[] = {
      // 06:00 is 47 minutes before 立春: 0 hours, counted as after it.
      {{2010, 2, 4, 6}, "<a href='ok.htm?jq=立春'>立春</a>(2月4日6时)<font color=red>★</font></td>"},
      {{2010, 2, 3, 12},
       "<td bgcolor='#FFFFF4' width='25%'><font color=red>★</font><a href='ok.htm?jq=立春'>"},
      {{2010, 1, 1, 0},
       "<td bgcolor='#FFFFF4' width='25%'><font color=red>★</font><a href='ok.htm?jq=小寒'>"},
      {{2010, 12, 31, 23}, "<a href='ok.htm?jq=冬至'>冬至</a>(12月22日7时)<font color=red>★</font></td>"},
  };
  for (const Case& c : cases) {
    const std::optional<SolarTermPage> page = BuildSolarTermPage(c.birth);
    ASSERT_TRUE(page);
    EXPECT_GE(FindText(page->page, c.marked), 1) << DateTimeText(c.birth);
    EXPECT_EQ(Count(page->page, "★"), 2) << DateTimeText(c.birth);  // the table's and the birthday line's
    EXPECT_EQ(std::count_if(page->terms.begin(), page->terms.end(), [](const auto& t) { return t.star; }), 1);
  }
}

// Distances are counted in whole hours, cut toward zero, so a birth can stand
// as far from the term before it as from the term after: the later one takes
// the star, before its name. 惊蛰 2010 begins on 6 March at 00:46:20 and 春分
// on 21 March at 01:32:12.
TEST(SolarTermPage, ATieGoesToTheLaterTerm) {
  struct Case {
    DateTime birth;
    const char* starred;
    bool star_after_date;
    const char* marked;
  } cases[] = {
      // 179.2 hours after 惊蛰, 181.5 before 春分.
      {{2010, 3, 13, 12},
       "惊蛰",
       true,
       "<a href='ok.htm?jq=惊蛰'>惊蛰</a>(3月6日0时)<font color=red>★</font></td>"},
      // 180.2 after, 180.5 before: 180 hours each way.
      {{2010, 3, 13, 13},
       "春分",
       false,
       "<td bgcolor='#FFFFF4' width='25%'><font color=red>★</font><a href='ok.htm?jq=春分'>"},
      // 181.2 after, 179.5 before.
      {{2010, 3, 13, 14},
       "春分",
       false,
       "<td bgcolor='#FFFFF4' width='25%'><font color=red>★</font><a href='ok.htm?jq=春分'>"},
  };
  for (const Case& c : cases) {
    const std::optional<SolarTermPage> page = BuildSolarTermPage(c.birth);
    ASSERT_TRUE(page);
    std::vector<GbkText> starred;
    for (const SolarTermEntry& term : page->terms) {
      if (term.star) starred.push_back(term.name);
    }
    EXPECT_EQ(test::GbkList(starred), test::GbkList({c.starred})) << DateTimeText(c.birth);
    EXPECT_EQ(page->star_after_date, c.star_after_date) << DateTimeText(c.birth);
    EXPECT_GE(FindText(page->page, c.marked), 1) << DateTimeText(c.birth);
    EXPECT_EQ(Count(page->page, "★"), 2) << DateTimeText(c.birth);
  }
}

TEST(SolarTermPage, TermsInPageOrderAndTheBirthdayLine) {
  const std::optional<SolarTermPage> page = BuildSolarTermPage({2010, 2, 10, 0});
  ASSERT_TRUE(page);
  ASSERT_EQ(page->terms.size(), 24u);
  for (std::size_t p = 0; p < 24; ++p) {
    const int number = p < 2 ? static_cast<int>(p) + 23 : static_cast<int>(p) - 1;
    EXPECT_EQ(page->terms[p].name, SolarTermName(number));
    EXPECT_EQ(page->terms[p].moment, SolarTermMoment(2010, number));
  }
  EXPECT_EQ(TermMomentText(page->terms[0].moment), "1月5日19时");
  EXPECT_EQ(TermMomentText({2010, 3, 6, 0, 46, 20}), "3月6日0时");
  EXPECT_GE(FindText(page->page, "<b>2010年“二十四节气”到来具体时刻表</b>"), 1);
  EXPECT_GE(FindText(page->page, "</table>\r\n<br>" + GbkText("<font color=red>★</font>") +
                                     "<font color=red>：生日2010年2月10日所处位置</font>\r\n<p>"),
            1);
  EXPECT_EQ(Count(page->page, "<tr><td"), 6);
}

TEST(BirthPages, RefuseAMomentTheCalendarCannotPlace) {
  for (const DateTime birth : {InvalidMoment, DateTime{2031, 1, 10, 0}, DateTime{1929, 12, 31, 23}}) {
    for (const BirthPage& page : BirthPages()) EXPECT_FALSE(page.make(birth, "公告")) << page.command;
  }
}

// The window makes a button and the command line a command of each entry, so
// they must tell the pages apart.
TEST(BirthPages, EachEntryHasItsOwnFileButtonAndCommand) {
  std::set<std::string_view> files, buttons, commands;
  for (const BirthPage& page : BirthPages()) {
    EXPECT_TRUE(files.insert(page.page.file).second) << page.page.file;
    EXPECT_TRUE(buttons.insert(page.button_name).second) << page.button_name;
    EXPECT_TRUE(commands.insert(page.command).second) << page.command;
    EXPECT_FALSE(page.button_text.empty() || page.status.empty() || page.summary.empty()) << page.command;
    EXPECT_TRUE(page.details.ends_with("\n")) << page.command;
    EXPECT_NE(page.details.find("Example:\n  tavrin-cli " + std::string(page.command) + " "),
              std::string::npos)
        << page.command;
  }
}

// Pages reviewed by eye in a browser; any change to them must be looked at again.
// tests/data/birth_pages holds them in UTF-8.
class GoldenPages : public testing::TestWithParam<std::pair<DateTime, const char*>> {
 protected:
  static std::string Golden(const std::string& kind, const char* moment) {
    return "birth_pages/" + kind + "-" + moment + ".htm";
  }
};

// Every page of the table has its copies, named for its command and the birth.
TEST_P(GoldenPages, EqualTheReviewedCopies) {
  const auto& [birth, name] = GetParam();
  for (const BirthPage& page : BirthPages()) {
    const std::optional<BirthPageMade> made = page.make(birth, "");
    ASSERT_TRUE(made.has_value()) << page.command;
    EXPECT_GBK_GOLDEN(made->page, Golden(std::string(page.command), name)) << page.command << "-" << name;
  }
}

// Each case is named for its birth ("Born2010_02_10_12"), not for its bytes.
INSTANTIATE_TEST_SUITE_P(TwoBirths, GoldenPages,
                         testing::Values(std::make_pair(DateTime{2010, 2, 10, 12}, "2010-02-10-12"),
                                         std::make_pair(DateTime{1990, 7, 2, 0}, "1990-07-02-0")),
                         [](const testing::TestParamInfo<GoldenPages::ParamType>& born) {
                           std::string name = "Born" + std::string(born.param.second);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

class PageFiles : public test::TempFolderTest {
 protected:
  std::string Directory() const { return Dir(); }
};

TEST_F(PageFiles, EachPageReplacesItsFileAndTheTermPageKeepsOkHtm) {
  const DateTime birth{2010, 2, 10, 12};
  const std::pair<std::string_view, std::string> files[] = {
      {"chart", test::Utf8(u8"生辰八字.htm")}, {"xys", "xys.htm"}, {"jieqi", "jieqi.htm"}};
  for (const auto& [command, file] : files) {
    const auto page = std::find_if(BirthPages().begin(), BirthPages().end(),
                                   [command](const BirthPage& each) { return each.command == command; });
    ASSERT_NE(page, BirthPages().end()) << command;
    const BirthPageMade made = *page->make(birth, "");
    const WrittenFile written = WriteBirthPage(*page, made, Directory());
    EXPECT_TRUE(written.written) << command;
    EXPECT_EQ(written.path, Directory() + file);
    EXPECT_GBK_EQ(Read(written.path), made.page);
  }
  const BirthPage& terms = BirthPages()[2];
  ASSERT_EQ(terms.command, "jieqi");
  const std::string jieqi = Directory() + "jieqi.htm";
  EXPECT_EQ(Read(Directory() + "ok.htm"), "");
  // An ok.htm already there is left alone; jieqi.htm is replaced.
  ASSERT_TRUE(ReplaceFile(Directory() + "ok.htm", "kept"));
  WriteBirthPage(terms, *terms.make({1990, 7, 2, 0}, ""), Directory());
  EXPECT_EQ(Read(Directory() + "ok.htm"), "kept");
  EXPECT_GBK_EQ(Read(jieqi), BuildSolarTermPage({1990, 7, 2, 0})->page);
  // A page whose file cannot be replaced (a folder stands in its place, which
  // stops even root) says so.
  std::filesystem::remove(jieqi);
  std::filesystem::create_directory(jieqi);
  EXPECT_FALSE(WriteBirthPage(terms, *terms.make(birth, ""), Directory()).written);
}

}  // namespace
}  // namespace tavrin::calendar
