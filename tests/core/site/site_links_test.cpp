// The site's addresses and the announcement it may send.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/calendar/four_pillar_chart.hpp"
#include "core/io/file_output.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_report.hpp"
#include "core/site/announcement.hpp"
#include "core/site/home_page.hpp"
#include "core/site/site_links.hpp"
#include "support/gbk_text.hpp"
#include "support/temp_folder_test.hpp"

namespace tavrin {
namespace {

TEST(SiteAddresses, SolarTermLinksLeadToTheTermPages) {
  const GbkText site(SiteAddress());
  // The view encodes 立春 in the page's GBK: C1 A2 B4 BA.
  EXPECT_EQ(SolarTermLinkTarget("file:///home/a/Harlune/Tavrin/ok.htm?jq=%C1%A2%B4%BA"),
            site + "/P20111229/jieqi/立春.htm");
  EXPECT_EQ(SolarTermLinkTarget("file:///x/OK.HTM?JQ=%b4%f3%ba%ae"), site + "/P20111229/jieqi/大寒.htm");
  EXPECT_EQ(SolarTermLinkTarget("ok.htm?jq=冬至"), site + "/P20111229/jieqi/冬至.htm");
  for (const char* term : {"小寒", "惊蛰", "谷雨", "芒种", "处暑", "霜降", "小雪"}) {
    EXPECT_EQ(SolarTermLinkTarget("ok.htm?jq=" + GbkText(term)), site + "/P20111229/jieqi/" + term + ".htm");
  }
  // The term becomes part of a path on the site, so it must be one of the 24
  // names: an escaped "../" would otherwise reach any file there.
  for (const char* address : {"ok.htm?jq=..%2F..%2F..%2Fver%2Ffree.txt%3F", "ok.htm?jq=../index",
                              "ok.htm?jq=", "ok.htm", "ok.htm?jq=%C1%A2%B4%BA%2F..%2F..%2Fx",
                              "ok.htm?jq=%C1%A2%B4%BA#top", "ok.htm?jq=立", "ok.htm?jq=立春春"}) {
    EXPECT_FALSE(SolarTermLinkTarget(address).has_value()) << address;
  }
  // Every other address passes, the system's own pages first of all.
  for (const char* address : {"file:///home/a/Harlune/Tavrin/生辰八字.htm", "file:///x/jieqi.htm",
                              "tavrin://site/P20111229/jieqi/立春.htm", "http://example.org/book.htm"}) {
    EXPECT_FALSE(SolarTermLinkTarget(address).has_value()) << address;
  }
  EXPECT_EQ(PatronBuddhaAddress("鼠"), site + "/P20111229/bmf/鼠.htm");
  EXPECT_EQ(PercentDecoded("a%2"), "a%2");
  EXPECT_EQ(PercentDecoded("%zz%41"), "%zzA");
}

TEST(ViewNavigation, OnlyTheProductsPagesAreShown) {
  constexpr std::string_view kData = "/home/a/.local/share/Harlune/Tavrin/";
  constexpr std::string_view kOnline = "https://Names.Example.org:8443";
  constexpr auto Show = Navigation::Show, Redirect = Navigation::Redirect,
                 Browser = Navigation::OpenInBrowser, Refuse = Navigation::Refuse;
  const struct {
    std::string_view address;
    std::string_view site;
    bool clicked;
    Navigation action;
  } cases[] = {
      // The data folder's pages, a Chinese file name (UTF-8 escapes) included.
      {"file:///home/a/.local/share/Harlune/Tavrin/NamePf.htm", "tavrin://site", false, Show},
      {"file:///home/a/.local/share/Harlune/Tavrin/%E7%94%9F%E8%BE%B0%E5%85%AB%E5%AD%97.htm", "tavrin://site",
       false, Show},
      {"file://localhost/home/a/.local/share/Harlune/Tavrin/xys.htm#top", "tavrin://site", false, Show},
      {"about:blank", "tavrin://site", false, Show},
      // Out of the folder, however it is spelt.
      {"file:///etc/passwd", "tavrin://site", true, Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/../../../../../etc/passwd", "tavrin://site", false,
       Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/%2e%2e/%2E%2E/secret.htm", "tavrin://site", false, Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/..%2f..%2fsecret", "tavrin://site", false, Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/..\\..\\secret", "tavrin://site", false, Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/.", "tavrin://site", false, Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/", "tavrin://site", false, Refuse},  // a listing
      {"file:///home/a/.local/share/Harlune/TavrinOther/x.htm", "tavrin://site", false, Refuse},
      {"file:///home/a/.local/share/Harlune/Tavrin/a.htm%00.txt", "tavrin://site", false, Refuse},
      {"file://server/home/a/.local/share/Harlune/Tavrin/x.htm", "tavrin://site", false, Refuse},
      {"FILE:///home/a/.local/share/Harlune/用户注意.txt", "tavrin://site", false, Refuse},
      // The built-in site, whatever the configured one.
      {"tavrin://site/P20111229/jieqi/%C1%A2%B4%BA.htm", "tavrin://site", false, Show},
      {"TAVRIN://site/P20111229/bmf/x.htm", kOnline, false, Show},
      // The configured site: same scheme, host and port only.
      {"https://names.example.org:8443/P20111229/bmf/x.htm", kOnline, false, Show},
      {"http://names.example.org:8443/x.htm", kOnline, true, Browser},
      {"https://names.example.org/x.htm", kOnline, true, Browser},
      {"https://names.example.org:8443@evil.example.com/x.htm", kOnline, true, Browser},
      {"https://evil.example.com\\@names.example.org:8443/x.htm", kOnline, false, Refuse},
      {"https://evil.example.com/x?u=https://names.example.org:8443/", kOnline, false, Refuse},
      {"http://127.0.0.1:8000/a.htm", "http://127.0.0.1:8000", false, Show},
      {"http://127.0.0.1/a.htm", "http://127.0.0.1:80", false, Show},
      // Other web pages go to the browser when the user clicks, never by themselves.
      {"http://example.org/", "tavrin://site", true, Browser},
      {"https://example.org/ok.htm?jq=%C1%A2%B4%BA", "tavrin://site", true, Browser},
      {"http://example.org/", "tavrin://site", false, Refuse},
      {"http:example.org/", "tavrin://site", true, Refuse},
      // The rest is refused.
      {"data:text/html,<b>x</b>", "tavrin://site", true, Refuse},
      {"javascript:alert(1)", "tavrin://site", true, Refuse},
      {"ftp://example.org/a", "tavrin://site", true, Refuse},
      {"about:srcdoc", "tavrin://site", false, Refuse},
      {"view-source:file:///etc/passwd", "tavrin://site", true, Refuse},
      {"blob:file:///x", "tavrin://site", false, Refuse},
      {"chrome://settings", "tavrin://site", true, Refuse},
      {"NamePf.htm", "tavrin://site", true, Refuse},
      {"", "tavrin://site", true, Refuse},
      // The solar-term links of the data folder's pages lead to the site.
      {"file:///home/a/.local/share/Harlune/Tavrin/ok.htm?jq=%C1%A2%B4%BA", "tavrin://site", false, Redirect},
      {"file:///etc/ok.htm?jq=%C1%A2%B4%BA", "tavrin://site", true, Refuse},
      // A link whose term is not a term is neither followed nor shown.
      {"file:///home/a/.local/share/Harlune/Tavrin/ok.htm?jq=..%2F..%2F..%2Fver%2Ffree.txt%3F",
       "tavrin://site", true, Refuse},
      {"https://names.example.org:8443/ok.htm?jq=..%2Fver%2Ffree.txt", kOnline, false, Refuse},
  };
  for (const auto& c : cases) {
    const NavigationDecision decision = ClassifyNavigation(c.address, kData, c.site, c.clicked);
    EXPECT_EQ(decision.action, c.action) << c.address << " with " << c.site;
    EXPECT_EQ(decision.target.empty(), c.action != Redirect) << c.address;
  }
  EXPECT_EQ(ClassifyNavigation("file:///home/a/.local/share/Harlune/Tavrin/OK.HTM?JQ=%B6%AC%D6%C1", kData,
                               "tavrin://site", false)
                .target,
            GbkText(SiteAddress()) + "/P20111229/jieqi/冬至.htm");
}

TEST(Announcement, GoesIntoThePagesAsTextNeverAsMarkup) {
  constexpr std::string_view kHostile = "<meta http-equiv=refresh content=\"0;url=file:///etc/passwd\">新版";
  constexpr std::string_view kEscaped =
      "&lt;meta http-equiv=refresh content=&quot;0;url=file:///etc/passwd&quot;&gt;新版";
  const GbkText chart = calendar::BuildFourPillarChart({2010, 2, 10, 12, 0, 0}, kHostile)->page;
  const std::optional<NameAnalysis> name = AnalyseName(CleanName("王", "小明"));
  ASSERT_TRUE(name.has_value());
  const GbkText report = BuildNameReportFiles(*name, kHostile).page;
  for (const GbkText& page : {chart, report}) {
    EXPECT_NE(page.find(kEscaped), std::string::npos);
    EXPECT_EQ(page.find("<meta http-equiv=refresh"), std::string::npos);
    EXPECT_EQ(page.find("url=file:", page.find("url=file:") + 1), std::string::npos);  // only that copy
  }
}

TEST(Announcement, DueFromTheFourthDayAfterTheReferenceDate) {
  EXPECT_FALSE(AnnouncementDue({2013, 11, 13, 23, 0, 0}));
  EXPECT_TRUE(AnnouncementDue({2013, 11, 14, 0, 0, 0}));
  EXPECT_FALSE(AnnouncementDue({2010, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(AnnouncementDue({2026, 12, 11, 0, 0, 0}));
}

TEST(HomePage, OpenedOnlineFromTheHundredthDay) {
  const struct {
    DateTime today;
    bool online, due;
  } cases[] = {
      {{2014, 2, 17, 0, 0, 0}, true, false},  // day 99
      {{2014, 2, 18, 0, 0, 0}, true, true},   // day 100
      {{2026, 12, 12, 0, 0, 0}, true, true},
      {{2026, 12, 12, 0, 0, 0}, false, false},  // never for the built-in site
      {{2010, 1, 1, 0, 0, 0}, true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HomePageDue(c.today, c.online), c.due) << DateTimeText(c.today);
}

using AnnouncementStore = test::TempFolderTest;

TEST_F(AnnouncementStore, TheAnswerIsKeptAndItsTextRead) {
  const std::string data_dir = Dir();

  EXPECT_EQ(StoreAnnouncement("[Other]\r\n公告内容=no\r\n", data_dir), "");
  EXPECT_EQ(AnnouncementText(), "");
  EXPECT_EQ(StoreAnnouncement("", data_dir), "");
  EXPECT_EQ(Read(data_dir + "update.ini"), "");  // an empty answer empties the local copy

  const std::string answer("[Velmaro]\r\n公告内容=新版已发布\r\n\0tail", 37);
  EXPECT_GBK_EQ(StoreAnnouncement(answer, data_dir), "新版已发布");
  EXPECT_GBK_EQ(AnnouncementText(), "新版已发布");
  EXPECT_GBK_EQ(Read(data_dir + "update.ini"),
                "[Velmaro]\r\n公告内容=新版已发布\r\n");  // up to the first NUL byte

  SetAnnouncementText("");
}

}  // namespace
}  // namespace tavrin
