// The commands between glyph bytes and Unicode text: `export` and `import`,
// and the hex form of glyph bytes they and `type` read and write.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace quvex::cli {

// Bytes as hex pairs separated by spaces ("4A 4B").
std::string HexBytes(std::string_view bytes);
// Hex bytes separated by white space ("4A 4B" or "4A4B"), appended to
// `bytes`; bad hex is an error naming the line.
void ParseHex(std::string_view line, std::size_t lineNumber, std::string& bytes);

void CmdExport(std::span<const std::string> args, std::istream& in, std::ostream& out);
void CmdImport(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace quvex::cli
