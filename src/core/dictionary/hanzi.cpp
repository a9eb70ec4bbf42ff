#include "core/dictionary/hanzi.hpp"

#include <array>
#include <atomic>
#include <bitset>
#include <mutex>
#include <string>

#include "core/text/encoding.hpp"

namespace tavrin {
namespace {

// One bit per two-byte code, filled from the C library's own GBK so that the
// rule is the same conversion the edges use. The codes of one lead byte are
// converted together at the first question about any of them, through one
// descriptor: a name asks about two or three lead bytes, and converting all
// 24,000 codes up front took longer than the rest of the name test.
class HanziCodes {
 public:
  bool Test(unsigned lead, unsigned trail) {
    if (lead < kFirstLead || lead > kLastLead) return false;
    const std::size_t row = lead - kFirstLead;
    // The flag spares a filled row call_once's own set-up, which a batch of a
    // million names would pay for every character.
    if (!ready_[row].load(std::memory_order_acquire)) {
      std::call_once(filled_[row], [&] {
        Fill(lead, rows_[row]);
        ready_[row].store(true, std::memory_order_release);
      });
    }
    return rows_[row].test(trail);
  }

 private:
  static constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;

  static void Fill(unsigned lead, std::bitset<256>& row) {
    Recoder to_utf8("UTF-8", "GBK");
    std::string utf8;
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (!to_utf8.Convert(std::string_view(code, 2), utf8) || utf8.size() != 3) continue;
      const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
      const unsigned point = (bytes[0] & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
      if ((point >= 0x4E00 && point <= 0x9FA5) || (point >= 0xF900 && point <= 0xFAFF) || point == 0x3007) {
        row.set(trail);
      }
    }
  }

  std::array<std::once_flag, kLastLead - kFirstLead + 1> filled_;
  std::array<std::atomic<bool>, kLastLead - kFirstLead + 1> ready_{};
  std::array<std::bitset<256>, kLastLead - kFirstLead + 1> rows_;
};

}  // namespace

bool IsGbkHanzi(std::string_view character) {
  if (character.size() != 2) return false;
  static HanziCodes codes;
  return codes.Test(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]));
}

}  // namespace tavrin
