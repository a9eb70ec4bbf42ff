#include "core/io/page.hpp"

#include <utility>

#include "core/text/html_text.hpp"

namespace tavrin {

GbkText AnnouncementMarkup(AnnouncementPlace place, std::string_view announcement) {
  if (announcement.empty()) return {};
  switch (place) {
    case AnnouncementPlace::None:
      return {};
    case AnnouncementPlace::Top:
      return "<p><font color=red>【强烈推荐】</font><font color=red><b>" + HtmlText(announcement) +
             "</b></font><p>";
    case AnnouncementPlace::Bottom:
      return "<br><br><div style='padding:0px 0px 30px 15px;font-size:17px;'><font "
             "color=red>【强烈推荐】</font>" +
             HtmlText(announcement) + "</div>";
  }
  return {};
}

GbkText FillPage(const Page& page, TemplateValues values, std::string_view announcement) {
  if (page.announcement == AnnouncementPlace::Bottom) {
    values.emplace_back(GbkText(kBottomAnnouncementMarker),
                        AnnouncementMarkup(page.announcement, announcement));
  } else if (page.announcement == AnnouncementPlace::Top && !announcement.empty()) {
    values.emplace_back(GbkText(kTopAnnouncementMarker), AnnouncementMarkup(page.announcement, announcement));
  }
  return FillTemplate(page.page_template(), values);
}

WrittenFile WritePage(const Page& page, std::string_view bytes, const std::string& data_dir) {
  return WriteFileChecked(data_dir, page.file, bytes);
}

}  // namespace tavrin
