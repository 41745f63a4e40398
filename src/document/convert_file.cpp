#include "document/convert_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "document/legacy_text_file.h"

namespace quvex {
namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 in the program; the system takes them as such.
fs::path PathOf(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string s = path.u8string();
  return {s.begin(), s.end()};
}

std::string Places(std::size_t n, const Say& say) {
  return n == 0   ? say("no places to check", {})
         : n == 1 ? say("1 place to check", {})
                  : say("{} places to check", {std::to_string(n)});
}

std::string Read(const fs::path& path, std::string_view name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DocumentError("'" + std::string(name) + "' cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw DocumentError("'" + std::string(name) + "' cannot be read");
  return bytes;
}

// Writes beside the file and renames, so that a failure leaves no part of it.
void Write(const fs::path& path, std::string_view bytes) {
  fs::path part = path;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(part, ignored);
      throw DocumentError("'" + Utf8Of(path.filename()) +
                          "' cannot be written (is the disk full?)");
    }
  }
  std::error_code error;
  fs::rename(part, path, error);
  if (error) {
    fs::remove(part, error);
    throw DocumentError("'" + Utf8Of(path.filename()) + "' cannot be written");
  }
}

}  // namespace

std::string ConvertedName(std::string_view source, bool toAliK, std::string_view suffix) {
  const fs::path from = PathOf(source);
  const std::string stem = Utf8Of(from.stem());
  const std::string extension = suffix.empty() ? Utf8Of(from.extension()) : std::string(suffix);
  const std::string kind = toAliK ? "Ali-K" : "Unicode";
  for (int n = 1;; ++n) {
    std::string name = stem;
    name.append(" (").append(kind);
    if (n > 1) name.append(" ").append(std::to_string(n));
    name.append(")").append(extension);
    const fs::path candidate = from.parent_path() / PathOf(name);
    std::error_code error;
    if (!fs::exists(candidate, error)) return Utf8Of(candidate);
  }
}

std::string FileNameOf(std::string_view path) {
  return Utf8Of(PathOf(path).filename());
}

std::string DocxSummary(const DocxReport& report, bool toAliK, const Say& say) {
  const auto paragraphs = [&](std::size_t n) {
    return say(n == 1 ? "{} paragraph" : "{} paragraphs", {std::to_string(n)});
  };
  std::string summary;
  if (toAliK) {
    summary = say("{} written in Ali-K", {paragraphs(report.paragraphs)});
  } else {
    for (const LegacyFamily f : kLegacyFamilies) {
      const std::size_t n = report.byFamily[static_cast<std::size_t>(f)];
      if (n == 0) continue;
      summary = summary.empty()
                    ? say("{} converted from {}", {paragraphs(n), FamilyName(f)})
                    : say("{} and {} from {}", {summary, std::to_string(n), FamilyName(f)});
    }
    if (summary.empty()) summary = say("no run in a legacy font", {});
  }
  return say(report.runs == 1 ? "{} ({} run), {}" : "{} ({} runs), {}",
             {summary, std::to_string(report.runs), Places(report.checks.size(), say)});
}

FileConversionResult ConvertDocumentFile(std::string_view path, const FileConversion& conversion,
                                         const std::function<void(double)>& progress) {
  const fs::path source = PathOf(path);
  const std::string name = Utf8Of(source.filename());
  const Say say = conversion.say ? conversion.say : Say(FillIn);
  const std::string bytes = Read(source, name);
  FileConversionResult result;
  std::string converted;
  std::string rows;
  if (KindOfDocument(bytes) != DocumentKind::Other) {
    DocxOptions options{conversion.from, conversion.toAliK, conversion.legacy, conversion.font};
    DocxReport report;
    try {
      converted = ConvertDocx(bytes, options, report, progress);
    } catch (const DocumentError& e) {
      throw DocumentError("'" + name + "': " + e.what());
    }
    rows = ReportRows(report.checks, 0);
    result.places = report.checks.size();
    result.summary = DocxSummary(report, conversion.toAliK, say);
  } else {
    LegacyTextRun run;
    run.mode = conversion.toAliK ? LineMode::ToAliK : LineMode::ToUnicode;
    run.from = conversion.from;
    run.options = conversion.legacy;
    run.encoding =
        SniffTextEncoding([&](std::size_t n) { return std::string_view(bytes).substr(0, n); });
    run.report = [&](std::string_view r) { rows += r; };
    try {
      converted = ConvertLegacyText(bytes, run, progress);
    } catch (const BadUtf8& bad) {
      throw DocumentError("'" + name + "': line " + std::to_string(bad.line) +
                          " is not UTF-8 like the lines before it");
    }
    result.places = run.places;
    result.summary = Summary(run, say);
  }
  result.output = ConvertedName(path, conversion.toAliK);
  Write(PathOf(result.output), converted);
  if (result.places > 0) {
    result.report = ConvertedName(path, conversion.toAliK, ".tsv");
    Write(PathOf(result.report), std::string(kReportHeader) + rows);
  }
  return result;
}

}  // namespace quvex
