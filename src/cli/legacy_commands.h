// The commands of legacy-font text: `legacy` (text and Word documents to
// Unicode or Ali-K), `normalize` and `detect`.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace quvex::cli {

void CmdLegacy(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err);
void CmdNormalize(std::span<const std::string> args, std::istream& in, std::ostream& out);
void CmdDetect(std::span<const std::string> args, std::istream& in, std::ostream& out);

}  // namespace quvex::cli
