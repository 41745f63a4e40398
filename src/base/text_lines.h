// Text as lines: each line with its number and its ending.
#pragma once

#include <cstddef>
#include <string_view>

namespace quvex {

// Hands each line of `text` to `line` with its number (from `number` + 1) and
// its ending ("\n", "\r\n", or "" for a last line without one); returns the
// number of the last.
template <class LineFn>
std::size_t EachLine(std::string_view text, std::size_t number, LineFn&& line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = text.size();
    std::string_view one = text.substr(start, end - start);
    std::string_view ending = ended ? "\n" : "";
    if (ended && !one.empty() && one.back() == '\r') {
      one.remove_suffix(1);
      ending = "\r\n";
    }
    line(one, ++number, ending);
    start = end + 1;
  }
  return number;
}

}  // namespace quvex
