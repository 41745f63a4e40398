// Texts with arguments: "{}" in a pattern stands for each argument in turn,
// so that a translated pattern can put them where its language wants them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quvex {

inline std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  const std::string_view* arg = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Says a pattern with its arguments: in English by FillIn, or translated.
using Say =
    std::function<std::string(std::string_view pattern, std::initializer_list<std::string_view>)>;

}  // namespace quvex
