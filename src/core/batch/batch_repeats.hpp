#pragma once
// Which items of a list came before: a repeated name is scored once and its
// later copies are marked as repeats.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The distinct items seen so far, byte for byte. A million names hold a few
// hundred thousand distinct ones: their bytes go into one block, and an
// open-addressing table of their hashes finds them, with no allocation per
// item.
class BatchRepeats {
 public:
  BatchRepeats();
  // True when `item` was seen before; otherwise remembers it.
  bool Seen(std::string_view item);

 private:
  std::string_view Item(std::uint32_t index) const;
  void Place(std::uint64_t hash, std::uint32_t index);

  std::string bytes_;                // every distinct item, one after another
  std::vector<std::size_t> starts_;  // where each begins; one more at the end
  std::vector<std::uint64_t> hashes_;
  std::vector<std::uint32_t> places_;  // index + 1 of the item there; 0 is free
};

}  // namespace tavrin
