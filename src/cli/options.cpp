/*
 * Parses the options the commands share. Each Take function looks at args[i]. When it matches, it
 * consumes the argument, moves i past a separate value and returns true; otherwise it leaves i
 * alone and returns false, so the caller can try the next. TakeInput is the last resort and turns
 * anything left into an error or the input file.
 */
#include "cli/options.h"

#include <charconv>

#include "cli/pipeline.h"

namespace quvex::cli {

// The value of the option `name` at args[i], given as `name VALUE` or
// `name=VALUE`; nothing when args[i] is another.
std::optional<std::string_view> OptionValue(std::span<const std::string> args, std::size_t& i,
                                            std::string_view name) {
  const std::string_view a = args[i];
  if (a == name) {
    // A value option given as the last argument has no value to take.
    if (i + 1 == args.size()) throw CliError{std::string(name) + " needs a value"};
    return args[++i];
  }
  // The size check keeps a[name.size()] in range; "--threadsX" is not taken, and "--threads="
  // gives an empty value.
  if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') {
    return a.substr(name.size() + 1);
  }
  return std::nullopt;
}

// -o FILE or --output=FILE at args[i].
bool TakeOutput(std::span<const std::string> args, std::size_t& i, Files& files) {
  const std::string_view a = args[i];
  if (a == "-o") {
    if (i + 1 == args.size()) throw CliError{"-o needs a file name"};
    files.output = args[++i];
    return true;
  }
  if (a.starts_with("--output=")) {
    // Nine is the length of "--output="; a separate "--output FILE" is not taken here and later
    // fails as an unknown option.
    files.output = std::string(a.substr(9));
    return true;
  }
  return false;
}

void TakeInput(const std::string& a, Files& files) {
  // "-" means the standard input and leaves `input` unset.
  if (a.starts_with("-") && a != "-") throw CliError{"unknown option '" + a + "'"};
  if (files.input) throw CliError{"more than one input file"};
  if (a != "-") files.input = a;
}

// Takes `--threads N` at args[i]; false when args[i] is no such option.
bool TakeThreads(std::span<const std::string> args, std::size_t& i, std::size_t& threads) {
  const std::optional<std::string_view> option = OptionValue(args, i, "--threads");
  if (!option) return false;
  const std::string_view value = *option;
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  // from_chars accepts no sign, so "-1", "4x", "0" and "65" are all refused.
  if (error != std::errc() || end != value.data() + value.size() || n < 1 || n > 64) {
    throw CliError{"bad --threads '" + std::string(value) + "' (use a number from 1 to 64)"};
  }
  threads = n;
  return true;
}

LayoutKind LayoutNamed(std::string_view layout) {
  if (layout == "standard") return LayoutKind::StandardRojhelat;
  if (layout == "alik") return LayoutKind::AliK;
  if (layout == "latin") return LayoutKind::KurdishLatiniBadini;
  throw CliError{"unknown layout '" + std::string(layout) + "' (use standard, alik or latin)"};
}

bool TakeLayout(std::span<const std::string> args, std::size_t& i, std::string& layout) {
  const std::optional<std::string_view> value = OptionValue(args, i, "--layout");
  if (value) layout = *value;
  return value.has_value();
}

bool TakeDigits(std::span<const std::string> args, std::size_t& i, DigitStyle& digits) {
  const std::optional<std::string_view> option = OptionValue(args, i, "--digits");
  if (!option) return false;
  const std::string_view value = *option;
  if (value == "latin") {
    digits = DigitStyle::Latin;
  } else if (value == "kurdish") {
    digits = DigitStyle::Kurdish;
  } else {
    throw CliError{"unknown digits '" + std::string(value) + "' (use latin or kurdish)"};
  }
  return true;
}

}  // namespace quvex::cli
