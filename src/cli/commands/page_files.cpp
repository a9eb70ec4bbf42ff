#include "cli/commands/page_files.hpp"

#include <filesystem>
#include <system_error>

#include "cli/command_line.hpp"
#include "cli/terminal.hpp"
#include "core/io/file_output.hpp"

namespace tavrin::cli {

bool CheckOutDirectory(std::string_view command, const std::string& directory, int& status) {
  std::error_code error;
  if (std::filesystem::is_directory(directory, error)) return true;
  status = Fail(kInputError,
                std::string(command) + ": --out '" + ShownPath(directory) + "' is not an existing directory");
  return false;
}

int WritePageFiles(std::string_view command, const std::string& directory,
                   std::initializer_list<PageFile> files) {
  for (const PageFile& file : files) {
    if (file.only_when_missing) {
      std::error_code error;
      if (std::filesystem::exists(PathInDirectory(directory, file.gbk_name), error) || error) continue;
    }
    const WrittenFile written = WriteFileChecked(directory, file.gbk_name, file.bytes);
    if (!written.written) {
      return Fail(kInputError, std::string(command) + ": cannot write " + ShownPath(written.path));
    }
  }
  return kSuccess;
}

}  // namespace tavrin::cli
