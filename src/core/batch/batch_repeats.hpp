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
// hundred thousand distinct ones, and the time goes into reaching the table
// rather than into comparing: an item of up to eight bytes (a name of up to
// four characters) is kept in its place of an open-addressing table, so one
// probe settles it; a longer item is kept in one block of bytes and its place
// holds its hash. Nothing is allocated per item.
class BatchRepeats {
 public:
  BatchRepeats();
  // True when `item` was seen before; otherwise remembers it.
  bool Seen(std::string_view item);

 private:
  struct Place {
    std::uint64_t word;   // the item's bytes (up to eight), or its hash
    std::uint32_t size;   // the item's size + 1; 0 is a free place
    std::uint32_t index;  // a longer item's index + 1 in `starts_`
  };
  std::string_view LongItem(std::uint32_t index) const;
  void Put(const Place& entry, std::uint64_t hash);

  std::vector<Place> places_;
  std::size_t used_ = 0;
  std::string bytes_;                // every distinct longer item, one after another
  std::vector<std::size_t> starts_;  // where each begins; one more at the end
};

}  // namespace tavrin
