// What the commands' options have in common: the input and output files,
// options with a value, the number of threads, the layout and the digits.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "textentry/layout.h"
#include "unicode/convert.h"

namespace quvex::cli {

struct Files {
  std::optional<std::string> input;
  std::optional<std::string> output;
};

// The value of the option `name` at args[i], given as `name VALUE` or
// `name=VALUE`; nothing when args[i] is another.
std::optional<std::string_view> OptionValue(std::span<const std::string> args, std::size_t& i,
                                            std::string_view name);

// -o FILE or --output=FILE at args[i].
bool TakeOutput(std::span<const std::string> args, std::size_t& i, Files& files);

// A file to read ("-" is the standard input); another is an error.
void TakeInput(const std::string& a, Files& files);

// Takes `--threads N` at args[i]; false when args[i] is no such option.
bool TakeThreads(std::span<const std::string> args, std::size_t& i, std::size_t& threads);

// A layout by its name on the command line: standard, alik or latin.
LayoutKind LayoutNamed(std::string_view layout);

// --layout NAME or --layout=NAME at args[i]; false when args[i] is neither.
bool TakeLayout(std::span<const std::string> args, std::size_t& i, std::string& layout);

// --digits latin|kurdish (or --digits=...) at args[i]; false when args[i] is
// neither.
bool TakeDigits(std::span<const std::string> args, std::size_t& i, DigitStyle& digits);

}  // namespace quvex::cli
