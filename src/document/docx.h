// Word documents (.docx) converted run by run: the text of each run whose
// font is a legacy family's becomes Unicode in a Unicode font (or, the
// other way, Unicode Kurdish becomes Ali-K), and nothing else changes.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/zip_package.h"
#include "legacy/legacy_text.h"

namespace quvex {

// The font converted runs get when none is named: every Windows 10 and 11
// has it, and its Arabic covers every Kurdish letter.
inline constexpr std::string_view kDefaultUnicodeFont = "Arial";
// The font of runs written in Ali-K.
inline constexpr std::string_view kDefaultAliKFont = "Ali_K_Samik";

struct DocxOptions {
  // A family for every run in a legacy font; nothing: each font's own.
  std::optional<LegacyFamily> from;
  // Runs of Unicode Kurdish (in any other font) to Ali-K instead.
  bool toAliK = false;
  LegacyOptions legacy;
  // The font converted runs get; empty: the default of the direction.
  std::string font;
};

struct DocxReport {
  std::size_t runs = 0;                   // runs converted
  std::size_t paragraphs = 0;             // paragraphs with converted text
  std::array<std::size_t, 4> byFamily{};  // those paragraphs by family
  // The places to check; `line` is the paragraph's number in the document
  // (its body, then headers, footers, footnotes, endnotes and comments, as
  // the package lists them), `column` counts characters in it.
  std::vector<CheckPlace> checks;
};

// What a file's first bytes say it is.
enum class DocumentKind {
  Package,    // a zip package: a .docx, or another
  Protected,  // an OLE compound file: an encrypted .docx or an old .doc
  Other,
};
DocumentKind KindOfDocument(std::string_view head);

// Converts the Word document `in` (the file's bytes) into a new one.
// Throws DocumentError (a sentence for the user) for a file that is not a
// Word document or cannot be read. `progress`, when given, gets the share
// done, from 0 to 1.
std::string ConvertDocx(std::string_view in, const DocxOptions& options, DocxReport& report,
                        const std::function<void(double)>& progress = {});

}  // namespace quvex
