#include "core/calendar/pillar_lookups.hpp"

#include <algorithm>
#include <string>

#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin::calendar {
namespace {

// Rows of the tables end with CR LF; each is opened by its key.
std::vector<std::string_view> Rows(std::string_view table) { return SplitText(table, "\r\n"); }

// Rows `|甲|木|`.
struct ElementTable {
  std::array<Element, kStemCount> stems{};
  std::array<Element, kBranchCount> branches{};
};
const ElementTable& Elements() {
  static const ElementTable table = [] {
    ElementTable read;
    read.stems.fill(Element::Unknown);
    read.branches.fill(Element::Unknown);
    for (std::string_view row : Rows(data::ElementOfTable())) {
      const std::string_view key = TextBefore(TextAfter(row, "|"), "|");
      const Element element = ElementNamed(TextBefore(TextAfter(TextAfter(row, "|"), "|"), "|"));
      if (const std::optional<Stem> stem = StemNamed(key))
        read.stems[static_cast<std::size_t>(*stem)] = element;
      if (const std::optional<Branch> branch = BranchNamed(key))
        read.branches[static_cast<std::size_t>(*branch)] = element;
    }
    return read;
  }();
  return table;
}

// The parts of a branch's hidden stems. The main stem is of the branch's own
// element. In the four earth branches that close a season (辰 未 戌 丑) the
// middle stem carries on that season, the element of the branch before; in the
// others the earth's 戊 is the residual and any other stem the middle.
HiddenStems ByPart(Branch branch, const HiddenStems& listed) {
  HiddenStems parts = listed;
  std::span<Stem> stems(parts.stems.data(), parts.count);
  const auto own = std::find_if(stems.begin(), stems.end(),
                                [&](Stem stem) { return ElementOf(stem) == ElementOf(branch); });
  if (own == stems.end()) return parts;
  std::rotate(stems.begin(), own, own + 1);
  if (parts.count < 3) return parts;
  const bool closes_a_season = ElementOf(branch) == Element::Earth;
  const Element season = ElementOf(BranchAt(IndexOf(branch) - 1));
  const auto is_middle = [&](Stem stem) {
    return closes_a_season ? ElementOf(stem) == season : stem != Stem::Wu;
  };
  if (!is_middle(parts.stems[1]) && is_middle(parts.stems[2])) std::swap(parts.stems[1], parts.stems[2]);
  return parts;
}

// Rows `丑—癸己辛//`: the stems a branch hides, in no order of their parts.
const std::array<HiddenStems, kBranchCount>& HiddenStemRows() {
  static const std::array<HiddenStems, kBranchCount> table = [] {
    std::array<HiddenStems, kBranchCount> read{};
    for (std::string_view row : Rows(data::HiddenStemTable())) {
      const std::optional<Branch> branch = BranchNamed(TextBefore(row, "—"));
      if (!branch) continue;
      HiddenStems listed;
      const std::string_view stems = TextBefore(TextAfter(row, "—"), "//");
      for (std::size_t at = 0; at + 1 < stems.size() && listed.count < listed.stems.size(); at += 2) {
        if (const std::optional<Stem> stem = StemNamed(stems.substr(at, 2)))
          listed.stems[listed.count++] = *stem;
      }
      read[static_cast<std::size_t>(*branch)] = ByPart(*branch, listed);
    }
    return read;
  }();
  return table;
}

// Rows `|1|丑|`.
const std::array<std::optional<Branch>, 24>& HourBranches() {
  static const std::array<std::optional<Branch>, 24> branches = [] {
    std::array<std::optional<Branch>, 24> read{};
    for (std::string_view row : Rows(data::HourBranchTable())) {
      const std::string_view hour = TextBefore(TextAfter(row, "|"), "|");
      const int number = ReadNumber(hour);
      if (hour.empty() || number < 0 || number >= 24 || std::to_string(number) != hour) continue;
      read[static_cast<std::size_t>(number)] =
          BranchNamed(TextBefore(TextAfter(TextAfter(row, "|"), "|"), "|"));
    }
    return read;
  }();
  return branches;
}

// One run-on line of entries `甲子乙丑海中金` separated by `，`: two pillars
// (eight bytes) and a name of three characters.
const std::array<Nayin, kCycleLength>& NayinTable() {
  static const std::array<Nayin, kCycleLength> table = [] {
    std::array<Nayin, kCycleLength> read{};
    for (std::string_view entry : SplitText(data::NayinTable(), "，")) {
      if (entry.size() != 14) continue;
      const std::optional<Pillar> first = PillarNamed(entry.substr(0, 4));
      const std::optional<Pillar> second = PillarNamed(entry.substr(4, 4));
      if (!first || !second) continue;
      const Nayin nayin{*first, entry.substr(8), ElementNamed(entry.substr(12))};
      read[static_cast<std::size_t>(first->CycleIndex())] = nayin;
      read[static_cast<std::size_t>(second->CycleIndex())] = nayin;
    }
    return read;
  }();
  return table;
}

// Rows `鼠//千手观音//`, keyed by the animal's name.
const std::array<std::string_view, kBranchCount>& PatronBuddhas() {
  static const std::array<std::string_view, kBranchCount> buddhas = [] {
    std::array<std::string_view, kBranchCount> read{};
    for (std::string_view row : Rows(data::PatronBuddhaTable())) {
      for (int b = 0; b < kBranchCount; ++b) {
        if (TextBefore(row, "//") == AnimalName(BranchAt(b)))
          read[static_cast<std::size_t>(b)] = TextBefore(TextAfter(row, "//"), "//");
      }
    }
    return read;
  }();
  return buddhas;
}

}  // namespace

Element ElementOf(Stem stem) { return Elements().stems[static_cast<std::size_t>(stem)]; }
Element ElementOf(Branch branch) { return Elements().branches[static_cast<std::size_t>(branch)]; }

GbkText PillarElements(Pillar pillar) {
  return GbkText(ElementName(ElementOf(pillar.stem()))).append(ElementName(ElementOf(pillar.branch())));
}

const HiddenStems& HiddenStemsOf(Branch branch) { return HiddenStemRows()[static_cast<std::size_t>(branch)]; }

std::optional<Branch> HourBranch(int hour) {
  if (hour < 0 || hour >= 24) return std::nullopt;
  return HourBranches()[static_cast<std::size_t>(hour)];
}

std::string_view HourBranchName(int hour) {
  const std::optional<Branch> branch = HourBranch(hour);
  return branch ? BranchName(*branch) : "未知";
}

GbkText Nayin::Entry() const {
  return first.Name().append(Pillar::AtCycle(first.CycleIndex() + 1).Name()).append(name);
}

const Nayin& NayinOf(Pillar pillar) { return NayinTable()[static_cast<std::size_t>(pillar.CycleIndex())]; }

std::string_view PatronBuddha(Branch year_branch) {
  return PatronBuddhas()[static_cast<std::size_t>(year_branch)];
}

}  // namespace tavrin::calendar
