#include "core/suggest/suggest_names.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "core/calendar/birth_moment.hpp"
#include "core/calendar/chinese_calendar.hpp"
#include "core/calendar/element_strength.hpp"
#include "core/dictionary/elements.hpp"
#include "core/dictionary/pinyin.hpp"
#include "core/dictionary/strokes.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/naming/name_input.hpp"
#include "core/naming/name_score.hpp"
#include "core/naming/readings.hpp"
#include "core/suggest/name_sounds.hpp"
#include "core/text/search.hpp"

namespace tavrin {
namespace {

// One character that may stand in one place of the given name.
struct Candidate {
  std::string_view character;
  std::uint32_t code = 0;  // the character's bytes and their count, compared in the pair loop
  int strokes = 0;
  Leaning leaning = Leaning::Either;
  int commonness = 0;
  bool doubles = false;
  bool favourable = false;
  int tone = 5;
  std::size_t syllable = 0;  // into the request's syllables
  bool echoes = false;       // shares the syllable or the initial of the surname's last character
};

// A name found, before it is explained: its rank and its characters.
struct Ranked {
  std::uint64_t key = 0;    // higher is better
  std::uint32_t order = 0;  // lower first among equal keys: the list's own order
  std::uint16_t first = 0, second = 0;
  double score = 0;
};
bool Better(const Ranked& a, const Ranked& b) { return a.key != b.key ? a.key > b.key : a.order < b.order; }

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) ++count;
  return count;
}

bool Holds(std::string_view text, std::string_view character) { return FindText(text, character) > 0; }

// A score reads the grids alone, and the grids the stroke counts alone, so it
// is computed once per count of each given-name place.
double ScoreOfStrokes(const std::vector<int>& surname_strokes, const std::vector<int>& given_strokes) {
  return Score(ComputeFiveGrids(surname_strokes, given_strokes));
}

// Everything about a checked request that the search reads.
struct Prepared {
  GbkText surname;
  std::vector<Syllable> surname_reading;
  std::vector<int> surname_strokes;
  std::vector<std::vector<Candidate>> places;  // one list per given-name place
  std::vector<GbkText> syllables;              // toneless, by id
  std::unordered_map<GbkText, std::size_t> syllable_ids;
  std::vector<unsigned char> unhappy;      // by syllable id (one place) or id pair (two)
  std::map<int, std::size_t> stroke_slot;  // a stroke count's row in `scores`
  std::vector<double> scores;
};

std::size_t SyllableId(Prepared& prepared, const GbkText& letters) {
  const auto [found, added] = prepared.syllable_ids.emplace(letters, prepared.syllables.size());
  if (added) prepared.syllables.push_back(letters);
  return found->second;
}

Candidate MakeCandidate(Prepared& prepared, std::string_view character, const SuggestRequest& request) {
  Candidate candidate;
  candidate.character = character;
  // Every candidate is one character of at most two bytes, so equal codes are equal characters.
  candidate.code = static_cast<std::uint32_t>(character.size()) << 24;
  for (const char byte : character.substr(0, 3))
    candidate.code = candidate.code << 8 | static_cast<unsigned char>(byte);
  candidate.strokes = StrokeCount(character);
  if (const NameCharacter* listed = FindNameCharacter(character)) {
    candidate.leaning = listed->leaning;
    candidate.commonness = listed->commonness;
    candidate.doubles = listed->doubles;
  } else {
    candidate.commonness = static_cast<int>(NameCharacters().size()) + 1;
  }
  candidate.favourable = request.favourable && ElementOf(character) == *request.favourable;
  const Syllable syllable = MainSyllable(character);
  candidate.tone = syllable.tone;
  candidate.syllable = SyllableId(prepared, syllable.letters);
  const Syllable& last = prepared.surname_reading.back();
  const std::string_view initial = InitialOf(syllable.letters);
  candidate.echoes = !syllable.letters.empty() && (syllable.letters == last.letters ||
                                                   (!initial.empty() && initial == InitialOf(last.letters)));
  return candidate;
}

bool SuitsSex(Leaning leaning, ChildSex sex) {
  return sex == ChildSex::Either || leaning == Leaning::Either ||
         (leaning == Leaning::Male) == (sex == ChildSex::Boy);
}

// A list character chosen for a child of either sex may lean either way, but
// one name does not join a boy's character to a girl's.
bool LeaningsAgree(Leaning a, Leaning b) { return a == Leaning::Either || b == Leaning::Either || a == b; }

Prepared Prepare(const GbkText& surname, const SuggestRequest& request) {
  Prepared prepared;
  prepared.surname = surname;
  prepared.surname_reading = SurnameReading(surname);
  for (std::size_t at = 0; at < surname.size(); at += 2) {
    prepared.surname_strokes.push_back(StrokeCount(std::string_view(surname).substr(at, 2)));
  }

  std::vector<Candidate> pool;
  for (const NameCharacter& listed : NameCharacters()) {
    if (!SuitsSex(listed.leaning, request.sex) || Holds(request.avoid, listed.character)) continue;
    Candidate candidate = MakeCandidate(prepared, listed.character, request);
    if (candidate.strokes > 0) pool.push_back(candidate);
  }
  for (std::size_t place = 1; place <= static_cast<std::size_t>(request.given_length); ++place) {
    if (!request.fixed.empty() && static_cast<int>(place) == request.fixed_place) {
      Candidate fixed = MakeCandidate(prepared, request.fixed, request);
      fixed.leaning = Leaning::Either;  // the family's choice, whatever its leaning
      prepared.places.push_back({fixed});
    } else {
      prepared.places.push_back(pool);
    }
  }

  // The unhappy sounds as syllable ids: the given name alone, or read on from
  // the surname's last syllable.
  const std::size_t count = prepared.syllables.size();
  const bool two = prepared.places.size() == 2;
  prepared.unhappy.assign(two ? count * count : count, 0);
  const GbkText& last = prepared.surname_reading.back().letters;
  for (const GbkText& sound : UnhappySounds()) {
    std::vector<std::string_view> parts = SplitText(sound, " ");
    if (!last.empty() && parts.size() == prepared.places.size() + 1 && parts[0] == last) {
      parts.erase(parts.begin());
    }
    if (parts.size() != prepared.places.size()) continue;
    std::size_t ids[2] = {0, 0};
    bool known = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto found = prepared.syllable_ids.find(GbkText(parts[i]));
      known = known && found != prepared.syllable_ids.end();
      if (known) ids[i] = found->second;
    }
    if (known) prepared.unhappy[two ? ids[0] * count + ids[1] : ids[0]] = 1;
  }

  // Every stroke count of every place, and the score of each combination.
  for (const auto& place : prepared.places) {
    for (const Candidate& candidate : place) prepared.stroke_slot.emplace(candidate.strokes, 0);
  }
  std::vector<int> counts;
  for (auto& [strokes, slot] : prepared.stroke_slot) {
    slot = counts.size();
    counts.push_back(strokes);
  }
  const std::size_t width = counts.size();
  prepared.scores.assign(two ? width * width : width, 0);
  for (std::size_t a = 0; a < width; ++a) {
    if (!two) {
      prepared.scores[a] = ScoreOfStrokes(prepared.surname_strokes, {counts[a]});
      continue;
    }
    for (std::size_t b = 0; b < width; ++b) {
      prepared.scores[a * width + b] = ScoreOfStrokes(prepared.surname_strokes, {counts[a], counts[b]});
    }
  }
  return prepared;
}

std::uint64_t HalfPoints(double score) { return static_cast<std::uint64_t>(std::lround(score * 2)); }

std::uint64_t RankKey(std::uint64_t half_points, int favourable, int flaws, int commonness) {
  return half_points << 40 | static_cast<std::uint64_t>(favourable) << 36 |
         static_cast<std::uint64_t>(7 - flaws) << 32 | (0xFFFFFFFFu - static_cast<std::uint32_t>(commonness));
}

// The best `limit` names of the prepared request, best first.
std::vector<Ranked> Rank(const Prepared& prepared, double min_score, std::size_t limit) {
  std::vector<Ranked> heap;  // the worst kept on top
  const auto keep = [&](const Ranked& ranked) {
    if (heap.size() == limit) {
      if (!Better(ranked, heap.front())) return;
      std::pop_heap(heap.begin(), heap.end(), Better);
      heap.back() = ranked;
    } else {
      heap.push_back(ranked);
    }
    std::push_heap(heap.begin(), heap.end(), Better);
  };
  const std::vector<int> surname_tones = [&] {
    std::vector<int> tones;
    for (const Syllable& syllable : prepared.surname_reading) tones.push_back(syllable.tone);
    return tones;
  }();
  const std::size_t width = prepared.stroke_slot.size(), syllables = prepared.syllables.size();
  const auto slot_of = [&](const Candidate& c) { return prepared.stroke_slot.find(c.strokes)->second; };

  if (prepared.places.size() == 1) {
    const std::vector<Candidate>& place = prepared.places[0];
    for (std::size_t i = 0; i < place.size(); ++i) {
      const Candidate& a = place[i];
      const double score = prepared.scores[slot_of(a)];
      if (score < min_score || prepared.unhappy[a.syllable]) continue;
      // Three syllables only with a two-character surname.
      const bool same_tones =
          surname_tones.size() == 2 && surname_tones[0] == surname_tones[1] && surname_tones[1] == a.tone;
      const int flaws = (same_tones ? 1 : 0) + (a.echoes ? 1 : 0);
      keep({RankKey(HalfPoints(score), a.favourable ? 1 : 0, flaws, a.commonness),
            static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(i), 0, score});
    }
  } else {
    const std::vector<Candidate>&firsts = prepared.places[0], &seconds = prepared.places[1];
    std::vector<std::size_t> second_slots;
    for (const Candidate& b : seconds) second_slots.push_back(slot_of(b));
    const int last_tone = surname_tones.back();
    std::vector<std::uint64_t> half_points;  // of each score, rounded once rather than once a pair
    for (const double score : prepared.scores) half_points.push_back(HalfPoints(score));
    for (std::size_t i = 0; i < firsts.size(); ++i) {
      const Candidate& a = firsts[i];
      const double* row = &prepared.scores[slot_of(a) * width];
      const std::uint64_t* half_row = &half_points[slot_of(a) * width];
      for (std::size_t j = 0; j < seconds.size(); ++j) {
        const double score = row[second_slots[j]];
        if (score < min_score) continue;
        const Candidate& b = seconds[j];
        if (a.code == b.code && !(a.doubles && b.doubles)) continue;
        if (!LeaningsAgree(a.leaning, b.leaning)) continue;
        if (prepared.unhappy[a.syllable * syllables + b.syllable]) continue;
        const bool same_tones = last_tone == a.tone && a.tone == b.tone;
        const bool sound_repeated = a.syllable == b.syllable && a.code != b.code;
        const int flaws =
            (same_tones ? 1 : 0) + (a.echoes ? 1 : 0) + (b.echoes ? 1 : 0) + (sound_repeated ? 1 : 0);
        const int favourable = (a.favourable ? 1 : 0) + (b.favourable ? 1 : 0);
        keep({RankKey(half_row[second_slots[j]], favourable, flaws, a.commonness + b.commonness),
              static_cast<std::uint32_t>(i * seconds.size() + j), static_cast<std::uint16_t>(i),
              static_cast<std::uint16_t>(j), score});
      }
    }
  }
  std::sort_heap(heap.begin(), heap.end(), Better);
  return heap;
}

// Among names equal in score, favourable element and sound, commonness alone
// would put the commonest character first in name after name (艺然 艺博 艺舒
// …). The list is read as a choice, so within such a tier a name whose
// syllables have already been offered twice for every ten names waits until
// the tier's fresher names are placed. The order of the tiers never changes.
std::vector<Ranked> Varied(const Prepared& prepared, const std::vector<Ranked>& pool, std::size_t limit) {
  std::vector<Ranked> chosen;
  chosen.reserve(std::min(limit, pool.size()));
  std::vector<std::size_t> offered(prepared.syllables.size(), 0);
  const auto syllables_of = [&](const Ranked& ranked) {
    std::vector<std::size_t> held = {prepared.places[0][ranked.first].syllable};
    if (prepared.places.size() == 2) held.push_back(prepared.places[1][ranked.second].syllable);
    return held;
  };
  const auto choose = [&](const Ranked& ranked) {
    chosen.push_back(ranked);
    for (const std::size_t syllable : syllables_of(ranked)) ++offered[syllable];
  };
  std::vector<Ranked> waiting;
  for (std::size_t tier_start = 0; tier_start < pool.size() && chosen.size() < limit;) {
    const std::uint64_t tier = pool[tier_start].key >> 32;
    std::size_t tier_end = tier_start;
    while (tier_end < pool.size() && pool[tier_end].key >> 32 == tier) ++tier_end;
    waiting.clear();
    for (std::size_t i = tier_start; i < tier_end && chosen.size() < limit; ++i) {
      const std::size_t allowed = 2 * (chosen.size() / 10 + 1);
      const std::vector<std::size_t> held = syllables_of(pool[i]);
      const bool worn =
          std::any_of(held.begin(), held.end(), [&](std::size_t s) { return offered[s] >= allowed; });
      if (worn) {
        waiting.push_back(pool[i]);
      } else {
        choose(pool[i]);
      }
    }
    for (const Ranked& ranked : waiting) {
      if (chosen.size() == limit) break;
      choose(ranked);
    }
    tier_start = tier_end;
  }
  return chosen;
}

Suggestion Explain(const Prepared& prepared, const Ranked& ranked) {
  std::vector<const Candidate*> chosen = {&prepared.places[0][ranked.first]};
  if (prepared.places.size() == 2) chosen.push_back(&prepared.places[1][ranked.second]);

  Suggestion suggestion;
  suggestion.surname = prepared.surname;
  for (const Candidate* candidate : chosen) suggestion.given += candidate->character;
  // The name test's own computation, less its texts: the grids from the same
  // counts, the grades and the score from the same penalties.
  std::vector<int> given_strokes;
  for (const Candidate* candidate : chosen) given_strokes.push_back(candidate->strokes);
  suggestion.grids = ComputeFiveGrids(prepared.surname_strokes, given_strokes);
  suggestion.talent_key = TalentKey(suggestion.grids);
  const auto penalties = ScorePenalties(suggestion.grids);
  for (std::size_t grid = 0; grid < kGridSlots; ++grid) suggestion.grid_grades[grid] = penalties[grid].grade;
  suggestion.talent_grade = penalties[kTalentPenalty].grade;
  suggestion.score = ScoreAfter(penalties);

  std::vector<Syllable> spoken = prepared.surname_reading;
  for (const Syllable& syllable : prepared.surname_reading) {
    suggestion.pinyin += (suggestion.pinyin.empty() ? "" : " ") + syllable.Marked();
  }
  for (const Candidate* candidate : chosen) {
    SuggestedCharacter character;
    character.character = GbkText(candidate->character);
    character.pinyin = MainReading(candidate->character);
    character.element = ElementOf(candidate->character);
    character.favourable = candidate->favourable;
    if (const NameCharacter* listed = FindNameCharacter(candidate->character))
      character.meaning = listed->meaning;
    suggestion.pinyin += " " + character.pinyin;
    suggestion.favourable_count += candidate->favourable ? 1 : 0;
    suggestion.echoes_of_surname += candidate->echoes ? 1 : 0;
    spoken.push_back({"", candidate->tone});
    suggestion.characters.push_back(std::move(character));
  }
  if (spoken.size() >= 3) {
    const auto last = spoken.end();
    suggestion.same_tones = (last - 1)->tone == (last - 2)->tone && (last - 2)->tone == (last - 3)->tone;
  }
  suggestion.sound_repeated = chosen.size() == 2 && chosen[0]->syllable == chosen[1]->syllable &&
                              chosen[0]->character != chosen[1]->character;
  if (chosen.size() == 2) suggestion.source = PoemLineFor(chosen[0]->character, chosen[1]->character);
  return suggestion;
}

GbkText ScoreWords(double score) { return ScoreText(score) + "分"; }

// Whether the request less one condition finds any name.
bool FindsAny(const GbkText& surname, const SuggestRequest& request) {
  return !Rank(Prepare(surname, request), request.min_score, 1).empty();
}

SuggestRefusal NoNameRefusal(const GbkText& surname, const SuggestRequest& request) {
  SuggestRefusal refusal;
  refusal.fault = SuggestFault::NoName;
  const std::vector<Ranked> best = Rank(Prepare(surname, request), 0, 1);
  if (!best.empty()) {
    refusal.relaxations.push_back(Relaxation::LowerMinimum);
    refusal.best_score = best[0].score;
  }
  SuggestRequest relaxed = request;
  relaxed.fixed.clear();
  if (!request.fixed.empty() && FindsAny(surname, relaxed))
    refusal.relaxations.push_back(Relaxation::DropFixed);
  relaxed = request;
  relaxed.avoid.clear();
  if (!request.avoid.empty() && FindsAny(surname, relaxed))
    refusal.relaxations.push_back(Relaxation::AvoidFewer);
  relaxed = request;
  relaxed.sex = ChildSex::Either;
  if (request.sex != ChildSex::Either && FindsAny(surname, relaxed)) {
    refusal.relaxations.push_back(Relaxation::EitherSex);
  }
  if (refusal.relaxations.empty()) {
    // No one condition is enough: every condition that narrows the request.
    refusal.relaxations.push_back(Relaxation::LowerMinimum);
    if (!request.fixed.empty()) refusal.relaxations.push_back(Relaxation::DropFixed);
    if (!request.avoid.empty()) refusal.relaxations.push_back(Relaxation::AvoidFewer);
    if (request.sex != ChildSex::Either) refusal.relaxations.push_back(Relaxation::EitherSex);
  }
  refusal.message = "没有符合条件的名字，可以";
  for (std::size_t i = 0; i < refusal.relaxations.size(); ++i) {
    if (i > 0) refusal.message += "，或";
    switch (refusal.relaxations[i]) {
      case Relaxation::LowerMinimum:
        refusal.message +=
            best.empty() ? GbkText("降低最低分") : "把最低分降到" + ScoreWords(refusal.best_score);
        break;
      case Relaxation::DropFixed:
        refusal.message += "不固定“" + request.fixed + "”字";
        break;
      case Relaxation::AvoidFewer:
        refusal.message += "少回避一些字";
        break;
      case Relaxation::EitherSex:
        refusal.message += "性别选不限";
        break;
    }
  }
  return refusal;
}

SuggestResult Refused(SuggestFault fault, GbkText message) {
  SuggestResult result;
  result.refusal = SuggestRefusal{fault, std::move(message), {}, 0};
  return result;
}

}  // namespace

SuggestResult SuggestNames(const SuggestRequest& request) {
  const GbkText surname = CleanNameText(request.surname);
  if (surname.empty()) return Refused(SuggestFault::Surname, GbkText(kWriteInHanzi));
  if (CharacterCount(surname) > 2) return Refused(SuggestFault::Surname, "姓氏只能是一个或两个汉字");
  if (const auto refusal = RefuseName(CleanedName{surname, "一"})) {
    return Refused(SuggestFault::Surname, NameRefusalText(*refusal));
  }
  if (request.given_length != 1 && request.given_length != 2) {
    return Refused(SuggestFault::Request, "名字只能是一个字或两个字");
  }
  if (!request.fixed.empty()) {
    if (request.given_length != 2) return Refused(SuggestFault::Request, "单字名不能再固定一个字");
    if (request.fixed_place != 1 && request.fixed_place != 2) {
      return Refused(SuggestFault::Request, "固定的字只能在名字的第一个或第二个字");
    }
    if (request.fixed.size() != 2 || CharLengthAt(request.fixed, 0) != 2) {
      return Refused(SuggestFault::FixedCharacter, "固定的字只能是一个汉字");
    }
    if (const auto refusal = RefuseName(CleanedName{surname, request.fixed})) {
      return Refused(SuggestFault::FixedCharacter, NameRefusalText(*refusal));
    }
    if (Holds(request.avoid, request.fixed)) {
      return Refused(SuggestFault::FixedAvoided, "固定的字“" + request.fixed + "”也在回避的字里");
    }
  }
  if (request.favourable && *request.favourable == Element::Unknown) {
    return Refused(SuggestFault::Element, "喜用神只能是金、木、水、火、土之一");
  }
  if (!(request.min_score >= 0 && request.min_score <= 100)) {
    return Refused(SuggestFault::Request, "最低分应在0到100之间");
  }
  if (request.limit == 0) return Refused(SuggestFault::Request, "至少要列出一个名字");

  const Prepared prepared = Prepare(surname, request);
  // A wider pool than asked for, from which the list is varied.
  constexpr std::size_t kPoolPerName = 8;
  const std::size_t pool =
      request.limit > SIZE_MAX / kPoolPerName ? request.limit : request.limit * kPoolPerName;
  const std::vector<Ranked> ranked = Varied(prepared, Rank(prepared, request.min_score, pool), request.limit);
  SuggestResult result;
  if (ranked.empty()) {
    result.refusal = NoNameRefusal(surname, request);
    return result;
  }
  result.suggestions.reserve(ranked.size());
  for (const Ranked& each : ranked) result.suggestions.push_back(Explain(prepared, each));
  return result;
}

std::optional<Element> FavourableElementAt(const DateTime& birth) {
  const std::optional<DateTime> moment = calendar::AnalysableMoment(birth);
  calendar::Pillars pillars;
  if (!moment || !calendar::FourPillars(*moment, pillars)) return std::nullopt;
  return calendar::AnalyseFavourable(pillars).favourable;
}

}  // namespace tavrin
