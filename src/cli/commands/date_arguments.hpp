#pragma once
// Dates and birth moments as the calendar commands take them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "core/text/date_time.hpp"

namespace tavrin::cli {

// Reads exactly YYYY-MM-DD into three numbers; says nothing about existence.
bool ReadDateArgument(std::string_view text, int& year, int& month, int& day);

// Why --leap is refused for `month` of `lunar_year`: that year's leap month,
// if any, has another number.
std::string NoLeapMonthText(int lunar_year, int month);

// The arguments of a birth page command: DATE H [--lunar] [--leap] [--out DIR].
struct BirthArguments {
  DateTime moment;      // the birth at its hour
  std::string out_dir;  // with a final "/", or empty without --out
};
// Parses and checks them, assembling the moment by the core's rules as the
// window does, and refusing a moment that the pages cannot analyse. On failure
// prints the one error line and sets `status`.
bool ReadBirthArguments(const Command& command, const std::vector<std::string>& arguments,
                        BirthArguments& birth, int& status);

}  // namespace tavrin::cli
