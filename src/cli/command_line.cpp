#include "cli/command_line.hpp"

#include <algorithm>
#include <string>

#include "cli/terminal.hpp"
#include "core/io/product.hpp"

namespace tavrin::cli {
namespace {

std::string Overview() {
  std::string text = "Usage: tavrin-cli COMMAND [ARGUMENTS]\n\n";
  text += "The computations of the naming and birth-chart application, for scripts and long lists.\n";
  text += "Arguments and output are UTF-8; one record per line, fields separated by a TAB.\n\n";
  if (!AllCommands().empty()) text += "Commands:\n";
  // One column for the synopses, as wide as the longest.
  std::size_t width = std::string_view("--version").size();
  for (const Command& command : AllCommands()) width = std::max(width, command.synopsis.size());
  auto row = [width](std::string_view left, std::string_view right) {
    std::string line = "  " + std::string(left);
    line.resize(width + 4, ' ');
    return line + std::string(right) + "\n";
  };
  for (const Command& command : AllCommands()) text += row(command.synopsis, command.summary);
  text += "\nOptions:\n";
  text += row("--help", "this text; COMMAND --help for one command");
  text += row("--version", "the product's name and version");
  text += "\nSee tavrin-cli help COMMAND for a command's arguments and an example.\n";
  text += "Exit status: 0 success, 1 an input that cannot be answered, 2 a usage error\n";
  text += "(an unknown command or option, a missing, empty or malformed argument).\n";
  return text;
}

std::string CommandHelp(const Command& command) {
  return "Usage: tavrin-cli " + std::string(command.synopsis) + "\n\n" + std::string(command.details);
}

bool WantsHelp(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return true;
  }
  return false;
}

}  // namespace

const Command* FindCommand(std::string_view name) {
  for (const Command& command : AllCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

int Fail(int status, std::string_view message) {
  PrintError("tavrin-cli: " + std::string(message) + "\n");
  return status;
}

int FailOutput(std::string_view command) {
  const std::string prefix = command.empty() ? std::string() : std::string(command) + ": ";
  return Fail(kInputError, prefix + "cannot write to standard output (" + OutputFailureReason() + ")");
}

int Output(std::string_view command, std::string_view gbk) {
  return WriteOut(gbk) ? kSuccess : FailOutput(command);
}

bool ParseArguments(const Command& command, const std::vector<std::string>& arguments,
                    const ArgumentRules& rules, Arguments& parsed) {
  const std::string name(command.name);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() > 1 && argument[0] == '-') {
      if (rules.flags.count(argument)) {
        parsed.flags.insert(argument);
      } else if (rules.valued.count(argument)) {
        if (i + 1 == arguments.size()) {
          Fail(kUsageError, name + ": option " + ShownArgument(argument) + " expects a value");
          return false;
        }
        parsed.values[argument] = arguments[++i];
      } else {
        Fail(kUsageError,
             name + ": unknown option '" + ShownArgument(argument) + "' (see tavrin-cli help " + name + ")");
        return false;
      }
    } else if (argument.empty()) {
      // An empty argument is a slip of the shell ("$NAME" unset), never a
      // request: answering it with nothing would look like success.
      Fail(kUsageError, name + ": argument " + std::to_string(parsed.positional.size() + 1) +
                            " is empty; usage: tavrin-cli " + std::string(command.synopsis));
      return false;
    } else {
      parsed.positional.push_back(argument);
    }
  }
  const std::size_t count = parsed.positional.size();
  if (count < rules.min_positional || count > rules.max_positional) {
    Fail(kUsageError,
         name + ": wrong number of arguments; usage: tavrin-cli " + std::string(command.synopsis));
    return false;
  }
  return true;
}

namespace {

int Run(const std::vector<std::string>& arguments, std::string_view& running) {
  if (arguments.empty()) {
    PrintError(Overview());
    return kUsageError;
  }
  const std::string& first = arguments[0];
  if (first == "--help" || first == "-h") return Output("", Overview());
  if (first == "--version") {
    return Output("", std::string(ProductName) + " " + std::string(ProductVersion) + "\n");
  }
  if (first == "help") {
    if (arguments.size() == 1) return Output("", Overview());
    const Command* command = FindCommand(arguments[1]);
    if (command == nullptr || arguments.size() > 2) {
      return Fail(kUsageError,
                  "help: unknown command '" + ShownArgument(arguments[1]) + "' (see tavrin-cli --help)");
    }
    return Output("help", CommandHelp(*command));
  }
  const Command* command = FindCommand(first);
  if (command == nullptr) {
    return Fail(kUsageError, "unknown command '" + ShownArgument(first) + "' (see tavrin-cli --help)");
  }
  running = command->name;
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (WantsHelp(rest)) return Output(command->name, CommandHelp(*command));
  return command->run(rest);
}

}  // namespace

int Main(const std::vector<std::string>& arguments) {
  // A byte-order mark, which editors put before the text of a file, is no part
  // of an argument read from one.
  std::vector<std::string> cleaned = arguments;
  for (std::string& argument : cleaned) {
    if (argument.starts_with("\xEF\xBB\xBF")) argument.erase(0, 3);
  }
  std::string_view running;
  const int status = Run(cleaned, running);
  // Buffered output fails only when flushed: a command that wrote all its
  // lines into a full disk has not succeeded until they are out.
  if (status == kSuccess && !FinishOut()) return FailOutput(running);
  return status;
}

}  // namespace tavrin::cli
