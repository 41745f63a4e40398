// A legacy document on disk (a Word document or a text file) converted into
// a new file beside it: what File > Convert Legacy Document does.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_pattern.h"
#include "document/docx.h"

namespace quvex {

struct FileConversion {
  std::optional<LegacyFamily> from;  // nothing: found by the fonts and the text
  bool toAliK = false;
  LegacyOptions legacy;
  std::string font;  // for Word documents; empty: the default of the direction
  Say say;           // the summary's words; empty: English
};

struct FileConversionResult {
  std::string output;  // the file written (a UTF-8 path)
  std::string report;  // the places to check, as TSV beside it; empty when none
  std::size_t places = 0;
  std::string summary;  // "3 paragraphs converted from Ali-K (6 runs), 2 places to check"
};

// The name beside `source` that the conversion writes: "NAME (Unicode).docx"
// (or "(Ali-K)"), or, when that exists, the first free "NAME (Unicode 2).docx"
// and on. `suffix` replaces the extension when given (".tsv").
std::string ConvertedName(std::string_view source, bool toAliK, std::string_view suffix = {});

// Converts the file at `path` (UTF-8): a Word document when its content is
// one, else text (UTF-8, or Windows-1256 when it is not). Nothing is written
// until the whole is converted, and the source is never changed. Throws
// DocumentError, a sentence for the user. `progress` gets the share done; a
// conversion it throws out of leaves nothing behind.
FileConversionResult ConvertDocumentFile(std::string_view path, const FileConversion& conversion,
                                         const std::function<void(double)>& progress = {});

// The last part of a UTF-8 path: the file's name.
std::string FileNameOf(std::string_view path);

// What a Word document's conversion did, in a line.
std::string DocxSummary(const DocxReport& report, bool toAliK, const Say& say = FillIn);

}  // namespace quvex
