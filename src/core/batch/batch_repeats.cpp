#include "core/batch/batch_repeats.hpp"

#include <algorithm>
#include <cstring>

namespace tavrin {
namespace {

std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ull;
  return hash ^ hash >> 33;
}

// Up to eight bytes as one number (the rest zero).
std::uint64_t Packed(std::string_view bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes.data(), std::min<std::size_t>(8, bytes.size()));
  return word;
}

std::uint64_t HashOf(std::string_view item) {
  std::uint64_t hash = item.size();
  for (std::size_t at = 0; at < item.size(); at += 8) hash = Mix(hash ^ Packed(item.substr(at)));
  return Mix(hash);
}

// The hash that places an item: for a short one, of its packed bytes and
// size, so that the table can place it again from its place alone.
std::uint64_t PlaceHash(std::uint64_t word, std::size_t size) {
  return Mix(word ^ (size * 0x9E3779B97F4A7C15ull));
}

}  // namespace

BatchRepeats::BatchRepeats() : places_(1024), starts_{0} {}

std::string_view BatchRepeats::LongItem(std::uint32_t index) const {
  return std::string_view(bytes_).substr(starts_[index], starts_[index + 1] - starts_[index]);
}

bool BatchRepeats::Seen(std::string_view item) {
  const bool short_item = item.size() <= 8;
  const std::uint64_t word = short_item ? Packed(item) : HashOf(item);
  const std::uint64_t hash = short_item ? PlaceHash(word, item.size()) : word;
  const auto size = static_cast<std::uint32_t>(item.size() + 1);
  const std::size_t mask = places_.size() - 1;
  for (std::size_t at = hash & mask; places_[at].size != 0; at = (at + 1) & mask) {
    const Place& place = places_[at];
    if (place.size == size && place.word == word && (short_item || LongItem(place.index - 1) == item))
      return true;
  }
  Place entry{word, size, 0};
  if (!short_item) {
    bytes_ += item;
    starts_.push_back(bytes_.size());
    entry.index = static_cast<std::uint32_t>(starts_.size() - 1);
  }
  if (2 * (used_ + 1) > places_.size()) {  // at most half full
    std::vector<Place> old(2 * places_.size());
    old.swap(places_);
    used_ = 0;
    for (const Place& kept : old) {
      if (kept.size != 0) Put(kept, kept.index != 0 ? kept.word : PlaceHash(kept.word, kept.size - 1));
    }
  }
  Put(entry, hash);
  return false;
}

void BatchRepeats::Put(const Place& entry, std::uint64_t hash) {
  const std::size_t mask = places_.size() - 1;
  std::size_t at = hash & mask;
  while (places_[at].size != 0) at = (at + 1) & mask;
  places_[at] = entry;
  ++used_;
}

}  // namespace tavrin
