// The settings file: a value written under any section and key that a line can
// hold reads back as written (blanks around it aside), and every other entry
// of the file reads as before; a section, key or value with a control
// character below 0x20 (line ends and NUL included) is refused and the file is
// unchanged.
#include "core/settings/ini_text.hpp"
#include "core/text/search.hpp"
#include "fuzz_support.hpp"

namespace tavrin {
namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A name a "[section]" or "key=" line can hold: not blank, no blanks around
// it, and nothing the line reader takes as its end.
bool Holdable(std::string_view name, std::string_view ender) {
  return !name.empty() && Trim(name) == name && FindText(name, ender) < 0 &&
         !(IsLeadByte(name.back()) && IsCharBoundary(name, name.size() - 1));
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FindText(a, b, CaseRule::IgnoreAscii) == 1;
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::vector<std::string> fields = fuzz::Fields(data, size, 6);
  const std::string &section = fields[0], &key = fields[1], &value = fields[2];
  const std::string &other_section = fields[3], &other_key = fields[4], &file = fields[5];

  IniText ini(file);
  const std::optional<GbkText> other_before = ini.Value(other_section, other_key);
  const bool one_line = FitsOnOneLine(section) && FitsOnOneLine(key) && FitsOnOneLine(value);
  FUZZ_CHECK(ini.SetValue(section, key, value) == one_line);
  if (!one_line) {
    FUZZ_CHECK(ini.Bytes() == file);
    return 0;
  }
  const bool holdable =
      Holdable(section, "]") && Holdable(key, "=") && key.front() != '[' && key.front() != ';';
  if (holdable) {
    FUZZ_CHECK(ini.Value(section, key) == GbkText(Trim(value)));
    if (!SameName(Trim(other_section), section) || !SameName(Trim(other_key), key))
      FUZZ_CHECK(ini.Value(other_section, other_key) == other_before);
    // The file as written reads the same when read afresh.
    FUZZ_CHECK(IniText(ini.Bytes()).Value(section, key) == GbkText(Trim(value)));
  }
  return 0;
}
