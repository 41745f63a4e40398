/*
 * Converts plain-text files line by line between legacy Kurdish font encodings and Unicode, or
 * normalizes them, or describes each line's family. SniffTextEncoding chooses UTF-8 or CP1256 from
 * the first non-ASCII bytes. A LegacyTextWorker takes the text one part at a time: Lines decodes,
 * reads and writes each line, holding back lines that can only be read by the lines before them.
 * Placed, which must follow each Lines call, settles those held-back lines, inserts them where
 * they stand and adds the part's counts and check places to the shared LegacyTextRun.
 * ConvertLegacyText drives this over blocks of whole lines.
 */
#include "document/legacy_text_file.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1256.h"
#include "base/text_lines.h"
#include "base/utf8.h"

namespace quvex {
namespace {

constexpr std::size_t Index(LegacyFamily f) {
  return static_cast<std::size_t>(f);
}

// Each character becomes U+ and at least four hex digits, with single spaces between them; "ab"
// gives "U+0061 U+0062".
std::string Codes(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    char code[16];
    std::snprintf(code, sizeof code, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += code;
  }
  return out;
}

// The singular or plural pattern is chosen by `n` before `say` fills it.
std::string Lines(std::size_t n, const Say& say = FillIn) {
  return say(n == 1 ? "{} line" : "{} lines", {std::to_string(n)});
}

// Output is handed on when it holds this much.
constexpr std::size_t kFlushAt = 1 << 16;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

// Searches for the first non-ASCII byte, doubling the peeked length from 64 KiB until one turns
// up, the text ends, or 4 MiB has been searched; text with none counts as UTF-8. Otherwise up to
// 64 KiB from that byte must decode as UTF-8, or the text is taken as CP1256.
TextEncoding SniffTextEncoding(const std::function<std::string_view(std::size_t)>& peek) {
  constexpr std::size_t kLook = 1 << 16;  // how much of the non-ASCII text is looked at
  constexpr std::size_t kMost = 1 << 22;  // how far in it is looked for
  const auto nonAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  std::size_t from = 0;
  // Each pass searches only past `from`, where the previous, shorter head ended.
  for (std::size_t want = kLook;; want *= 2) {
    const std::string_view head = peek(want);
    const auto it =
        std::find_if(head.begin() + static_cast<std::ptrdiff_t>(from), head.end(), nonAscii);
    if (it != head.end()) {
      from = static_cast<std::size_t>(it - head.begin());
      break;
    }
    // A head shorter than asked for means the text has ended.
    if (head.size() < want || want >= kMost) return TextEncoding::Utf8;  // ASCII as far as looked
    from = head.size();
  }
  // Peeks again so that a full 64 KiB follows the first non-ASCII byte.
  const std::string_view head = peek(from + kLook);
  if (head.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
  const std::string_view rest = head.substr(from);
  std::u32string scratch;
  const std::size_t bad = DecodeUtf8(rest, scratch);
  // A character cut where the look ends is no fault.
  const bool cut = bad != std::string_view::npos && rest.size() == kLook && rest.size() - bad < 4;
  return bad == std::string_view::npos || cut ? TextEncoding::Utf8 : TextEncoding::Cp1256;
}

// One tab-separated row per place: the line plus `offset`, the column, the found and the resulting
// text in UTF-8, the found text's code points, and the reason.
std::string ReportRows(const std::vector<CheckPlace>& checks, std::size_t offset) {
  std::string rows;
  for (const CheckPlace& c : checks) {
    rows += std::to_string(c.line + offset) + '\t' + std::to_string(c.column) + '\t';
    AppendUtf8(rows, c.found);
    rows += '\t';
    AppendUtf8(rows, c.became);
    rows += '\t' + Codes(c.found) + '\t';
    rows += CheckReason(c.kind);
    rows += '\n';
  }
  return rows;
}

// In ToAliK mode every converted line and every Unicode line counts as written in Ali-K; otherwise
// the families are joined, as in "12 lines converted from A and 3 from B".
std::string Summary(const LegacyTextRun& run, const Say& say) {
  std::string s;
  if (run.mode == LineMode::ToAliK) {
    std::size_t written = 0;
    for (const std::size_t n : run.converted) written += n;
    s = say("{} written in Ali-K", {Lines(written + run.unicode, say)});
  } else {
    for (const LegacyFamily f : kLegacyFamilies) {
      const std::size_t n = run.converted[Index(f)];
      if (n == 0) continue;
      s = s.empty() ? say("{} converted from {}", {Lines(n, say), FamilyName(f)})
                    : say("{} and {} from {}", {s, std::to_string(n), FamilyName(f)});
    }
    if (s.empty()) s = say("no line converted", {});
    if (run.unicode > 0) {
      s = say("{}, {} of Unicode kept as they were", {s, Lines(run.unicode, say)});
    }
  }
  const std::string places = run.places == 0 ? say("no places to check", {})
                             : run.places == 1
                                 ? say("1 place to check", {})
                                 : say("{} places to check", {std::to_string(run.places)});
  return say("{}, {}", {s, places});
}

LegacyTextWorker::LegacyTextWorker(LegacyTextRun& run) : run_(&run) {}

// Resets the per-part state; `follows` seeds the detector with the run's last told family, so this
// part continues the reading of the part before. Returns what EachLine gives back, which
// ConvertLegacyText passes on as the next part's first number.
std::size_t LegacyTextWorker::Lines(std::string_view text, std::size_t number, std::string& out,
                                    const std::function<void(std::string&)>& flush,
                                    WorkShare* /*share*/, bool follows) {
  detector_ = LegacyDetector(run_->from);
  if (follows) detector_.SetLast(run_->told);
  firstTold_ = {};
  deferred_.clear();
  part_ = {};
  checks_.clear();
  return EachLine(text, number, [&](std::string_view line, std::size_t n, std::string_view ending) {
    Decode(line, n);
    // Normalizing reads no family and counts nothing.
    if (run_->mode == LineMode::Normalize) {
      Emit({}, {}, {}, line, n, ending, out, part_);
      return;
    }
    // A line is most likely of the family of the lines before it: it is
    // converted as that family while its evidence is counted, and again
    // only if it turns out otherwise.
    const std::size_t outMark = out.size();
    const std::size_t checkMark = checks_.size();
    std::optional<LegacyFamily> guess;
    // Only ToUnicode guesses: the forced family, else the last one told; other modes only count
    // the evidence.
    if (run_->mode == LineMode::ToUnicode)
      guess = run_->from ? run_->from : detector_.Last().family;
    EvidenceCounter counter;
    if (guess) {
      // Converting while counting means a line that agrees with the guess is decoded and converted
      // only once.
      Converter(*guess).ConvertUtf8(chars_, out, &checks_, n, &counter);
    } else {
      for (std::size_t k = 0; k < chars_.size(); ++k) counter.Count(chars_, k);
    }
    const LegacyEvidence evidence = counter.Finish();
    const LegacyVerdict verdict = Decide(evidence);
    // Drops the guessed output and the check places that the guess added.
    const auto undo = [&] {
      out.resize(outMark);
      checks_.resize(checkMark);
    };
    // A paragraph read by those before it, before any has told: settled
    // in Placed, when the lines before this part are known, and written
    // where it stands.
    if (detector_.NeedsContext(verdict)) {
      undo();
      // Nothing is written for the line, not even its ending; `out.size()` marks where Placed
      // inserts it.
      deferred_.push_back(
          {n, std::string(line), std::string(ending), verdict, evidence, out.size()});
      return;
    }
    const LegacyReading reading = detector_.Read(verdict, evidence, chars_);
    // A reading made by context is written again, since that path adds a ByContext check.
    if (guess && reading.family == guess && !reading.byContext) {
      Count(reading, verdict, evidence, part_);
      // The guessed conversion already sits in `out`; only the ending is missing.
      out.append(ending);
    } else {
      undo();
      Emit(reading, verdict, evidence, line, n, ending, out, part_);
    }
    // The first family told in this part, used by Placed when the run has none before it.
    if (!firstTold_.known) firstTold_ = detector_.Last();
    // Held-back lines keep offsets into `out`, so nothing is handed on while any of them wait.
    if (deferred_.empty() && out.size() >= kFlushAt) flush(out);
  });
}

// `offset` is added to the line numbers of the reported rows.
void LegacyTextWorker::Placed(std::size_t offset, std::string& out) {
  if (!deferred_.empty()) {
    // Read as the last paragraph that told before this part, or at the
    // input's start as the first that tells.
    LegacyDetector before(run_->from);
    before.SetLast(run_->told.known ? run_->told : firstTold_);
    std::vector<std::string> written(deferred_.size());
    for (std::size_t k = 0; k < deferred_.size(); ++k) {
      const Deferred& d = deferred_[k];
      Decode(d.line, d.number);
      const LegacyReading reading = before.Read(d.verdict, d.evidence, chars_);
      Emit(reading, d.verdict, d.evidence, d.line, d.number, d.ending, written[k], part_);
    }
    // Last first, so that the places before stay where they are.
    for (std::size_t k = deferred_.size(); k-- > 0;) out.insert(deferred_[k].at, written[k]);
    // Checks for held-back lines were appended after the checks of later lines; sorting by line
    // restores document order, and the stable sort keeps each line's own checks in order.
    std::stable_sort(checks_.begin(), checks_.end(),
                     [](const CheckPlace& x, const CheckPlace& y) { return x.line < y.line; });
    // When no line in the part told, the part carries on with what the held-back lines were read
    // as.
    if (!detector_.Last().known) detector_.SetLast(before.Last());
    deferred_.clear();
  }
  // Carried to the next part, which reads it when `follows` is set.
  if (detector_.Last().known) run_->told = detector_.Last();
  for (std::size_t f = 0; f < run_->converted.size(); ++f) run_->converted[f] += part_.converted[f];
  run_->unicode += part_.unicode;
  run_->evidence.Add(part_.evidence);
  for (std::size_t k = 0; k < run_->letters.size(); ++k) run_->letters[k] += part_.letters[k];
  run_->places += checks_.size();
  if (run_->report) run_->report(ReportRows(checks_, offset));
  checks_.clear();
}

// Each family's converter is built on first use with the run's options, then reused.
const LegacyConverter& LegacyTextWorker::Converter(LegacyFamily family) {
  std::optional<LegacyConverter>& c = converters_[Index(family)];
  if (!c) c.emplace(family, run_->options);
  return *c;
}

// The line's characters into chars_.
void LegacyTextWorker::Decode(std::string_view line, std::size_t n) {
  // Each byte is one character; the buffer at least doubles when it grows, and chars_ views only
  // its first line.size() characters.
  if (run_->encoding == TextEncoding::Cp1256) {
    if (decoded_.size() < line.size()) decoded_.resize(std::max(line.size(), 2 * decoded_.size()));
    char32_t* to = decoded_.data();
    for (const char byte : line) *to++ = DecodeCp1256(static_cast<std::uint8_t>(byte));
    chars_ = std::u32string_view(decoded_.data(), line.size());
    return;
  }
  decoded_.clear();
  const std::size_t bad = DecodeUtf8(line, decoded_);
  chars_ = decoded_;
  // The column is 1-based: three characters decoded before the bad byte give column 4.
  if (bad != std::string_view::npos) throw BadUtf8{n, chars_.size() + 1};
}

// The line as it came, in UTF-8.
void LegacyTextWorker::Keep(std::string_view line, std::string& out) const {
  // CP1256 input is re-encoded from chars_, so Decode must already have run on this line.
  if (run_->encoding == TextEncoding::Utf8) {
    out.append(line);
  } else {
    AppendUtf8(out, chars_);
  }
}

// What a line read so adds to the counts.
void LegacyTextWorker::Count(const LegacyReading& reading, const LegacyVerdict& verdict,
                             const LegacyEvidence& evidence, Part& part) const {
  // The text's evidence as a whole only tells `detect` its family.
  if (run_->mode == LineMode::Detect) {
    part.evidence.Add(evidence);
    // Slot 4, after the families' slots, holds the letters of lines that have no family.
    part.letters[reading.family ? Index(*reading.family) : 4] += evidence.letters;
  }
  if (reading.family) {
    ++part.converted[Index(*reading.family)];
  } else if (verdict.kind != LegacyVerdict::Kind::Neutral) {
    ++part.unicode;
  }
}

// The line in chars_, read so, to `out`.
void LegacyTextWorker::Emit(const LegacyReading& reading, const LegacyVerdict& verdict,
                            const LegacyEvidence& evidence, std::string_view line, std::size_t n,
                            std::string_view ending, std::string& out, Part& part) {
  if (run_->mode == LineMode::Normalize) {
    converted_.clear();
    NormalizeSorani(chars_, converted_, run_->normalize);
    AppendUtf8(out, converted_);
    out.append(ending);
    return;
  }
  Count(reading, verdict, evidence, part);
  switch (run_->mode) {
    case LineMode::ToUnicode:
      // Converts into a buffer so it can be compared; a ByContext place at column 1 is added only
      // when the conversion changed the line.
      if (reading.byContext) {
        converted_.clear();
        Converter(*reading.family).Convert(chars_, converted_, &checks_, n);
        if (converted_ != chars_) checks_.push_back({n, 1, CheckKind::ByContext, {}, {}});
        AppendUtf8(out, converted_);
      } else if (reading.family) {
        Converter(*reading.family).ConvertUtf8(chars_, out, &checks_, n);
      } else {
        Keep(line, out);
      }
      break;
    case LineMode::ToAliK:
      // Ali-K lines stay as they are; legacy lines go to Unicode first, then everything is
      // normalized with digits kept and converted to Ali-K.
      if (reading.family == LegacyFamily::AliK) {
        Keep(line, out);
      } else {
        std::u32string_view unicode = chars_;
        if (reading.family) {
          converted_.clear();
          Converter(*reading.family).Convert(chars_, converted_);
          unicode = converted_;
        }
        normalized_.clear();
        NormalizeSorani(unicode, normalized_, {.digits = DigitChoice::Keep});
        converted_.clear();
        if (!toAliK_) toAliK_.emplace(LegacyConverter::ToAliK(run_->options));
        toAliK_->Convert(normalized_, converted_, &checks_, n);
        AppendUtf8(out, converted_);
      }
      break;
    case LineMode::DetectLines:
      // One output line per input line: the family id or "unicode", then the evidence counts, then
      // a note when context decided.
      out += reading.family ? FamilyId(*reading.family) : "unicode";
      if (const std::string counts = evidence.Describe(); !counts.empty()) out += '\t' + counts;
      if (reading.byContext) out += "\tread as the lines before it";
      break;
    // Detect writes nothing, not even the line ending; Normalize returned earlier in this method.
    case LineMode::Detect:
    case LineMode::Normalize:
      return;
  }
  out.append(ending);
}

// Works on text held wholly in memory; blocks run on in line numbering through `number`, so Placed
// gets offset 0, and the no-op flush leaves each block's output whole in `part`.
std::string ConvertLegacyText(std::string_view text, LegacyTextRun& run,
                              const std::function<void(double)>& progress) {
  constexpr std::size_t kBlock = 1 << 18;
  LegacyTextWorker worker(run);
  std::string out;
  std::size_t number = 0;
  const std::function<void(std::string&)> keep = [](std::string&) {};
  for (std::size_t from = 0; from < text.size();) {
    // A block of whole lines.
    std::size_t to = std::min(text.size(), from + kBlock);
    // Blocks never split a line: with 1 MiB of text, the first block ends just after the first
    // '\n' at or past byte 262144.
    if (to < text.size()) {
      const std::size_t end = text.find('\n', to);
      to = end == std::string_view::npos ? text.size() : end + 1;
    }
    std::string part;
    number = worker.Lines(text.substr(from, to - from), number, part, keep, nullptr, true);
    worker.Placed(0, part);
    out += part;
    from = to;
    if (progress) progress(static_cast<double>(from) / static_cast<double>(text.size()));
  }
  return out;
}

}  // namespace quvex
