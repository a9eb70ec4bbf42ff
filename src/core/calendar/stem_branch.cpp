#include "core/calendar/stem_branch.hpp"

#include <array>

namespace tavrin::calendar {
namespace {

constexpr std::array<std::string_view, kStemCount> kStemNames = {"甲", "乙", "丙", "丁", "戊",
                                                                 "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, kBranchCount> kBranchNames = {"子", "丑", "寅", "卯", "辰", "巳",
                                                                     "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, kBranchCount> kAnimalNames = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                                     "马", "羊", "猴", "鸡", "狗", "猪"};

template <typename Value, std::size_t N>
std::optional<Value> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Value>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view StemName(Stem stem) { return kStemNames[static_cast<std::size_t>(stem)]; }
std::string_view BranchName(Branch branch) { return kBranchNames[static_cast<std::size_t>(branch)]; }
std::string_view AnimalName(Branch branch) { return kAnimalNames[static_cast<std::size_t>(branch)]; }

std::optional<Stem> StemNamed(std::string_view name) { return Named<Stem>(kStemNames, name); }
std::optional<Branch> BranchNamed(std::string_view name) { return Named<Branch>(kBranchNames, name); }

GbkText Pillar::Name() const {
  GbkText name(StemName(stem()));
  return name.append(BranchName(branch()));
}

std::optional<Pillar> PillarNamed(std::string_view name) {
  // Every stem and branch name is one GBK character of two bytes.
  if (name.size() != 4) return std::nullopt;
  const std::optional<Stem> stem = StemNamed(name.substr(0, 2));
  const std::optional<Branch> branch = BranchNamed(name.substr(2, 2));
  if (!stem || !branch) return std::nullopt;
  return Pillar::Of(*stem, *branch);
}

}  // namespace tavrin::calendar
