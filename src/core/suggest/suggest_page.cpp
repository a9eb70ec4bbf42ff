#include "core/suggest/suggest_page.hpp"

#include <algorithm>
#include <utility>

#include "core/dictionary/element.hpp"
#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/io/page.hpp"
#include "core/naming/name_score.hpp"
#include "core/text/html_text.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The names found, under a title and the request's summary.
constexpr Page kSuggestPage = {data_files::kSuggestPage, data::SuggestPageTemplate};

std::string_view SexText(ChildSex sex) {
  switch (sex) {
    case ChildSex::Boy:
      return "男";
    case ChildSex::Girl:
      return "女";
    case ChildSex::Either:
      break;
  }
  return "不限";
}

GbkText RequestSummary(const SuggestRequest& request, std::size_t names) {
  GbkText text = "姓氏：";
  AppendHtmlText(text, request.surname);
  text += "　性别：" + GbkText(SexText(request.sex));
  text += "　名字：" + GbkText(request.given_length == 1 ? "单字" : "双字");
  if (request.favourable && *request.favourable != Element::Unknown) {
    text += "　喜用神：<span class=\"fontcolor3\">" + GbkText(ElementName(*request.favourable)) + "</span>";
  }
  if (!request.fixed.empty()) {
    text += "　固定字：";
    AppendHtmlText(text, request.fixed);
    text += request.fixed_place == 1 ? "（第一字）" : "（第二字）";
  }
  if (!request.avoid.empty()) {
    text += "　避用字：";
    AppendHtmlText(text, request.avoid);
  }
  text += "　最低分：" + ScoreText(request.min_score);
  text += "　共 " + std::to_string(names) + " 个名字";
  return text;
}

GbkText NameRow(const Suggestion& suggestion) {
  GbkText row = "<tr class=\"tdbgcolor\"><td class=\"name\"><a href=\"";
  AppendHtmlText(row, NameLinkAddress(suggestion.surname, suggestion.given));
  row += "\">";
  AppendHtmlText(row, suggestion.FullName());
  row += "</a></td><td class=\"nowrap\">";
  AppendHtmlText(row, suggestion.pinyin);
  row += "</td><td>" + ScoreText(suggestion.score) + "</td><td class=\"nowrap\">";
  AppendHtmlText(row, suggestion.talent_key);
  row += "（";
  AppendHtmlText(row, GradeName(suggestion.talent_grade));
  row += "）</td><td class=\"nowrap\">";
  GbkText meanings;
  for (std::size_t i = 0; i < suggestion.characters.size(); ++i) {
    const SuggestedCharacter& character = suggestion.characters[i];
    if (i > 0) {
      row += "<br>";
      meanings += "<br>";
    }
    AppendHtmlText(row, character.character);
    row += character.favourable ? "：<span class=\"fontcolor3\">" : "：<span>";
    row += ElementName(character.element);
    row += "</span>";
    AppendHtmlText(meanings, character.character);
    meanings += "：";
    AppendHtmlText(meanings, character.meaning);
  }
  row += "</td><td class=\"nowrap\">" + meanings + "</td><td>";
  if (suggestion.source) {
    AppendHtmlText(row, suggestion.source->line);
    row += "<br>——《";
    AppendHtmlText(row, suggestion.source->title);
    row += "》";
    AppendHtmlText(row, suggestion.source->author);
  }
  row += "</td></tr>\r\n";
  return row;
}

}  // namespace

GbkText BuildSuggestPage(const SuggestRequest& request, const std::vector<Suggestion>& suggestions) {
  GbkText title;
  AppendHtmlText(title, request.surname);
  title += "姓宝宝的名字推荐";
  GbkText rows;
  for (const Suggestion& suggestion : suggestions) rows += NameRow(suggestion);
  return FillPage(
      kSuggestPage,
      {{"{/标题}", title}, {"{/条件}", RequestSummary(request, suggestions.size())}, {"{/名字}", rows}});
}

SuggestRun RunSuggestions(const SuggestRequest& request, const std::string& data_dir) {
  SuggestRun run;
  SuggestResult result = SuggestNames(request);
  if (result.refusal) {
    run.refusal = std::move(result.refusal);
    return run;
  }
  run.names = result.suggestions.size();
  const WrittenFile file = WritePage(kSuggestPage, BuildSuggestPage(request, result.suggestions), data_dir);
  run.page_path = file.path;
  run.written = file.written;
  return run;
}

}  // namespace tavrin
