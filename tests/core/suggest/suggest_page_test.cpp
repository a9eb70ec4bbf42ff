#include "core/suggest/suggest_page.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/naming/name_score.hpp"
#include "core/text/html_text.hpp"
#include "core/text/search.hpp"
#include "support/files.hpp"
#include "support/gbk_text.hpp"

namespace tavrin {
namespace {

using test::Gbk;

int Count(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The address of every link of a page, in order, as the view would resolve it
// against the page's own file.
std::vector<std::string> LinkAddresses(std::string_view page) {
  std::vector<std::string> addresses;
  const std::string_view open = "<a href=\"";
  for (std::size_t at = page.find(open); at != std::string_view::npos; at = page.find(open, at + 1)) {
    const std::size_t start = at + open.size();
    GbkText address(page.substr(start, page.find('"', start) - start));
    addresses.push_back("file:///home/someone/.local/share/Tavrin/" + ReplaceAll(address, "&amp;", "&"));
  }
  return addresses;
}

TEST(NameLinks, EveryNameComesBackFromItsAddress) {
  // 乗, 亄 and 亇 end in the bytes of "\", "{" and "}".
  const NameLink names[] = {{"王", "小明"},     {"欧阳", "娜娜"}, {"曾", "一"},
                            {"司马", "思远辰"}, {"乗", "亄亇"},   {"〇", "〇"}};
  for (const NameLink& name : names) {
    SCOPED_TRACE(name.surname + name.given);
    const GbkText address = NameLinkAddress(name.surname, name.given);
    EXPECT_EQ(NameLinkTarget(address), name);
    EXPECT_EQ(NameLinkTarget("file:///tmp/%E6%95%B0%E6%8D%AE/" + address), name);
    const GbkText query(TextAfter(address, "?"));
    EXPECT_EQ(NameLinkTarget("FILE:///tmp/NAME.HTM?" + query), name);
    // Escapes in small letters, and the parts the other way round.
    GbkText lower = address;
    for (char& c : lower) c = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    EXPECT_EQ(NameLinkTarget(lower), name);
    EXPECT_EQ(
        NameLinkTarget("name.htm?" + GbkText(TextAfter(query, "&")) + "&" + GbkText(TextBefore(query, "&"))),
        name);
  }
  EXPECT_EQ(NameLinkAddress("王", "小明"), "name.htm?xing=%CD%F5&ming=%D0%A1%C3%F7");
}

TEST(NameLinks, AnythingElseIsShownAsItIs) {
  const char* const addresses[] = {
      "",
      "name.htm",
      "name.htm?",
      "name.htm?xing=%CD%F5",                                 // no given name
      "name.htm?ming=%D0%A1",                                 // no surname
      "name.htm?xing=&ming=%D0%A1",                           // an empty part
      "name.htm?xing=%CD%F5&ming=",                           //
      "name.htm?xing=%CD%F5&ming=%D0%A1&x=1",                 // a third part
      "name.htm?xing=%CD%F5&xing=%CD%F5",                     // a part twice
      "name.htm?xing=%CD%F5&ming=%D0%A1#top",                 // a fragment
      "name.htm?xing=%CD%F5&amp;ming=%D0%A1",                 // markup left in
      "name.htm?xing=%CD%F5&ming=%D0%A",                      // a cut escape
      "name.htm?xing=%CD%F5&ming=%G0%A1",                     // not hexadecimal
      "name.htm?xing=%CD%F5&ming=%D0",                        // half a character
      "name.htm?xing=%CD%F5&ming=%41%42",                     // ASCII
      "name.htm?xing=%CD%F5&ming=%A2%D9",                     // GBK, but ① is no Chinese character
      "name.htm?xing=%CD%F5&ming=\xD0\xA1",                   // bytes not escaped
      "name.htm?xing=%CD%F5%CD%F5%CD%F5&ming=%D0%A1",         // a surname of three
      "name.htm?xing=%CD%F5&ming=%D0%A1%D0%A1%D0%A1%D0%A1",   // a given name of four
      "myname.htm?xing=%CD%F5&ming=%D0%A1",                   // another file
      "name.html?xing=%CD%F5&ming=%D0%A1",                    //
      "name.htm/x?xing=%CD%F5&ming=%D0%A1",                   //
      "ok.htm?jq=%C1%A2%B4%BA",                               // a solar-term link
      "http://example.com/name.htm?xing=%CD%F5&ming=%D0%A1",  // a page from elsewhere
      "tavrin://site/name.htm?xing=%CD%F5&ming=%D0%A1",       //
      "files:///name.htm?xing=%CD%F5&ming=%D0%A1",            //
  };
  for (const char* address : addresses) {
    EXPECT_EQ(NameLinkTarget(address), std::nullopt) << address;
  }
}

SuggestRequest BoyWang() {
  SuggestRequest request;
  request.surname = "王";
  request.sex = ChildSex::Boy;
  request.favourable = FavourableElementAt(MakeDateTime(2010, 2, 10, 12));
  request.limit = 30;
  return request;
}

TEST(SuggestPage, EveryNameIsARowWithALinkToItself) {
  const SuggestRequest request = BoyWang();
  const SuggestResult result = SuggestNames(request);
  ASSERT_FALSE(result.refusal);
  const GbkText page = BuildSuggestPage(request, result.suggestions);

  EXPECT_GT(FindText(page, "charset=gb2312"), 0);
  EXPECT_GT(FindText(page, "<title>智能起名</title>"), 0);
  EXPECT_GT(FindText(page, "王姓宝宝的名字推荐"), 0);
  EXPECT_GT(FindText(page,
                     "姓氏：王　性别：男　名字：双字　喜用神：<span "
                     "class=\"fontcolor3\">土</span>　最低分：90　共 30 个名字"),
            0);
  EXPECT_LT(FindText(page, "{/"), 0) << "a place left unfilled";

  const std::vector<std::string> links = LinkAddresses(page);
  ASSERT_EQ(links.size(), result.suggestions.size());
  int favourable = 0, sourced = 0;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Suggestion& s = result.suggestions[i];
    SCOPED_TRACE(s.FullName());
    EXPECT_EQ(NameLinkTarget(links[i]), (NameLink{s.surname, s.given}));
    // The row holds what the name was proposed with.
    const std::size_t row = page.find(HtmlText(NameLinkAddress(s.surname, s.given)));
    ASSERT_NE(row, std::string::npos);
    const std::string_view rest = std::string_view(page).substr(row, page.find("</tr>", row) - row);
    EXPECT_GT(FindText(rest, ">" + s.FullName() + "</a>"), 0);
    EXPECT_GT(FindText(rest, "<td class=\"nowrap\">" + s.pinyin + "</td><td>" + ScoreText(s.score) + "</td>"),
              0);
    EXPECT_GT(FindText(rest, s.talent_key + "（" + GbkText(GradeName(s.talent_grade)) + "）"), 0);
    for (const SuggestedCharacter& c : s.characters) {
      EXPECT_GT(FindText(rest, c.character + "：" + HtmlText(c.meaning)), 0);
      favourable += c.favourable ? 1 : 0;
    }
    if (s.source) {
      ++sourced;
      EXPECT_GT(FindText(rest, HtmlText(s.source->line) + "<br>——《" + HtmlText(s.source->title) + "》"), 0);
    }
  }
  EXPECT_GT(favourable, 0);
  EXPECT_GT(sourced, 0);
  // The marked elements: one per favourable character, and the summary's.
  EXPECT_EQ(Count(page, "<span class=\"fontcolor3\">"), favourable + 1);
}

TEST(SuggestPage, TextFromDataIsNeverMarkup) {
  SuggestRequest request;
  request.surname = "<王>";
  request.sex = ChildSex::Either;
  request.given_length = 2;
  request.fixed = "&";
  request.fixed_place = 2;
  request.avoid = "\"'";
  request.min_score = 87.5;
  Suggestion s;
  s.surname = "王";
  s.given = "一<";
  s.pinyin = "wáng <b>";
  s.score = 87.5;
  s.talent_key = "土土金";
  s.talent_grade = Grade::Good;
  s.characters = {{"一", "yī", Element::Earth, true, "<i>专一</i>"}, {"<", "", Element::Unknown, false, ""}};
  s.source = PoemLine{"a<b", "t&t", "\"au\""};
  const GbkText page = BuildSuggestPage(request, {s});
  for (const char* raw : {"<王>", "<b>", "<i>", "a<b", "t&t", "\"au\"", "一<"}) {
    EXPECT_LT(FindText(page, raw), 0) << raw;
  }
  for (const char* escaped : {"&lt;王&gt;", "固定字：&amp;（第二字）", "避用字：&quot;&#39;", "最低分：87.5",
                              "&lt;i&gt;专一&lt;/i&gt;", "a&lt;b<br>——《t&amp;t》&quot;au&quot;"}) {
    EXPECT_GT(FindText(page, escaped), 0) << escaped;
  }
  // The link's address keeps its escapes; the "&" between its parts is written as markup needs.
  EXPECT_GT(FindText(page, "<a href=\"name.htm?xing=%CD%F5&amp;ming=%D2%BB%3C\">"), 0);
}

TEST(SuggestPage, ARunWritesThePageOnlyWhenNamesAreFound) {
  const test::TempFolder folder;
  SuggestRequest refused = BoyWang();
  refused.fixed = "a";
  const SuggestRun none = RunSuggestions(refused, folder.Dir());
  ASSERT_TRUE(none.refusal);
  EXPECT_EQ(none.refusal->fault, SuggestFault::FixedCharacter);
  EXPECT_TRUE(none.page_path.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));

  const SuggestRun run = RunSuggestions(BoyWang(), folder.Dir());
  ASSERT_FALSE(run.refusal);
  EXPECT_TRUE(run.written);
  EXPECT_EQ(run.names, 30u);
  EXPECT_EQ(run.page_path, PathInDirectory(folder.Dir(), data_files::kSuggestPage));
  const std::optional<std::string> written = test::ReadFile(run.page_path);
  ASSERT_TRUE(written);
  EXPECT_EQ(Gbk(*written), Gbk(BuildSuggestPage(BoyWang(), SuggestNames(BoyWang()).suggestions)));
}

}  // namespace
}  // namespace tavrin
