// The command-line tool: typing, export, dates and keyboards, as a
// function of its arguments and streams so it can be tested in-process.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace quvex {

// Runs one command; returns the exit status (0 ok, 2 usage or input error).
// On an error nothing is written to `out`.
int RunCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace quvex
