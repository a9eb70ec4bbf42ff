#pragma once
// The name report (名字评分): the page a parent reads after testing a name, a copy
// of it without the announcement, and its plain-text twin. Each is a template
// filled with what the dictionary and the five-grid method say of the name.
#include <optional>
#include <string>
#include <string_view>

#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/io/page.hpp"
#include "core/naming/name_analysis.hpp"
#include "core/text/gbk_text.hpp"
#include "tavrin/data/tables.hpp"

namespace tavrin {

// The files of a name test in the data directory.
inline constexpr std::string_view kNamePageFile = data_files::kNamePage;
inline constexpr std::string_view kNamePlainPageFile = data_files::kNamePlainPage;
inline constexpr std::string_view kNameTextFile = data_files::kNameText;

// The shown page: the announcement closes it.
inline constexpr Page kNameReportPage = {kNamePageFile, data::NameReportTemplate, AnnouncementPlace::Bottom};
inline constexpr std::string_view kAnnouncementMarker = kBottomAnnouncementMarker;

// The page of an analysed name with every value filled in and the announcement
// marker still in place.
GbkText FillNameReportPage(const NameAnalysis& analysis);

// The plain-text report: grades without colour, and every HTML line break,
// paragraph mark and "&nbsp;" of the readings turned into one space.
GbkText FillNameTextReport(const NameAnalysis& analysis);

// The verdict sentence of a score; a score on a band's lower edge (60, 70, 80,
// 90) belongs to that band.
GbkText NameVerdict(double score);

// The three files of a name test, ready to write.
struct NameReportFiles {
  GbkText page;        // NamePf.htm: the recommendation block in red when there is an announcement
  GbkText plain_page;  // NamePf2011.htm: the same page without it
  GbkText text;        // NamePf.txt
};
NameReportFiles BuildNameReportFiles(const NameAnalysis& analysis, std::string_view announcement);

// Replaces the three files in `data_dir` and returns the path of NamePf.htm,
// the page shown, with whether it was written (the other two files' failures
// are not reported).
WrittenFile WriteNameReportFiles(const NameReportFiles& files, const std::string& data_dir);

// The name test behind the window's button, without the widgets: the window
// passes the texts of the surname and given-name boxes, then words the refusal
// when there is one (NameRefusalText) and puts the focus into the box of the
// part at fault, or points its report view at `page_path`.
struct NameTestOutcome {
  std::optional<NameRefusal> refusal;    // why no page was made; nothing when one was
  std::string page_path;                 // NamePf.htm in the data directory; empty with a refusal
  std::optional<NameAnalysis> analysis;  // the name as scored; nothing when no name was scored
  bool page_written = false;             // page_path now holds this name's report
};

// A part that holds nothing but blanks is refused as Blank and nothing is
// written (the surname first). Otherwise the name is cleaned and cut (blanks,
// digits, Latin letters and punctuation removed; two surname and three
// given-name characters); a name that RefuseName refuses gets that refusal and
// nothing is written; otherwise its three files are written, NamePf.htm with
// the announcement when there is one.
NameTestOutcome RunNameTest(std::string_view surname, std::string_view given, const std::string& data_dir,
                            std::string_view announcement);

}  // namespace tavrin
