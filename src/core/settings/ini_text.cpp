#include "core/settings/ini_text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/io/file_output.hpp"
#include "core/text/encoding.hpp"
#include "core/text/search.hpp"

namespace tavrin {
namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FindText(a, b, CaseRule::IgnoreAscii) == 1;
}

// One line of the file: where it starts, its text without the line end, and
// where the next line starts.
struct Line {
  std::size_t start, end, next;
  std::string_view text;
};

std::vector<Line> LinesOf(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    const std::size_t text_end = end > start && bytes[end - 1] == '\r' ? end - 1 : end;
    lines.push_back({start, text_end, next, bytes.substr(start, text_end - start)});
    start = next;
  }
  return lines;
}

// "[name]" → name; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  // "]" can be the second byte of a character (誡 is D5 5D), so it is searched for.
  const int close = FindText(trimmed, "]");
  if (close < 0) return std::nullopt;
  return Trim(trimmed.substr(1, static_cast<std::size_t>(close) - 2));
}

// "key=value" → key; nothing for a comment or a line without "=".
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const int equals = FindText(trimmed, "=");
  if (equals < 1) return std::nullopt;
  return Trim(trimmed.substr(0, static_cast<std::size_t>(equals - 1)));
}

struct Found {
  bool section = false, key = false;
  std::size_t key_line = 0;     // the key's line, when found
  std::size_t section_end = 0;  // the line after the section's last key line
};

Found Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Found found;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i].text)) {
      if (inside) return found;  // the first section of that name ends here
      inside = SameName(*name, section);
      if (inside) {
        found.section = true;
        found.section_end = i + 1;
      }
      continue;
    }
    if (!inside) continue;
    if (const auto name = KeyName(lines[i].text)) {
      found.section_end = i + 1;
      if (SameName(*name, key)) {
        found.key = true;
        found.key_line = i;
        return found;
      }
    }
  }
  return found;
}

}  // namespace

std::optional<GbkText> IniText::Value(std::string_view section, std::string_view key) const {
  const std::vector<Line> lines = LinesOf(bytes_);
  const Found found = Locate(lines, section, key);
  if (!found.key) return std::nullopt;
  const std::string_view line = lines[found.key_line].text;
  return GbkText(Trim(line.substr(static_cast<std::size_t>(FindText(line, "=")))));
}

bool FitsOnOneLine(std::string_view text) {
  // GBK's second bytes start at 0x40, so a byte below 0x20 is always a
  // character of its own. DEL ends no line and reads back as it was written.
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!FitsOnOneLine(section) || !FitsOnOneLine(key) || !FitsOnOneLine(value)) return false;
  const std::vector<Line> lines = LinesOf(bytes_);
  const Found found = Locate(lines, section, key);
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (found.key) {
    const Line& line = lines[found.key_line];
    bytes_.replace(line.start, line.end - line.start, entry);
    return true;
  }
  // A file that does not end its last line gets a line end before anything new;
  // a last line that stops after its CR gets only the LF, so that the CR stays
  // a line end and does not become part of that line's value.
  auto ended = [&](std::size_t at) {
    if (at == 0 || bytes_[at - 1] == '\n') return std::string();
    return std::string(bytes_[at - 1] == '\r' ? "\n" : "\r\n");
  };
  if (found.section) {
    const std::size_t at = found.section_end < lines.size() ? lines[found.section_end].start : bytes_.size();
    bytes_.insert(at, ended(at) + entry + "\r\n");
    return true;
  }
  bytes_ += ended(bytes_.size()) + "[" + std::string(section) + "]\r\n" + entry + "\r\n";
  return true;
}

IniFile ReadIniFile(const std::string& path) {
  IniFile file;
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    file.state = errno == ENOENT ? IniFileState::Missing : IniFileState::Unreadable;
    return file;
  }
  // The size is asked before reading and the reading stops past the limit, so
  // that a huge file costs nothing and one that grows meanwhile is still caught.
  struct stat status {};
  std::string bytes;
  file.state = IniFileState::Read;
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    file.state = IniFileState::Unreadable;
  } else if (status.st_size > static_cast<off_t>(kMaxIniFileBytes)) {
    file.state = IniFileState::TooLarge;
  } else {
    char buffer[16384];
    while (file.state == IniFileState::Read) {
      const ssize_t count = read(descriptor, buffer, sizeof buffer);
      if (count == 0) break;
      if (count < 0) {
        if (errno != EINTR) file.state = IniFileState::Unreadable;
        continue;
      }
      bytes.append(buffer, static_cast<std::size_t>(count));
      if (bytes.size() > kMaxIniFileBytes) file.state = IniFileState::TooLarge;
    }
  }
  close(descriptor);
  if (file.state != IniFileState::Read) return file;

  // The batch list's rule: UTF-8 only when it has characters beyond ASCII
  // (pure ASCII is the same in both) and is well formed throughout, which GBK
  // text of any length almost never is.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string_view text = bytes;
  const std::string_view body = text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
  const bool beyond_ascii =
      std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if ((body.size() < text.size() || beyond_ascii) && IsUtf8(body)) {
    file.was_utf8 = true;
    file.gbk = Utf8ToGbkReplacing(body);
  } else {
    file.gbk = std::move(bytes);
  }
  return file;
}

GbkText ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view fallback) {
  IniFile file = ReadIniFile(path);
  if (file.state != IniFileState::Read) return GbkText(fallback);
  return IniText(std::move(file.gbk)).Value(section, key).value_or(GbkText(fallback));
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
  const IniEntry entry{key, value};
  return WriteIniValues(path, section, std::span(&entry, 1));
}

bool WriteIniValues(const std::string& path, std::string_view section, std::span<const IniEntry> entries) {
  // A missing file has no keys yet; one that exists but cannot be read (or is
  // too large to read) is not replaced by one of only these keys. The read's
  // own error tells which: asking afterwards whether the file exists could find
  // the one another process has just put there.
  IniFile file = ReadIniFile(path);
  if (file.state == IniFileState::TooLarge || file.state == IniFileState::Unreadable) return false;
  IniText ini(std::move(file.gbk));
  for (const auto& [key, value] : entries) {
    if (!ini.SetValue(section, key, value)) return false;
  }
  return ReplaceFile(path, ini.Bytes());
}

}  // namespace tavrin
