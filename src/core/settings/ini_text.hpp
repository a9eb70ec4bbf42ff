#pragma once
// INI files with the semantics of the classic private-profile functions, over
// GBK bytes: "[section]" lines, "key=value" lines, section and key names
// compared without regard to ASCII case and trimmed of blanks, the first
// occurrence winning. Writing one value keeps every other section, key,
// comment and line of the file as it was.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/gbk_text.hpp"

namespace tavrin {

class IniText {
 public:
  explicit IniText(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  // The value of `key` in `section`, blanks around it removed; nothing when the
  // section or key is absent.
  std::optional<GbkText> Value(std::string_view section, std::string_view key) const;

  // Replaces the key's line, or adds it at the end of its section, or adds the
  // section at the end of the file. A section, key or value holding a control
  // character below 0x20 (a line end, NUL, tab…) cannot be kept on one line as
  // it is: it is refused, false, and the text stays as it was.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Whether the text holds no control character below 0x20, so that a line can
// keep it as it is.
bool FitsOnOneLine(std::string_view text);

// Settings files beyond this size are not read (nor saved over): no settings
// the product writes come near it, and reading a huge one would stall the start.
inline constexpr std::size_t kMaxIniFileBytes = std::size_t{1} << 20;

enum class IniFileState { Missing, Read, TooLarge, Unreadable };

// A settings file as GBK bytes. One that is valid UTF-8 with characters beyond
// ASCII (with or without a byte order mark) was saved by another editor and is
// converted, so that it is read as meant and the next save makes it GBK whole.
struct IniFile {
  IniFileState state = IniFileState::Missing;
  std::string gbk;  // when Read
  bool was_utf8 = false;
};
IniFile ReadIniFile(const std::string& path);

// The value of a key in the INI file at `path` (UTF-8 path), or `fallback`
// when the file, section or key is missing, or the file cannot be read or is
// too large.
GbkText ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view fallback);

// Sets one value in the INI file at `path`, creating it when missing; the file
// is replaced whole and safely. False when it could not be written, and then
// the file is as it was: one that could not be read, or is too large, is never
// replaced, and neither is a file asked to take a value no line can hold.
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

// Sets several values of one section, in their order, with one replacement of
// the file: another process reading or writing it meanwhile sees all of them
// or none, and a crash leaves the old file whole. The bytes are those that
// writing the values one by one would give.
using IniEntry = std::pair<std::string_view, std::string_view>;  // key, value
bool WriteIniValues(const std::string& path, std::string_view section, std::span<const IniEntry> entries);

}  // namespace tavrin
