// The announcement: any fetched answer is kept and read as the settings file
// reads it, and a body written into an answer comes back as written.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/settings/ini_text.hpp"
#include "core/site/announcement.hpp"
#include "core/text/encoding.hpp"
#include "fuzz_support.hpp"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string path = (std::filesystem::temp_directory_path() / "tavrin-fuzz-announcement-XXXXXX").string();
    if (!mkdtemp(path.data())) std::abort();
    return path + "/";
  }();
  return folder;
}

// Text that another editor saved as UTF-8: the settings reader converts it to
// GBK before looking for keys (the settings tests hold that rule), so the
// comparisons with the raw bytes below leave it out.
bool ReadAsUtf8(std::string_view bytes) {
  return tavrin::IsUtf8(bytes) && std::any_of(bytes.begin(), bytes.end(),
                                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::vector<std::string> fields = fuzz::Fields(data, size, 2);
  const std::string& body = fields[0];
  const std::string& answer = fields[1];

  const GbkText read = StoreAnnouncement(answer, Folder());
  const std::string kept = answer.substr(0, answer.find('\0'));
  if (!ReadAsUtf8(kept)) FUZZ_CHECK(read == IniText(kept).Value("Velmaro", "公告内容").value_or(""));
  if (!read.empty()) FUZZ_CHECK(AnnouncementText() == read);

  // A body on one line, with no blanks around it, survives the round trip.
  if (FitsOnOneLine(body)) {
    IniText written(kept);
    written.SetValue("Velmaro", "公告内容", body);
    const GbkText stored = StoreAnnouncement(written.Bytes(), Folder());
    if (ReadAsUtf8(written.Bytes())) return 0;
    const std::size_t first = body.find_first_not_of(" \t");
    const std::string trimmed =
        first == std::string::npos ? "" : body.substr(first, body.find_last_not_of(" \t") - first + 1);
    FUZZ_CHECK(stored == trimmed);
  }
  return 0;
}
