#include "core/io/file_output.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/text/encoding.hpp"

namespace tavrin {
namespace {

// What ReplaceFile puts after the target's name for its temporary file; the
// process id and a counter follow it.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The process id in a temporary file's name ("page.htm.tmp-<pid>-<n>"), or
// nothing when the name is not one of ReplaceFile's.
std::optional<long long> TemporaryFileOwner(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(pid) || !digits(counter)) return std::nullopt;
  long long value = 0;
  for (const char c : pid) value = std::min<long long>(value * 10 + (c - '0'), LLONG_MAX / 16);
  return value;
}

bool ProcessIsRunning(long long pid) {
  // 0 and -1 would address process groups; an id beyond pid_t is no process.
  if (pid <= 0 || pid > INT_MAX) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::string PathInDirectory(std::string_view directory, std::string_view gbk_file_name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  const ConversionResult name = GbkToUtf8(gbk_file_name);
  return path + (name.ok() ? name.text : std::string(gbk_file_name));
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  // A name of our own beside the target (same directory, so the rename cannot
  // cross file systems), created with the user's usual permissions.
  static std::atomic<unsigned> counter = 0;
  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; descriptor < 0 && attempt < 100; ++attempt) {
    temporary =
        path + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) return false;
  }
  if (descriptor < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t count = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      written = false;
    } else {
      done += static_cast<std::size_t>(count);
    }
  }
  written = fsync(descriptor) == 0 && written;
  written = close(descriptor) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::string WriteFileIn(std::string_view directory, std::string_view gbk_file_name, std::string_view bytes) {
  return WriteFileChecked(directory, gbk_file_name, bytes).path;
}

WrittenFile WriteFileChecked(std::string_view directory, std::string_view gbk_file_name,
                             std::string_view bytes) {
  WrittenFile file{PathInDirectory(directory, gbk_file_name), false};
  file.written = ReplaceFile(file.path, bytes);
  return file;
}

int RemoveStaleTemporaryFiles(const std::string& directory, std::chrono::seconds max_age) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(directory, error);
  if (error) return 0;
  const fs::file_time_type oldest = fs::file_time_type::clock::now() - max_age;
  int removed = 0;
  for (const fs::directory_entry& entry : entries) {
    std::error_code entry_error;
    if (!entry.is_regular_file(entry_error) || entry_error) continue;
    const std::optional<long long> owner = TemporaryFileOwner(entry.path().filename().string());
    if (!owner) continue;
    const fs::file_time_type written = entry.last_write_time(entry_error);
    const bool old = !entry_error && written < oldest;
    if ((old || !ProcessIsRunning(*owner)) && fs::remove(entry.path(), entry_error)) ++removed;
  }
  return removed;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  // A stream opens a directory and reads it as an empty file; it is no file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    errno = EISDIR;
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) return false;
  bytes = content.str();
  return true;
}

}  // namespace tavrin
