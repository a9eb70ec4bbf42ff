#pragma once
// The pages of a birth moment, as one table that the window's date buttons and
// the command line's birth commands both go through. A new birth page is an
// entry here, its template under data/calendar and its reviewed copies under
// tests/data/birth_pages: the window gains its button and the command line
// its command from the entry.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/io/file_output.hpp"
#include "core/io/page.hpp"
#include "core/text/date_time.hpp"
#include "core/text/gbk_text.hpp"

namespace tavrin::calendar {

// A birth page made for one moment: the page's bytes and the same analysis as
// plain lines, each ended by "\n", as the command line prints it.
struct BirthPageMade {
  GbkText page;
  GbkText text;
};

struct BirthPage {
  Page page;                             // its file, its template and where the announcement goes
  std::string_view companion_file = {};  // created empty beside the page when missing; or empty
  // The window: the button's object name and caption, and what the status bar
  // says after the moment ("2010年2月10日12时 · 四柱").
  std::string_view button_name, button_text, status;
  // The command line: the command's name, its line in the overview and its
  // help after the synopsis "NAME DATE H [--lunar] [--leap] [--out DIR]".
  std::string_view command, summary, details;
  // The page of a moment; nothing for a moment the calendar cannot place (see
  // AnalysableMoment), for which the window shows kMomentMissingMessage.
  std::optional<BirthPageMade> (*make)(const DateTime& birth, std::string_view announcement);
};

// Every birth page, in the order of the window's buttons. The first is the
// start-up page, made again when an announcement arrives.
std::span<const BirthPage> BirthPages();

// Writes the companion file when it is missing, then replaces the page; the
// page's path and whether it was written.
WrittenFile WriteBirthPage(const BirthPage& page, const BirthPageMade& made, const std::string& data_dir);

}  // namespace tavrin::calendar
