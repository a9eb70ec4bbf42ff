#pragma once
// What the name commands share: the name's arguments read into GBK, and the
// application's refusal of a name, told on the command line.
#include <optional>
#include <string>
#include <string_view>

#include "core/naming/name_input.hpp"

namespace tavrin::cli {

// The GBK form of the SURNAME or GIVEN argument (`label`); without one, prints
// why (not UTF-8, or which character GBK lacks) and sets `status`.
std::optional<GbkText> NameArgumentToGbk(std::string_view command, std::string_view label,
                                         const std::string& utf8, int& status);

// The window keeps the first two surname and three given-name characters of
// what is typed; a script that passes more has made a mistake that a cut would
// hide, so here the name is refused. `surname` and `given` are the UTF-8
// arguments, counted after the window's cleaning. True when both parts fit;
// otherwise prints which part is too long and sets `status`.
bool CheckNameLength(std::string_view command, const std::string& surname, const std::string& given,
                     int& status);

// Prints, for `command`, which argument holds the fault and the application's
// own message, and returns the input-error status.
int FailRefusedName(std::string_view command, const NameRefusal& refusal);

}  // namespace tavrin::cli
