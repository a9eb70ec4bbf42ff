#include "core/batch/batch_archive.hpp"

#include <algorithm>

#include "core/text/encoding.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasMultiByteSequence(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

}  // namespace

BatchArchive ReadBatchArchive(std::string_view bytes) {
  BatchArchive archive;
  const std::string_view list = UpToFirstNul(bytes);
  archive.lossless = list.size() == bytes.size();
  if (list.starts_with(kByteOrderMark) && IsUtf8(list.substr(kByteOrderMark.size()))) {
    archive.encoding = ArchiveEncoding::Utf8;
    archive.byte_order_mark = true;
    archive.utf8 = list.substr(kByteOrderMark.size());
    return archive;
  }
  if (HasMultiByteSequence(list) && IsUtf8(list)) {
    archive.encoding = ArchiveEncoding::Utf8;
    archive.utf8 = list;
    return archive;
  }
  ConversionResult gbk = GbkToUtf8(list);
  if (gbk.ok()) {
    archive.utf8 = std::move(gbk.text);
  } else {
    archive.utf8 = GbkToUtf8Replacing(list);
    archive.lossless = false;
  }
  return archive;
}

bool WritesArchiveBack(const BatchArchive& read, bool list_changed) {
  return list_changed || (read.lossless && read.encoding == ArchiveEncoding::Gbk);
}

std::string BatchArchiveBytes(std::string_view utf8, const BatchArchive& read) {
  if (read.encoding == ArchiveEncoding::Gbk) return Utf8ToGbkReplacing(utf8);
  return read.byte_order_mark ? std::string(kByteOrderMark) + std::string(utf8) : std::string(utf8);
}

}  // namespace tavrin
