#include "core/batch/batch_repeats.hpp"

#include <algorithm>
#include <cstring>

namespace tavrin {
namespace {

std::uint64_t HashOf(std::string_view item) {
  // Eight bytes at a time, each word mixed in by a multiply: a name is one word.
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ item.size();
  for (std::size_t at = 0; at < item.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, item.data() + at, std::min<std::size_t>(8, item.size() - at));
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  return hash;
}

}  // namespace

BatchRepeats::BatchRepeats() : starts_{0}, places_(1024) {}

std::string_view BatchRepeats::Item(std::uint32_t index) const {
  return std::string_view(bytes_).substr(starts_[index], starts_[index + 1] - starts_[index]);
}

bool BatchRepeats::Seen(std::string_view item) {
  const std::uint64_t hash = HashOf(item);
  const std::size_t mask = places_.size() - 1;
  for (std::size_t place = hash & mask; places_[place] != 0; place = (place + 1) & mask) {
    const std::uint32_t index = places_[place] - 1;
    if (hashes_[index] == hash && Item(index) == item) return true;
  }
  const auto index = static_cast<std::uint32_t>(hashes_.size());
  bytes_ += item;
  starts_.push_back(bytes_.size());
  hashes_.push_back(hash);
  if (2 * hashes_.size() > places_.size()) {  // at most half full
    places_.assign(2 * places_.size(), 0);
    for (std::uint32_t i = 0; i < index; ++i) Place(hashes_[i], i);
  }
  Place(hash, index);
  return false;
}

void BatchRepeats::Place(std::uint64_t hash, std::uint32_t index) {
  const std::size_t mask = places_.size() - 1;
  std::size_t place = hash & mask;
  while (places_[place] != 0) place = (place + 1) & mask;
  places_[place] = index + 1;
}

}  // namespace tavrin
