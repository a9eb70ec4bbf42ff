#include "core/text/search.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

namespace tavrin {
namespace {

char FoldAscii(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

// True when a pattern's last byte is a lead byte standing alone: in a text it
// could be the first half of a character, and a match there would cut it.
bool EndsOpen(std::string_view pattern) {
  return !pattern.empty() && IsLeadByte(pattern.back()) && IsCharBoundary(pattern, pattern.size() - 1);
}

// A match that starts on a character boundary also ends on one, because its
// bytes split into characters as the pattern's do, except when the pattern ends
// open and the text goes on with a trail byte.
bool EndsOnBoundary(std::string_view text, std::size_t end, bool open_end) {
  return !open_end || end >= text.size() || !IsTrailByte(text[end]);
}

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern, CaseRule mode,
               bool open_end) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char a = text[at + i], b = pattern[i];
    // Folding only touches A–Z, so a lead or trail byte of a Chinese character is
    // compared exactly even in the case-insensitive mode.
    if (mode == CaseRule::Exact ? a != b : FoldAscii(a) != FoldAscii(b)) return false;
  }
  return EndsOnBoundary(text, at + pattern.size(), open_end);
}

// The first byte match of a non-empty pattern at or after `from`. glibc's memmem
// skips ahead by pairs of bytes, which matters in tables full of "|".
std::size_t ByteFind(std::string_view text, std::string_view pattern, std::size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const void* found = memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
               : std::string_view::npos;
}

int FindFirstBoundary(std::string_view text, std::size_t start) {
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
    if (at >= start) return static_cast<int>(at + 1);
  }
  return -1;
}

bool HasAsciiLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

int FindText(std::string_view text, std::string_view pattern, CaseRule mode, int from) {
  if (text.empty()) return -1;
  const std::size_t start = from > 1 ? static_cast<std::size_t>(from - 1) : 0;
  if (mode == CaseRule::Exact || !HasAsciiLetter(pattern)) {
    // Every lookup scans a table from its start, so this is the hot path of the
    // whole system: let the library find byte matches, and walk the character
    // boundaries (a lead byte opens two bytes) only up to each candidate.
    if (pattern.empty()) return FindFirstBoundary(text, start);
    const bool open_end = EndsOpen(pattern);
    std::size_t boundary = 0;
    for (std::size_t candidate = ByteFind(text, pattern, 0); candidate != std::string_view::npos;
         candidate = ByteFind(text, pattern, candidate + 1)) {
      // A byte below 0x40 is a character of its own and never half of one, so
      // a character starts right after it: the walk may start from the last
      // such byte before the candidate instead of from the text's start.
      std::size_t resume = candidate;
      while (resume > boundary && static_cast<unsigned char>(text[resume - 1]) >= 0x40) --resume;
      boundary = std::max(boundary, resume);
      while (boundary < candidate) boundary += CharLengthAt(text, boundary);
      if (boundary == candidate && candidate >= start &&
          EndsOnBoundary(text, candidate + pattern.size(), open_end))
        return static_cast<int>(candidate + 1);
    }
    return -1;
  }
  const bool open_end = EndsOpen(pattern);
  if (!HasAsciiLetter(pattern.substr(0, 1))) {
    // A first byte that folding leaves alone ("<br>") must stand in the text
    // as it is: only its places are tried, boundaries found as above.
    std::size_t boundary = 0;
    for (std::size_t candidate = text.find(pattern[0], start); candidate != std::string_view::npos;
         candidate = text.find(pattern[0], candidate + 1)) {
      std::size_t resume = candidate;
      while (resume > boundary && static_cast<unsigned char>(text[resume - 1]) >= 0x40) --resume;
      boundary = std::max(boundary, resume);
      while (boundary < candidate) boundary += CharLengthAt(text, boundary);
      if (boundary == candidate && MatchesAt(text, candidate, pattern, mode, open_end))
        return static_cast<int>(candidate + 1);
    }
    return -1;
  }
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
    if (at >= start && MatchesAt(text, at, pattern, mode, open_end)) return static_cast<int>(at + 1);
  }
  return -1;
}

int FindLastText(std::string_view text, std::string_view pattern, CaseRule mode) {
  int last = -1;
  const bool open_end = EndsOpen(pattern);
  for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) {
    if (MatchesAt(text, at, pattern, mode, open_end)) last = static_cast<int>(at + 1);
  }
  return last;
}

std::string_view TextBefore(std::string_view text, std::string_view separator) {
  const int position = FindText(text, separator, CaseRule::IgnoreAscii);
  if (position <= 1) return {};
  return text.substr(0, static_cast<std::size_t>(position - 1));
}

std::string_view TextAfter(std::string_view text, std::string_view separator) {
  if (separator.empty()) return text;
  const int position = FindText(text, separator, CaseRule::IgnoreAscii);
  if (position < 0) return {};
  return text.substr(static_cast<std::size_t>(position - 1) + separator.size());
}

std::string_view FieldAfter(std::string_view table, std::string_view key, std::string_view bar) {
  return TextBefore(TextAfter(table, key), bar);
}

int ReadNumber(std::string_view field) {
  std::size_t at = 0;
  while (at < field.size() && field[at] == ' ') ++at;
  long long value = 0;
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
    value = value * 10 + (field[at] - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

GbkText ReplaceAll(std::string_view text, std::string_view from, std::string_view to, CaseRule mode) {
  if (from.empty()) return GbkText(text);
  GbkText result;
  std::size_t at = 0;
  for (int found = FindText(text, from, mode); found > 0;
       found = FindText(text, from, mode, static_cast<int>(at) + 1)) {
    result += text.substr(at, static_cast<std::size_t>(found - 1) - at);
    result += to;
    at = static_cast<std::size_t>(found - 1) + from.size();
    if (at >= text.size()) break;
  }
  result += text.substr(std::min(at, text.size()));
  return result;
}

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> items;
  if (text.empty()) return items;
  if (separator.empty()) {
    items.push_back(text);
    return items;
  }
  const bool open_end = EndsOpen(separator);
  std::size_t item_start = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (MatchesAt(text, at, separator, CaseRule::Exact, open_end)) {
      items.push_back(text.substr(item_start, at - item_start));
      at += separator.size();
      item_start = at;
    } else {
      at += CharLengthAt(text, at);
    }
  }
  if (item_start < text.size()) items.push_back(text.substr(item_start));
  return items;
}

}  // namespace tavrin
