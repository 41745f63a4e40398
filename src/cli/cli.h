// The command-line tool: typing, export, import, dates and keyboards, as a
// function of its arguments and streams so it can be tested in-process.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace quvex {

// Runs one command; returns the exit status: 0 done, 2 a usage or input
// error, 1 the output could not be written. Every failure is one line on
// `err`. Commands that convert a stream write as they go; with -o their file
// appears only when they succeed.
int RunCli(std::span<const std::string> args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace quvex
