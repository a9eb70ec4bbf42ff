#pragma once
// Given names proposed for a surname: every combination of the given-name
// characters that suits the child, scored by the five-grid method exactly as
// the name test scores it, ranked, and explained.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/dictionary/element.hpp"
#include "core/naming/five_grids.hpp"
#include "core/naming/grade.hpp"
#include "core/suggest/suggest_tables.hpp"
#include "core/text/date_time.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {

enum class ChildSex { Boy, Girl, Either };

struct SuggestRequest {
  GbkText surname;  // one or two characters
  ChildSex sex = ChildSex::Either;
  int given_length = 2;  // 1 or 2
  GbkText fixed;         // a character every name holds (字辈), or empty
  int fixed_place = 1;   // its place in the given name, 1 or 2
  std::optional<Element> favourable;
  GbkText avoid;  // characters no name may hold; anything else in it is ignored
  double min_score = 90;
  std::size_t limit = 50;
};

struct SuggestedCharacter {
  GbkText character;
  GbkText pinyin;  // its main reading, tone-marked
  Element element = Element::Unknown;
  bool favourable = false;  // carries the request's favourable element
  GbkText meaning;          // from the list; empty for a character outside it
};

struct Suggestion {
  GbkText surname, given;
  GbkText pinyin;  // the surname as a surname, then the given characters, space-separated
  double score = 0;
  FiveGrids grids;
  std::array<Grade, 5> grid_grades{};          // 天格 人格 地格 总格 外格: 大吉 … 大凶
  GbkText talent_key;                          // 土金木
  Grade talent_grade = Grade::None;            // 吉
  std::vector<SuggestedCharacter> characters;  // the given name's
  int favourable_count = 0;
  bool same_tones = false;      // the last three syllables share one tone
  int echoes_of_surname = 0;    // given characters with the surname's syllable or initial
  bool sound_repeated = false;  // two different given characters read alike (跃越)
  std::optional<PoemLine> source;
  GbkText FullName() const { return surname + given; }
};

// What a request got wrong, or that nothing satisfies it.
enum class SuggestFault { Surname, FixedCharacter, FixedAvoided, Element, Request, NoName };

// A condition whose relaxing lets names through.
enum class Relaxation { LowerMinimum, DropFixed, AvoidFewer, EitherSex };

struct SuggestRefusal {
  SuggestFault fault = SuggestFault::Request;
  GbkText message;                      // for the person, in Chinese
  std::vector<Relaxation> relaxations;  // for NoName: what to relax
  double best_score = 0;                // for LowerMinimum: the best score within reach
};

struct SuggestResult {
  std::vector<Suggestion> suggestions;  // best first; empty when refused
  std::optional<SuggestRefusal> refusal;
};

SuggestResult SuggestNames(const SuggestRequest& request);

// The favourable element (喜用神) of a birth moment, as the favourable-element
// page finds it; nothing for a moment the calendar cannot analyse.
std::optional<Element> FavourableElementAt(const DateTime& birth);

}  // namespace tavrin
