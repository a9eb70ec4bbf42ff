#include "core/dictionary/traditional.hpp"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>

#include <bitset>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/dictionary/index.hpp"
#include "core/text/encoding.hpp"
#include "core/text/search.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {
namespace {

// The traditional form of one character needs only OpenCC's character table:
// the phrase table of its full simplified-to-traditional configuration is ten
// times the size and never matches a single character. The configuration
// below maps each character on its own (an empty segmentation dictionary
// splits the text into single characters) through that table alone, so loading
// it takes a few milliseconds instead of a hundred. The file is found where
// OpenCC keeps its data; the package's full configuration names the same one.
constexpr const char* kCharacterTableConfig = R"({
  "name": "Simplified to traditional Chinese, character by character",
  "segmentation": {"type": "mmseg", "dict": {"type": "group", "dicts": []}},
  "conversion_chain": [{"dict": {"type": "ocd2", "file": "STCharacters.ocd2"}}]
})";

// Loaded at the first conversion (by whichever thread asks first) and shared
// by every thread afterwards, one call at a time. A character is converted
// through the configuration's one conversion directly: with no segmentation
// dictionary the whole text is one segment, which the full converter would
// hand to that same conversion and copy out again through a string stream.
// The two encoding descriptors stay open for the same reason: opening them
// cost more than the rest of a character's conversion.
class SharedConverter {
 public:
  std::optional<GbkText> Convert(std::string_view gbk) {
    std::call_once(loaded_, [this] {
      try {
        opencc::Config config;
        converter_ = config.NewFromString(kCharacterTableConfig, "");
        conversion_ = converter_->GetConversionChain()->GetConversions().front();
      } catch (const std::exception&) {
        converter_.reset();  // no OpenCC data installed: the mapping cannot be had
        conversion_.reset();
      }
    });
    std::lock_guard lock(mutex_);
    if (!to_utf8_.Convert(gbk, utf8_) || !conversion_) return std::nullopt;
    std::string traditional;
    try {
      traditional = Traditional(gbk.size() == 2 && IsLeadByte(gbk[0]));
    } catch (const std::exception&) {
      return std::nullopt;
    }
    GbkText result;
    if (!to_gbk_.Convert(traditional, result)) return std::nullopt;
    return result;
  }

 private:
  // The conversion of utf8_. It replaces each character by its dictionary
  // entry's first form, the longest entry that starts there winning; for one
  // character (a two-byte GBK character is one) that is the entry for the
  // character or the character itself, looked up here without the string
  // stream the conversion builds for every text.
  std::string Traditional(bool one_character) const {
    if (one_character) {
      const opencc::Optional<const opencc::DictEntry*> entry = conversion_->GetDict()->MatchPrefix(utf8_);
      if (entry.IsNull()) return utf8_;
      if (entry.Get()->KeyLength() == utf8_.size()) return entry.Get()->GetDefault();
    }
    return conversion_->Convert(utf8_);
  }

  std::once_flag loaded_;
  std::mutex mutex_;
  opencc::ConverterPtr converter_;
  opencc::ConversionPtr conversion_;
  Recoder to_utf8_{"UTF-8", "GBK"}, to_gbk_{"GBK", "UTF-8"};
  std::string utf8_;
};

// The two-byte characters that the overrides table has a row "√" + character
// + "|" for, found in one pass over it: the rows its search finds, so that a
// character without one skips the search.
const std::bitset<65536>& OverriddenCodes() {
  static const std::bitset<65536> codes = [] {
    std::bitset<65536> overridden;
    const std::string_view table = data::TraditionalOverrides();
    for (std::size_t at = 0; at < table.size(); at += CharLengthAt(table, at)) {
      if (table.substr(at, 2) == "√" && at + 4 < table.size() && IsLeadByte(table[at + 2]) &&
          table[at + 4] == '|') {
        overridden.set(CharacterIndex::Code(table.substr(at + 2, 2)));
      }
    }
    return overridden;
  }();
  return codes;
}

// The form of the first row "√" + character + "|" of SimpTradStrokes, as the index keeps it.
std::string_view SimpTradFormBySearch(std::string_view character) {
  const GbkText key = "√" + GbkText(character) + "|";
  const std::string_view table = data::SimpTradStrokes();
  const int position = FindText(table, key);
  return position > 0 ? TextBefore(table.substr(static_cast<std::size_t>(position - 1) + key.size()), "|")
                      : std::string_view();
}

}  // namespace

std::optional<GbkText> CharacterTableForm(std::string_view text) {
  // Never destroyed: freeing OpenCC's table entry by entry at exit cost
  // six per cent of a name test, and the end of the process frees it anyway.
  static SharedConverter& converter = *new SharedConverter;
  return converter.Convert(text);
}

GbkText TraditionalForm(std::string_view text) {
  if (text.empty()) return {};
  if (text == "钟") return "鍾";
  const bool two_byte = text.size() == 2 && IsLeadByte(text[0]);
  if (!two_byte || OverriddenCodes().test(CharacterIndex::Code(text))) {
    const GbkText key = "√" + GbkText(text) + "|";
    if (FindText(data::TraditionalOverrides(), key) > 0) {
      return GbkText(FieldAfter(data::TraditionalOverrides(), key));
    }
  }
  // A character beyond GB2312's hanzi is shown as the form it is counted as:
  // the traditional form of its SimpTradStrokes row when it is a simplified
  // form, otherwise itself (a traditional form or a variant typed as it stands).
  if (two_byte) {
    const auto lead = static_cast<unsigned char>(text[0]), trail = static_cast<unsigned char>(text[1]);
    if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1) {
      const CharacterIndex* index = CharacterIndex::IfWorthIt();
      const std::string_view form = index ? index->SimpTradForm(text) : SimpTradFormBySearch(text);
      return GbkText(form.empty() ? text : form);
    }
  }
  if (std::optional<GbkText> form = CharacterTableForm(text)) return std::move(*form);
  return GbkText(text.size(), ' ');
}

}  // namespace tavrin
