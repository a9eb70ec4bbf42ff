#pragma once
// A page the product writes into its data folder, as a value: the file it is
// written to, the template it is made from and where the maker's announcement
// appears in it. Every page is filled by FillTemplate.
#include <string>
#include <string_view>

#include "core/io/file_output.hpp"
#include "core/text/gbk_text.hpp"
#include "core/text/placeholders.hpp"

namespace tavrin {

// Where a page shows the announcement, and in which of its two markups.
enum class AnnouncementPlace {
  None,
  // A red paragraph at the top, in place of the marker "<!-公告内容-!>"; the
  // marker, an invisible comment, stays when there is nothing to announce.
  Top,
  // A red block that closes the page, in place of the marker "<!--{/bmf}-->";
  // the marker goes whether or not there is an announcement.
  Bottom,
};

inline constexpr std::string_view kTopAnnouncementMarker = "<!-公告内容-!>";
inline constexpr std::string_view kBottomAnnouncementMarker = "<!--{/bmf}-->";

struct Page {
  std::string_view file;                // a name from core/io/data_files.hpp
  std::string_view (*page_template)();  // the template's GBK bytes
  AnnouncementPlace announcement = AnnouncementPlace::None;
};

// The announcement's markup for its place; empty without an announcement. It
// comes from the network, so it is shown as text: markup in it (a refresh to a
// local file, a frame) stays inert.
GbkText AnnouncementMarkup(AnnouncementPlace place, std::string_view announcement);

// The page's template filled with `values` and, where the page has one, the
// announcement.
GbkText FillPage(const Page& page, TemplateValues values, std::string_view announcement = {});

// Replaces the page's file in `data_dir` by `bytes`; its path and whether it was written.
WrittenFile WritePage(const Page& page, std::string_view bytes, const std::string& data_dir);

}  // namespace tavrin
