#pragma once
// How a typed name becomes the characters that are scored: blanks removed,
// digits, Latin letters and common punctuation cleaned away, then cut to at most
// four surname and six given-name bytes of whole characters (two and three
// Chinese characters); the positions below are read by byte position.
#include <optional>
#include <string_view>

#include "core/text/gbk_text.hpp"

namespace tavrin {

// Removes every ASCII space and full-width space (A1 A1).
GbkText RemoveBlanks(std::string_view text);

// Removes blanks, then every digit, Latin letter (either case) and one of
// ?!.()[]{};:,<>|\/-+= at character boundaries. Other ASCII (such as "_") stays.
GbkText CleanNameText(std::string_view text);

struct CleanedName {
  GbkText surname;  // at most 4 bytes
  GbkText given;    // at most 6 bytes
  // The characters by byte position; empty where the text is too short.
  GbkText Surname1() const { return Slot(surname, 0); }
  GbkText Surname2() const { return Slot(surname, 2); }
  GbkText Given1() const { return Slot(given, 0); }
  GbkText Given2() const { return Slot(given, 2); }
  GbkText Given3() const { return Slot(given, 4); }
  // A name can be scored only when its first surname and given characters exist.
  bool IsScorable() const { return !Surname1().empty() && !Given1().empty(); }

 private:
  static GbkText Slot(const GbkText& text, std::size_t at) {
    return at < text.size() ? text.substr(at, 2) : GbkText();
  }
};

CleanedName CleanName(std::string_view surname, std::string_view given);

// The two parts of a name: the surname and the given name.
enum class NamePart { Surname, Given };

// Why a name cannot be scored, and in which part the fault lies: the window
// puts the keyboard focus into that part's box, the command line names that
// argument.
struct NameRefusal {
  enum class Reason {
    Blank,        // the part holds nothing but blanks
    NoHanzi,      // cleaning leaves nothing of the part
    Uncountable,  // `character` is not a hanzi with a stroke count
  };
  Reason reason = Reason::Blank;
  NamePart part = NamePart::Surname;
  GbkText character;  // the character refused; empty for the other reasons
};

// Said when a part holds nothing but blanks, and when cleaning leaves nothing of it.
inline constexpr std::string_view kAskForSurname = "请输入宝宝姓氏";
inline constexpr std::string_view kAskForGiven = "请输入宝宝名字";
inline constexpr std::string_view kWriteInHanzi = "宝宝的姓名请用汉字书写";

// The refusal as the person is told, in Chinese.
GbkText NameRefusalText(const NameRefusal& refusal);

// A name is scored only when both parts hold something after cleaning and
// every character left is a GBK hanzi with a stroke count: a count of 0 would
// give grids, readings and a score that look like facts and are not. Nothing
// when the name can be scored; otherwise the first fault, the surname first.
std::optional<NameRefusal> RefuseName(const CleanedName& name);

// “①”不是可以计算笔划的汉字，请换一个字
GbkText UncountableCharacterMessage(std::string_view character);

}  // namespace tavrin
