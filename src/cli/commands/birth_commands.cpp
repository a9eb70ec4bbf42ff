// tavrin-cli chart, xys, jieqi …: one command for each birth page of the core,
// printing the page's analysis and with --out writing the page itself.
#include <span>
#include <string>
#include <utility>

#include "cli/commands/commands.hpp"
#include "cli/commands/date_arguments.hpp"
#include "cli/commands/page_files.hpp"
#include "cli/terminal.hpp"
#include "core/calendar/birth_moment.hpp"
#include "core/calendar/birth_pages.hpp"
#include "core/site/announcement.hpp"

namespace tavrin::cli {
namespace {

int RunBirthPage(const Command& command, const calendar::BirthPage& page,
                 const std::vector<std::string>& arguments) {
  BirthArguments birth;
  int status = kSuccess;
  if (!ReadBirthArguments(command, arguments, birth, status)) return status;
  const std::string name(page.command);
  const std::optional<calendar::BirthPageMade> made = page.make(birth.moment, AnnouncementText());
  if (!made) return Fail(kInputError, name + ": " + std::string(calendar::kMomentMissingMessage));
  if (!birth.out_dir.empty()) {
    // The companion is a file the window creates once and then leaves alone.
    status = page.companion_file.empty()
                 ? WritePageFiles(name, birth.out_dir, {{page.page.file, made->page}})
                 : WritePageFiles(
                       name, birth.out_dir,
                       {{page.companion_file, "", /*only_when_missing=*/true}, {page.page.file, made->page}});
    if (status != kSuccess) return status;
  }
  return Output(name, made->text);
}

}  // namespace

std::vector<Command> BirthPageCommands() {
  const std::span<const calendar::BirthPage> pages = calendar::BirthPages();
  // The synopses outlive the commands that view them.
  static const std::vector<std::string> synopses = [pages] {
    std::vector<std::string> made;
    for (const calendar::BirthPage& page : pages)
      made.push_back(std::string(page.command) + " DATE H [--lunar] [--leap] [--out DIR]");
    return made;
  }();
  std::vector<Command> commands;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const calendar::BirthPage& page = pages[i];
    Command command{page.command, synopses[i], page.summary, page.details, {}};
    command.run = [command, &page](const std::vector<std::string>& arguments) {
      return RunBirthPage(command, page, arguments);
    };
    commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace tavrin::cli
