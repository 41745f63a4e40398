// Runs quvex-cli in the test's process: its arguments, its standard input,
// what it wrote and its exit status.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace quvex::testing_cli {

struct Result {
  int status;
  std::string out;
  std::string err;
};

inline Result RunCmd(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace quvex::testing_cli
