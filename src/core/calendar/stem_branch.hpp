#pragma once
// The ten heavenly stems, the twelve earthly branches and the sixty pillars
// they pair into, as values. A pillar is written as a stem followed by a branch
// (庚寅); the names are GBK and are used only where tables are read or text is
// written. What the built-in tables say about them (elements, hidden stems,
// nayin) is in pillar_lookups.hpp.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/gbk_text.hpp"

namespace tavrin::calendar {

enum class Stem : std::uint8_t { Jia, Yi, Bing, Ding, Wu, Ji, Geng, Xin, Ren, Gui };
enum class Branch : std::uint8_t { Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu, Hai };
enum class Polarity : std::uint8_t { Yang, Yin };

inline constexpr int kStemCount = 10, kBranchCount = 12, kCycleLength = 60;

constexpr int IndexOf(Stem stem) { return static_cast<int>(stem); }
constexpr int IndexOf(Branch branch) { return static_cast<int>(branch); }

// The stem or branch `index` places after 甲 or 子, counted round the ring
// (negative and large counts wrap).
constexpr Stem StemAt(std::int64_t index) {
  return static_cast<Stem>((index % kStemCount + kStemCount) % kStemCount);
}
constexpr Branch BranchAt(std::int64_t index) {
  return static_cast<Branch>((index % kBranchCount + kBranchCount) % kBranchCount);
}

// The stems alternate from 甲: 甲 丙 戊 庚 壬 are yang, 乙 丁 己 辛 癸 yin; the
// branches likewise from 子. Only a stem and a branch of one polarity pair.
constexpr Polarity PolarityOf(Stem stem) { return IndexOf(stem) % 2 == 0 ? Polarity::Yang : Polarity::Yin; }
constexpr Polarity PolarityOf(Branch branch) {
  return IndexOf(branch) % 2 == 0 ? Polarity::Yang : Polarity::Yin;
}

std::string_view StemName(Stem stem);        // 甲 … 癸
std::string_view BranchName(Branch branch);  // 子 … 亥
std::string_view AnimalName(Branch branch);  // 鼠 … 猪, the zodiac animal of a year's branch

// The stem or branch of that name; nothing for any other text.
std::optional<Stem> StemNamed(std::string_view name);
std::optional<Branch> BranchNamed(std::string_view name);

// One of the sixty pillars of the cycle, 甲子 (0) … 癸亥 (59): stem and branch
// advance together, so a pillar's place in the cycle fixes both.
class Pillar {
 public:
  constexpr Pillar() = default;  // 甲子

  // The pillar `index` places after 甲子, counted round the cycle.
  static constexpr Pillar AtCycle(std::int64_t index) {
    Pillar pillar;
    pillar.index_ = static_cast<std::uint8_t>((index % kCycleLength + kCycleLength) % kCycleLength);
    return pillar;
  }
  // The pillar of a stem and a branch; nothing when their polarities differ
  // (甲丑 is no pillar). The place n has n mod 10 = stem and n mod 12 = branch,
  // which 6·stem − 5·branch satisfies modulo 60.
  static constexpr std::optional<Pillar> Of(Stem stem, Branch branch) {
    if (PolarityOf(stem) != PolarityOf(branch)) return std::nullopt;
    return AtCycle(6 * IndexOf(stem) - 5 * IndexOf(branch));
  }

  constexpr int CycleIndex() const { return index_; }
  constexpr Stem stem() const { return StemAt(index_); }
  constexpr Branch branch() const { return BranchAt(index_); }
  GbkText Name() const;  // 庚寅

  friend constexpr bool operator==(Pillar, Pillar) = default;

 private:
  std::uint8_t index_ = 0;
};

// The pillar of that name (庚寅); nothing for any other text.
std::optional<Pillar> PillarNamed(std::string_view name);

}  // namespace tavrin::calendar
