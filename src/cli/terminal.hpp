#pragma once
// The terminal edge of tavrin-cli: arguments arrive and output leaves as UTF-8,
// while everything inside is GBK. Nothing from the input reaches the terminal
// as a control character: a stray escape sequence could rewrite the screen.
#include <optional>
#include <string>
#include <string_view>

#include "core/text/gbk_text.hpp"

namespace tavrin::cli {

// The GBK form of a UTF-8 argument, or nothing when it holds a character with no
// GBK form (or is not UTF-8).
std::optional<GbkText> ArgumentToGbk(std::string_view utf8);

// Why UTF-8 text from `from` on has no GBK form, to follow the name of the
// argument or line in a message: "is not valid UTF-8 (byte \xFF)" or "holds
// U+D55C, a character with no GBK form". A script that feeds Latin-1 or a
// broken file needs to hear that, not that some character is missing from GBK.
GbkText NoGbkFormReason(std::string_view utf8, std::size_t from = 0);

// The most characters of an argument a message shows whole; a longer one is cut
// to its first kShownHead characters, "…" and its length in characters, so that
// a pasted file does not fill the terminal with one error line.
inline constexpr std::size_t kShownCharacters = 80;
inline constexpr std::size_t kShownHead = 40;

// A UTF-8 argument as a message may echo it, in GBK like the rest of the
// message: every control character (TAB and line ends included) and every
// character with no GBK form is named by its code ("U+001B", "U+D55C"), a byte
// that is not UTF-8 by its value ("\xFF"), and a long argument is cut as above
// ("王王…(43000 characters)").
GbkText ShownArgument(std::string_view utf8);

// The same for a path, which is never cut: a person needs all of it, the file's
// name at its end most of all, to find what could not be read or written.
GbkText ShownPath(std::string_view utf8);

// GBK text with every control character named by its code ("U+0009"), for a
// field that must not hold one.
GbkText ShownText(std::string_view gbk);

// Writes GBK text to standard output as UTF-8. False once standard output has
// failed (a full disk, /dev/full): the caller stops and reports it with
// FailOutput. Control characters other than TAB and LF, which no output of
// ours holds, are written as their codes.
[[nodiscard]] bool WriteOut(std::string_view gbk);
// The same for a command that writes its whole output once and ends: a
// failure is remembered and reported, exit 1, when Main flushes at the end.
void PrintOut(std::string_view gbk);
// Flushes what is buffered; false when standard output failed at any point.
[[nodiscard]] bool FinishOut();
// The system's reason for the first failure of standard output, in English.
std::string OutputFailureReason();

// Writes a GBK message to standard error as UTF-8, control characters as above.
void PrintError(std::string_view gbk);

}  // namespace tavrin::cli
