// Text files of legacy-font text, line by line: how their bytes are read,
// the converter of a run of lines (the worker of a line pipeline), the report
// of the places to check and the summary a user reads at the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_pattern.h"
#include "base/work_share.h"
#include "legacy/legacy_convert.h"
#include "legacy/legacy_detect.h"
#include "legacy/normalize.h"

namespace quvex {

// How a file's bytes are read. Legacy .txt files were saved in the Windows
// ANSI code page, Windows-1256 on Arabic-script systems.
enum class TextEncoding : std::uint8_t { Utf8, Cp1256 };

// UTF-8 when the text's first non-ASCII bytes (looked for up to 4 MiB in)
// are well-formed UTF-8, Windows-1256 otherwise. `peek(n)` gives the first
// n bytes of the text (fewer only at its end).
TextEncoding SniffTextEncoding(const std::function<std::string_view(std::size_t)>& peek);

// A line that is not well-formed UTF-8 in a text read as UTF-8.
struct BadUtf8 {
  std::size_t line;
  std::size_t column;
};

// What the worker does with each line.
enum class LineMode : std::uint8_t { ToUnicode, ToAliK, Normalize, Detect, DetectLines };

// A conversion's settings, and what its workers gather; only Placed, which
// runs in the text's order, writes the gathered part.
struct LegacyTextRun {
  LineMode mode = LineMode::ToUnicode;
  std::optional<LegacyFamily> from;  // nothing: each paragraph detected
  LegacyOptions options;
  NormalizeOptions normalize;
  TextEncoding encoding = TextEncoding::Utf8;
  // Takes the report's rows as they come, when set.
  std::function<void(std::string_view rows)> report;
  // Gathered.
  LegacyContext told;
  std::array<std::size_t, 4> converted{};  // lines read as each family
  std::size_t unicode = 0;                 // lines of Arabic-script text kept as they were
  std::size_t places = 0;
  // For `detect`: the evidence of the whole text, and the letters of the
  // lines read as each family, then of Unicode.
  LegacyEvidence evidence;
  std::array<std::size_t, 5> letters{};
};

// The report's first row, and the rows of `checks`, their lines counted
// `offset` further on.
inline constexpr std::string_view kReportHeader = "line\tcolumn\tfound\tbecame\tcodes\twhy\n";
std::string ReportRows(const std::vector<CheckPlace>& checks, std::size_t offset);

// "412 lines converted from Ali-K, 3 places to check".
std::string Summary(const LegacyTextRun& run, const Say& say = FillIn);

// Converts the lines of a text, a part at a time (throws BadUtf8):
//   Lines(text, number, out, flush, share, follows) converts the whole
//   lines of `text`, numbered from `number` + 1, into `out` and returns the
//   last number; `follows` when they follow straight on the lines already
//   placed. A line with no sign of a family of its own before any has told
//   waits for Placed.
//   Placed(offset, out) comes in the text's order after each Lines: the
//   lines that waited are read by the lines before them and written where
//   they stand, and the part's tally joins the run's.
class alignas(64) LegacyTextWorker {
 public:
  explicit LegacyTextWorker(LegacyTextRun& run);

  std::size_t Lines(std::string_view text, std::size_t number, std::string& out,
                    const std::function<void(std::string&)>& flush, WorkShare* share, bool follows);
  void Placed(std::size_t offset, std::string& out);

 private:
  struct Part {
    std::array<std::size_t, 4> converted{};
    std::size_t unicode = 0;
    LegacyEvidence evidence;
    std::array<std::size_t, 5> letters{};
  };
  struct Deferred {
    std::size_t number;
    std::string line;
    std::string ending;
    LegacyVerdict verdict;
    LegacyEvidence evidence;
    std::size_t at;  // where its output goes in the part's
  };

  void Decode(std::string_view line, std::size_t n);
  void Keep(std::string_view line, std::string& out) const;
  void Count(const LegacyReading& reading, const LegacyVerdict& verdict,
             const LegacyEvidence& evidence, Part& part) const;
  void Emit(const LegacyReading& reading, const LegacyVerdict& verdict,
            const LegacyEvidence& evidence, std::string_view line, std::size_t n,
            std::string_view ending, std::string& out, Part& part);

  LegacyTextRun* run_;
  // Made when first needed: most texts are of one family.
  const LegacyConverter& Converter(LegacyFamily family);
  std::array<std::optional<LegacyConverter>, 4> converters_;
  std::optional<LegacyConverter> toAliK_;
  LegacyDetector detector_;
  LegacyContext firstTold_;  // the first reading of this part that told
  std::vector<Deferred> deferred_;
  Part part_;
  std::vector<CheckPlace> checks_;
  std::u32string decoded_;     // grows, never shrinks: clearing a line's room costs as much as it
  std::u32string_view chars_;  // the line's characters, in decoded_
  std::u32string converted_;
  std::u32string normalized_;
};

// Converts a whole text in memory, a block of lines at a time on this
// thread; `progress` gets the share done. Throws BadUtf8.
std::string ConvertLegacyText(std::string_view text, LegacyTextRun& run,
                              const std::function<void(double)>& progress = {});

}  // namespace quvex
