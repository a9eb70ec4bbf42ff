// suggest_floor suggest SURNAME: the least work `tavrin-cli suggest SURNAME`
// (either sex, two given characters, no element, lowest score 90, fifty
// names) can do: the same candidates, scores, ranking, variety and
// explanations from the same embedded tables, the same bytes out.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "floor_tables.hpp"

namespace {

using namespace tavrin::floors;
namespace data = tavrin::data;

constexpr const char* kElementNames[] = {"木", "火", "土", "金", "水"};  // in ElementIndex order
struct Candidate {
  std::string_view character, meaning;
  std::size_t code;                  // of the character, to compare
  int strokes, leaning, commonness;  // leaning: 0 男 1 女 2 either
  bool doubles, echoes;
  int tone;
  std::size_t syllable;
};

// The five grids of the surname and a two-character given name.
void GridsOf(const std::vector<int>& surname, int a, int b, int (&grids)[5]) {
  const bool single = surname.size() == 1;
  const int surname_sum = single ? surname[0] : surname[0] + surname[1];
  grids[0] = single ? surname[0] + 1 : surname_sum;
  grids[1] = surname.back() + a;
  grids[2] = a + b;
  grids[3] = surname_sum + a + b;
  grids[4] = grids[3] - grids[1] + (single ? 1 : 0);
}

std::string_view Initial(std::string_view l) {
  if (l.size() >= 2 && l[1] == 'h' && (l[0] == 'z' || l[0] == 'c' || l[0] == 's')) return l.substr(0, 2);
  return !l.empty() && std::string_view("bpmfdtnlgkhjqxrzcsyw").find(l[0]) != std::string_view::npos
             ? l.substr(0, 1)
             : std::string_view();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  Converter to_gbk("GBK", "UTF-8"), to_utf8("UTF-8", "GBK");
  const std::string surname(to_gbk.Convert(argv[2]));
  const StrokeTable strokes;
  const MainReadingTable readings;
  const Grades grades(data::RelationTable());
  // The element of each character: the element character last before its first place.
  std::vector<int> elements(0x10000, 5);
  {
    std::vector<bool> seen(0x10000);
    int last = 5;
    const std::string_view groups = data::ElementGroups();
    for (std::size_t at = 0; at < groups.size(); at += CharLength(groups, at)) {
      if (CharLength(groups, at) != 2) continue;
      const std::string_view c = groups.substr(at, 2);
      if (!seen[Code(c)]) seen[Code(c)] = true, elements[Code(c)] = last;
      for (int e = 0; e < 5; ++e) last = c == kElementNames[e] ? e : last;
    }
    for (int e = 0; e < 5; ++e) elements[Code(kElementNames[e])] = e;
  }
  // The surname read as a surname: its own row, each character's one-syllable row, else its main reading.
  std::map<std::string_view, std::vector<std::string_view>> surname_rows;
  for (std::string_view row : Lines(data::SurnameReadingTable())) {
    const auto f = Fields(row);
    if (f.size() >= 2) surname_rows.emplace(f[0], Split(f[1], ' '));
  }
  std::vector<std::string_view> spoken;  // numbered
  std::vector<int> surname_strokes;
  for (std::size_t at = 0; at < surname.size(); at += 2)
    surname_strokes.push_back(strokes.Strokes(surname.substr(at, 2)));
  if (auto whole = surname_rows.find(surname); whole != surname_rows.end()) {
    spoken = whole->second;
  } else {
    for (std::size_t at = 0; at < surname.size(); at += 2) {
      auto row = surname_rows.find(std::string_view(surname).substr(at, 2));
      spoken.push_back(row != surname_rows.end() && row->second.size() == 1
                           ? row->second[0]
                           : readings.Numbered(surname.substr(at, 2)));
    }
  }
  const auto [last_letters, last_tone] = SplitTone(spoken.back());

  // The candidates, with their syllables numbered in order of first use.
  std::map<std::string_view, std::size_t> ids;
  std::vector<Candidate> pool;
  for (std::string_view row : Lines(data::NameCharacterTable())) {
    const auto f = Fields(row);  // 字 倾向 常用度 叠字 字义
    if (f.size() < 4 || f[0].size() != 2 || strokes.Strokes(f[0]) <= 0) continue;
    const auto [letters, tone] = SplitTone(readings.Numbered(f[0]));
    const std::size_t id = ids.emplace(letters, ids.size()).first->second;
    pool.push_back(
        {f[0], f.size() > 4 ? f[4] : std::string_view(), Code(f[0]), strokes.Strokes(f[0]),
         f[1] == "男"   ? 0
         : f[1] == "女" ? 1
                        : 2,
         Number(f[2]), f[3] == "是",
         !letters.empty() && (letters == last_letters ||
                              (!Initial(letters).empty() && Initial(letters) == Initial(last_letters))),
         tone, id});
  }
  const std::size_t n = ids.size();
  std::vector<bool> unhappy(n * n);
  for (std::string_view row : Lines(data::UnhappyWordTable())) {
    auto parts = Split(Fields(row)[0], ' ');
    if (!last_letters.empty() && parts.size() == 3 && parts[0] == last_letters) parts.erase(parts.begin());
    if (parts.size() == 2 && ids.count(parts[0]) && ids.count(parts[1]))
      unhappy[ids[parts[0]] * n + ids[parts[1]]] = true;
  }

  // Every pair, the best 400 kept in a heap by rank key, then the list's order.
  struct Ranked {
    std::uint64_t key;
    std::uint32_t order, first, second;
  };
  const auto better = [](const Ranked& a, const Ranked& b) {
    return a.key != b.key ? a.key > b.key : a.order < b.order;
  };
  std::vector<Ranked> heap;
  std::vector<int> half(64 * 64, -1);
  for (std::uint32_t i = 0; i < pool.size(); ++i) {
    const Candidate& a = pool[i];
    for (std::uint32_t j = 0; j < pool.size(); ++j) {
      const Candidate& b = pool[j];
      int& h = half[static_cast<std::size_t>(a.strokes * 64 + b.strokes)];
      if (h < 0) {
        int grids[5];
        GridsOf(surname_strokes, a.strokes, b.strokes, grids);
        h = grades.HalfPoints(grids);
      }
      if (h < 180 || (a.code == b.code && !(a.doubles && b.doubles)) ||
          (a.leaning != 2 && b.leaning != 2 && a.leaning != b.leaning) ||
          unhappy[a.syllable * n + b.syllable])
        continue;
      const int flaws = (last_tone == a.tone && a.tone == b.tone) + a.echoes + b.echoes +
                        (a.syllable == b.syllable && a.code != b.code);
      const Ranked r{static_cast<std::uint64_t>(h) << 40 | static_cast<std::uint64_t>(7 - flaws) << 32 |
                         (0xFFFFFFFFu - static_cast<std::uint32_t>(a.commonness + b.commonness)),
                     static_cast<std::uint32_t>(i * pool.size() + j), i, j};
      if (heap.size() == 400) {
        if (!better(r, heap.front())) continue;
        std::pop_heap(heap.begin(), heap.end(), better);
        heap.back() = r;
      } else {
        heap.push_back(r);
      }
      std::push_heap(heap.begin(), heap.end(), better);
    }
  }
  std::sort_heap(heap.begin(), heap.end(), better);

  // Varied: within a tier, a name whose syllables were offered twice for every ten names waits.
  std::vector<Ranked> chosen, waiting;
  std::vector<std::size_t> offered(n);
  const auto choose = [&](const Ranked& r) {
    chosen.push_back(r);
    ++offered[pool[r.first].syllable], ++offered[pool[r.second].syllable];
  };
  for (std::size_t start = 0, end; start < heap.size() && chosen.size() < 50; start = end) {
    for (end = start; end < heap.size() && heap[end].key >> 32 == heap[start].key >> 32;) ++end;
    waiting.clear();
    for (std::size_t i = start; i < end && chosen.size() < 50; ++i) {
      const std::size_t allowed = 2 * (chosen.size() / 10 + 1);
      if (offered[pool[heap[i].first].syllable] >= allowed ||
          offered[pool[heap[i].second].syllable] >= allowed)
        waiting.push_back(heap[i]);
      else
        choose(heap[i]);
    }
    for (std::size_t i = 0; i < waiting.size() && chosen.size() < 50; ++i) choose(waiting[i]);
  }

  // The lines of verse of the chosen pairs, in either order: one walk over the rows, the first row of a key
  // answering.
  std::map<std::string, std::string_view> verses;
  for (const Ranked& r : chosen) {
    const std::string ab = std::string(pool[r.first].character) + std::string(pool[r.second].character);
    verses.emplace(ab, std::string_view());
    verses.emplace(ab.substr(2) + ab.substr(0, 2), std::string_view());
  }
  const std::string_view poems = data::PoemLineTable();
  for (std::size_t start = 0; start < poems.size();) {
    const std::size_t end = std::min(poems.find("\r\n", start), poems.size());
    if (end - start > 5 && poems[start] == '|' && poems[start + 5] == '|') {
      const auto found = verses.find(std::string(poems.substr(start + 1, 4)));
      if (found != verses.end() && found->second.empty()) found->second = poems.substr(start, end - start);
    }
    start = end + 2;
  }

  std::string out;
  for (const Ranked& r : chosen) {
    const Candidate &a = pool[r.first], &b = pool[r.second];
    int grids[5];
    GridsOf(surname_strokes, a.strokes, b.strokes, grids);
    out += surname + std::string(a.character) + std::string(b.character) + "\t";
    for (std::size_t k = 0; k < spoken.size(); ++k) {
      const auto [letters, tone] = SplitTone(spoken[k]);
      out += k ? " " : "";
      out += MarkSyllable(std::string(letters) + std::to_string(tone));
    }
    for (const Candidate* c : {&a, &b}) {
      out += ' ';
      out += MarkSyllable(readings.Numbered(c->character));
    }
    out += '\t';
    out += ScoreText(grades.HalfPoints(grids));
    out += '\t';
    for (int k = 0; k < 3; ++k) out += kElementNames[Grades::ElementOfGrid(grids[k])];
    out += "\t";
    for (const Candidate* c : {&a, &b}) {
      const int e = elements[Code(c->character)];
      out += e < 5 ? kElementNames[e] : "未";
    }
    out += "\t";
    for (const Candidate* c : {&a, &b}) {  // one meaning a character; its own senses parted by "，"
      if (c == &b) out += "；";
      for (std::size_t at = 0; at < c->meaning.size(); at += CharLength(c->meaning, at)) {
        const std::string_view ch = c->meaning.substr(at, CharLength(c->meaning, at));
        out += ch == "；" ? std::string_view("，") : ch;
      }
    }
    out += "\t";
    const std::string ab = std::string(a.character) + std::string(b.character);
    for (const std::string& key : {ab, ab.substr(2) + ab.substr(0, 2)}) {
      const std::string_view row = verses[key];
      if (row.empty()) continue;
      const auto f = Fields(row);  // key line title author
      out += std::string(f[1]) + "——《" + std::string(f[2]) + "》" + std::string(f[3]);
      break;
    }
    out += "\n";
  }
  const std::string_view shown = to_utf8.Convert(out);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
  return 0;
}
