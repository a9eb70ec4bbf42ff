#pragma once
// The commands of tavrin-cli, one definition per file in this folder.
#include "cli/command_line.hpp"

namespace tavrin::cli {

extern const Command kCharCommand;
extern const Command kGridsCommand;
extern const Command kNameCommand;
extern const Command kScoreCommand;
extern const Command kLunarCommand;
extern const Command kSolarCommand;
extern const Command kTermsCommand;
extern const Command kSuggestCommand;

// One command for each birth page of the core, in the pages' order.
std::vector<Command> BirthPageCommands();

}  // namespace tavrin::cli
