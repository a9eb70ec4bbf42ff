// The commands of tavrin-cli, in the order the overview lists them. Each lives
// in its own file under commands/ beside the part of the core it fronts.
#include "cli/commands/commands.hpp"

#include <utility>

namespace tavrin::cli {

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = [] {
    std::vector<Command> all = {kCharCommand,  kGridsCommand, kNameCommand, kScoreCommand,
                                kLunarCommand, kSolarCommand, kTermsCommand};
    for (Command& birth : BirthPageCommands()) all.push_back(std::move(birth));
    all.push_back(kSuggestCommand);
    return all;
  }();
  return commands;
}

}  // namespace tavrin::cli
