#include "core/suggest/suggest_page.hpp"

#include <algorithm>
#include <utility>

#include "core/dictionary/element.hpp"
#include "core/dictionary/hanzi.hpp"
#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/io/page.hpp"
#include "core/naming/name_score.hpp"
#include "core/text/html_text.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The names found, under a title and the request's summary.
constexpr Page kSuggestPage = {data_files::kSuggestPage, data::SuggestPageTemplate};

constexpr std::string_view kLinkFile = "name.htm";
constexpr std::string_view kSurnamePart = "xing=";
constexpr std::string_view kGivenPart = "ming=";

void AppendEscaped(GbkText& address, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    address += '%';
    address += kHex[value >> 4];
    address += kHex[value & 0x0F];
  }
}

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// The characters behind a part's escapes: nothing unless every byte is
// escaped and the bytes are `min`–`max` Chinese characters. A bare byte is
// refused rather than taken as it stands: the page never writes one, so an
// address holding one was not made by the page.
std::optional<GbkText> EscapedName(std::string_view part, std::size_t min, std::size_t max) {
  if (part.size() % 3 != 0) return std::nullopt;
  GbkText bytes;
  for (std::size_t at = 0; at < part.size(); at += 3) {
    const int high = HexValue(part[at + 1]), low = HexValue(part[at + 2]);
    if (part[at] != '%' || high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  if (bytes.size() % 2 != 0 || bytes.size() < 2 * min || bytes.size() > 2 * max) return std::nullopt;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    if (!IsGbkHanzi(std::string_view(bytes).substr(at, 2))) return std::nullopt;
  }
  return bytes;
}

// True for "name.htm" as the whole file name of `path`, relative or after a
// local scheme. A page from elsewhere (the site, the web) cannot open names.
bool IsLinkFile(std::string_view path) {
  const std::size_t colon = path.find(':');
  if (colon != std::string_view::npos &&
      (colon != 4 || FindText(path.substr(0, colon), "file", CaseRule::IgnoreAscii) != 1)) {
    return false;
  }
  if (path.size() < kLinkFile.size()) return false;
  const std::string_view file = path.substr(path.size() - kLinkFile.size());
  if (FindText(file, kLinkFile, CaseRule::IgnoreAscii) != 1) return false;
  if (path.size() == kLinkFile.size()) return true;
  return path[path.size() - kLinkFile.size() - 1] == '/';
}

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

GbkText NameLinkAddress(std::string_view surname, std::string_view given) {
  GbkText address = GbkText(kLinkFile) + "?" + GbkText(kSurnamePart);
  AppendEscaped(address, surname);
  address += "&" + GbkText(kGivenPart);
  AppendEscaped(address, given);
  return address;
}

std::optional<NameLink> NameLinkTarget(std::string_view address) {
  const std::size_t question = address.find('?');
  if (question == std::string_view::npos || !IsLinkFile(address.substr(0, question))) return std::nullopt;
  const std::string_view query = address.substr(question + 1);
  const std::size_t amp = query.find('&');
  if (amp == std::string_view::npos) return std::nullopt;
  std::string_view parts[2] = {query.substr(0, amp), query.substr(amp + 1)};
  // Either order; each part once, and nothing else (no third part, no fragment).
  if (parts[0].starts_with(kGivenPart)) std::swap(parts[0], parts[1]);
  if (!parts[0].starts_with(kSurnamePart) || !parts[1].starts_with(kGivenPart)) return std::nullopt;
  const std::optional<GbkText> surname = EscapedName(parts[0].substr(kSurnamePart.size()), 1, 2);
  const std::optional<GbkText> given = EscapedName(parts[1].substr(kGivenPart.size()), 1, 3);
  if (!surname || !given) return std::nullopt;
  return NameLink{*surname, *given};
}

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
