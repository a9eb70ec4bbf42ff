#pragma once
// The batch's results worked out item by item through the name test: what the
// batch's memo of scores, its streaming and its sorting must reproduce. Kept
// with the tests (and the fuzz harness), which are its only users. The fuzz
// build includes it as it is, without the GBK escaping its own sources get:
// its narrow literals must stay ASCII.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/batch_items.hpp"
#include "core/batch/batch_scoring.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_link.hpp"
#include "core/text/html_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/outside_gbk.hpp"

namespace tavrin::test {

// The name test's score of an item the batch scores, its surname cut where
// the batch cuts it; nothing for an item the batch does not score.
inline std::optional<double> NameTestScoreOfItem(std::string_view item) {
  const BatchItemReading reading = ReadBatchItem(item);
  if (reading.kind != BatchItemReading::Kind::Score) return std::nullopt;
  const std::optional<NameAnalysis> analysis =
      AnalyseName(CleanName(item.substr(0, reading.surname_bytes), item.substr(reading.surname_bytes)));
  return analysis ? std::optional<double>(analysis->score) : std::nullopt;
}

// One item of a list: scored, refused naming a character, or neither (a note:
// 不是姓名 or 重复).
struct ScoredName {
  GbkText item;
  double score = 0;
  GbkText refused = {};           // the character refused; empty otherwise
  std::string_view note = {};     // kNotAName or kRepeat; empty otherwise
  std::size_t surname_bytes = 0;  // of a scored item
  bool Scored() const { return refused.empty() && note.empty(); }
};

// Every item that is not empty, in input order. A long list repeats its
// names: a repeat is noted as one, and each distinct item goes through the
// name test once.
inline std::vector<ScoredName> ScoreBatch(const std::vector<GbkText>& items,
                                          const BatchProgress& progress = {}) {
  std::set<GbkText, std::less<>> seen;
  std::vector<ScoredName> names;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (progress) progress(i + 1, items.size());
    if (items[i].empty()) continue;
    if (!seen.insert(items[i]).second) {
      names.push_back({items[i], 0, {}, kRepeat});
      continue;
    }
    const BatchItemReading reading = ReadBatchItem(items[i]);
    if (reading.kind == BatchItemReading::Kind::NotAName) names.push_back({items[i], 0, {}, kNotAName});
    if (reading.kind == BatchItemReading::Kind::Refuse)
      names.push_back({items[i], 0, GbkText(reading.refused), {}});
    if (reading.kind == BatchItemReading::Kind::Score)
      names.push_back({items[i], *NameTestScoreOfItem(items[i]), {}, {}, reading.surname_bytes});
  }
  return names;
}

// Highest score first; equal scores keep their input order; the unscored last, in theirs.
inline void SortByScore(std::vector<ScoredName>& names) {
  std::stable_sort(names.begin(), names.end(), [](const ScoredName& a, const ScoredName& b) {
    if (a.Scored() != b.Scored()) return a.Scored();
    return a.Scored() && a.score > b.score;
  });
}

// What stands after an item: its score, 无法计分：X or the note.
inline GbkText OutcomeText(const ScoredName& name) {
  // "：" as its GBK bytes: the fuzz harnesses include this header as it is,
  // and clang writes narrow literals in UTF-8.
  if (!name.refused.empty()) return GbkText(kRefusedScore) + "\xA3\xBA" + name.refused;
  return name.note.empty() ? RealText(name.score) : GbkText(name.note);
}

// Text as the page shows it: escaped, a character outside GBK as a decimal
// character reference.
inline GbkText PageText(std::string_view text) {
  GbkText shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = MarkedCharLengthAt(text, at);
    shown += length == kOutsideGbkMarkBytes ? "&#" + std::to_string(OutsideGbkCodePoint(text, at)) + ";"
                                            : HtmlText(text.substr(at, length));
    at += length;
  }
  return shown;
}

// Each name as HTML text (a scored one as the link to its report) followed by
// "(" + its outcome + ") ", "<br>" after every sixth.
inline GbkText BatchResultText(const std::vector<ScoredName>& names) {
  GbkText text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const ScoredName& name = names[k];
    if (name.Scored()) {
      const std::string_view item = name.item;
      text += "<a href=\"" +
              HtmlText(NameLinkAddress(item.substr(0, name.surname_bytes), item.substr(name.surname_bytes))) +
              "\">" + HtmlText(item) + "</a>";
    } else {
      text += PageText(name.item);
    }
    text += "(" + PageText(OutcomeText(name)) + ") ";
    if ((k + 1) % 6 == 0) text += "<br>";
  }
  return text;
}

// The command line's lines for the same names, in UTF-8.
inline std::string ScoreLines(const std::vector<ScoredName>& names) {
  GbkText text;
  for (const ScoredName& name : names) text += name.item + "\t" + OutcomeText(name) + "\n";
  return MarkedGbkToUtf8(text);
}

}  // namespace tavrin::test
