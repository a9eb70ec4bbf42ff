#pragma once
// The batch list as the window left it, kept in the data folder between
// openings. The window writes it in GBK, but a parent may have edited it in
// another editor and saved it as UTF-8: reading takes either, and a file that
// neither reads without loss is shown as well as it can be and left alone.
#include <string>
#include <string_view>

namespace tavrin {

enum class ArchiveEncoding { Gbk, Utf8 };

struct BatchArchive {
  std::string utf8;  // the list to show
  // How the file was stored, and so how to store the list again.
  ArchiveEncoding encoding = ArchiveEncoding::Gbk;
  bool byte_order_mark = false;  // a UTF-8 file that opened with one keeps it
  bool lossless = true;          // false: what is shown is not the whole file
};

// Valid UTF-8 holding a multi-byte sequence (or opening with a byte-order
// mark) reads as UTF-8, anything else as GBK. The list ends at a NUL byte.
BatchArchive ReadBatchArchive(std::string_view bytes);

// Whether closing the window writes the list back: always when the file said
// everything in the product's own GBK (or there was none), otherwise only when
// the person changed the list, so reading alone never rewrites their file.
bool WritesArchiveBack(const BatchArchive& read, bool list_changed);

// The list as the file's bytes, in the encoding it was read in. GBK gives "?"
// for a character with no GBK form.
std::string BatchArchiveBytes(std::string_view utf8, const BatchArchive& read);

}  // namespace tavrin
