/*
 * Builds small Word packages in memory with ZipWriter, runs ConvertDocx on them, and reads the
 * result back with ReadZip and Inflate. Every package holds the same kinds of part: content types,
 * document, styles, a header and a picture. Most tests compare only the text inside document.xml's
 * body with an expected string. The tests cover how a run's font is worked out (its own font,
 * character styles based on others, paragraph styles), words split over runs, headers and
 * per-family counts, parts other than the document kept byte for byte, conversion back to Ali-K,
 * the positions of places to check, and the errors for input that is not a Word document.
 */
#include "document/docx.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quvex {
namespace {

// Content types naming the document, styles and header1 parts. Package copies this text as it is,
// and Convert and the tests that build packages directly include it.
constexpr const char* kTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="png" ContentType="image/png"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>
<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>
</Types>)";

// Ali-K in the document's default font, in a character style based on
// another, in a paragraph style, and Latin and Unicode text in other fonts.
constexpr const char* kStyles =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri" w:cs="Arial"/></w:rPr></w:rPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
<w:style w:type="paragraph" w:styleId="Heading"><w:rPr><w:rFonts w:cs="Ali-K Traditional"/></w:rPr></w:style>
<w:style w:type="character" w:styleId="Base"><w:rPr><w:rFonts w:cs="Ali_K_Alwand"/></w:rPr></w:style>
<w:style w:type="character" w:styleId="Quote"><w:basedOn w:val="Base"/></w:style>
<w:style w:type="character" w:styleId="Themed"><w:rPr><w:rFonts w:cstheme="minorBidi"/></w:rPr></w:style>
</w:styles>)";

// Wraps body XML in a w:document root with the main namespace. It is used for document.xml and for
// header parts, so headers are read with the same body structure.
std::string Document(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
         body + "</w:body></w:document>";
}

// One zip entry: its path inside the package and its uncompressed bytes.
struct Part {
  std::string name;
  std::string content;
};

// Adds entries in the order given, each with the same fixed dosDate. Because of that,
// EverythingElseIsKeptByteForByte can check that dates come through unchanged. The ZipEntry passed
// to Add serves only as a template for the name and date.
std::string Package(const std::vector<Part>& parts) {
  ZipWriter writer;
  for (const Part& p : parts) {
    ZipEntry like;
    like.name = p.name;
    like.dosDate = 0x5A210000;  // 2025-01-01
    writer.Add(like, p.content);
  }
  return writer.Finish();
}

// Maps each entry's name to its inflated content. If two entries have the same name, the later one
// overwrites the earlier.
std::map<std::string, std::string> Unpack(const std::string& bytes) {
  std::map<std::string, std::string> parts;
  for (const ZipEntry& e : ReadZip(bytes)) parts[e.name] = Inflate(e);
  return parts;
}

// A picture's bytes: copied, never read.
const std::string kPicture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

// Always packs the same five parts. An empty header argument means an empty Document. When report
// is null, a local report takes the counts. Only document.xml is returned, so at() throws if the
// converter drops that part.
std::string Convert(const std::string& body, const DocxOptions& options = {},
                    DocxReport* report = nullptr, const std::string& header = "") {
  DocxReport local;
  const std::string out =
      ConvertDocx(Package({{"[Content_Types].xml", kTypes},
                           {"word/document.xml", Document(body)},
                           {"word/styles.xml", kStyles},
                           {"word/header1.xml", header.empty() ? Document("") : header},
                           {"word/media/image1.png", kPicture}}),
                  options, report != nullptr ? *report : local);
  return Unpack(out).at("word/document.xml");
}

// The 8 is the length of "<w:body>". The result is the body's inner XML, without the tags.
std::string Body(const std::string& document) {
  const std::size_t from = document.find("<w:body>") + 8;
  return document.substr(from, document.find("</w:body>") - from);
}

// The rFonts element that the converter is expected to write for a converted run when no font
// option is set. The attributes must appear in this order, because the comparisons are plain
// string comparisons.
constexpr const char* kArial = R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)";

// Quote has no fonts of its own and takes Ali_K_Alwand through basedOn Base. Heading supplies
// Ali-K Traditional to runs without properties. Themed points at a theme font, so its run is left
// alone even though its text is Ali-K.
TEST(Docx, RunsInALegacyFontBecomeUnicodeInAUnicodeFont) {
  struct Case {
    const char* name;
    std::string body;
    std::string expected;
  };
  const std::string bere = "\xD8\xA8\xD8\xA9\xD8\xB1";         // بةر
  const std::string bereUnicode = "\xD8\xA8\xDB\x95\xD8\xB1";  // بەر
  const Case cases[] = {
      {"the run's own font",
       R"(<w:p><w:r><w:rPr><w:rFonts w:ascii="Ali_K_Samik" w:cs="Ali_K_Samik" w:eastAsia="SimSun"/><w:rtl/></w:rPr><w:t>)" +
           bere + "</w:t></w:r></w:p>",
       R"(<w:p><w:r><w:rPr><w:rFonts w:eastAsia="SimSun" w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/><w:rtl/></w:rPr><w:t>)" +
           bereUnicode + "</w:t></w:r></w:p>"},
      {"a character style based on an Ali-K one",
       R"(<w:p><w:r><w:rPr><w:rStyle w:val="Quote"/><w:b/></w:rPr><w:t>)" + bere +
           "</w:t></w:r></w:p>",
       R"(<w:p><w:r><w:rPr><w:rStyle w:val="Quote"/>)" + std::string(kArial) +
           "<w:b/></w:rPr><w:t>" + bereUnicode + "</w:t></w:r></w:p>"},
      {"a paragraph style, a run without properties",
       R"(<w:p><w:pPr><w:pStyle w:val="Heading"/></w:pPr><w:r><w:t>)" + bere + "</w:t></w:r></w:p>",
       R"(<w:p><w:pPr><w:pStyle w:val="Heading"/></w:pPr><w:r><w:rPr>)" + std::string(kArial) +
           "</w:rPr><w:t>" + bereUnicode + "</w:t></w:r></w:p>"},
      {"empty properties, and a table",
       R"(<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val="Heading"/></w:pPr><w:r><w:rPr/><w:t>)" +
           bere + "</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
       R"(<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val="Heading"/></w:pPr><w:r><w:rPr>)" +
           std::string(kArial) + "</w:rPr><w:t>" + bereUnicode +
           "</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"},
      {"Latin, Unicode and theme fonts stay",
       R"(<w:p><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:cs="Times New Roman"/></w:rPr><w:t>Word &amp; text</w:t></w:r><w:r><w:t>)" +
           bereUnicode + R"(</w:t></w:r><w:r><w:rPr><w:rStyle w:val="Themed"/></w:rPr><w:t>)" +
           bere + "</w:t></w:r></w:p>",
       ""},
  };
  // An empty expected string means the body must come out unchanged. In the first case the
  // eastAsia attribute is kept and moved ahead of the new font attributes.
  for (const Case& c : cases) {
    const std::string out = Body(Convert(c.body));
    EXPECT_EQ(out, c.expected.empty() ? c.body : c.expected) << c.name;
  }
}

// The kasra opens the second run but belongs to the first run's final letter, so the first run
// ends in ڕ and the second starts at ێ. Run boundaries stay where they were. The tab stays between
// the two w:t pieces of one run, and ؤ after it still becomes ۆ.
TEST(Docx, AWordSplitOverRunsIsConvertedAsOne) {
  // رِ with its kasra in the next run; a tab between two pieces of a run.
  const std::string body =
      R"(<w:p><w:r><w:rPr><w:rFonts w:cs="Ali_K_Samik"/></w:rPr><w:t>بةر</w:t></w:r>)"
      R"(<w:r><w:rPr><w:rFonts w:cs="Ali_K_Samik"/><w:b/></w:rPr><w:t>)"
      "\xD9\x90"
      R"(يَوة</w:t><w:tab/><w:t xml:space="preserve"> ؤ</w:t></w:r></w:p>)";
  // The report counts two runs converted in one paragraph, and that paragraph under family index
  // 0.
  DocxReport report;
  const std::string out = Body(Convert(body, {}, &report));
  EXPECT_NE(out.find("<w:t>بەڕ</w:t>"), std::string::npos) << out;
  EXPECT_NE(out.find("<w:t>ێوە</w:t><w:tab/><w:t xml:space=\"preserve\"> ۆ</w:t>"),
            std::string::npos)
      << out;
  EXPECT_EQ(report.runs, 2u);
  EXPECT_EQ(report.paragraphs, 1u);
  EXPECT_EQ(report.byFamily[0], 1u);
}

// The body is empty, so any count can only come from header1. The KDylan font makes the header's
// paragraph count under LegacyFamily::Dylan.
TEST(Docx, HeadersAndTheFamilyOfTheFont) {
  const std::string header =
      Document(R"(<w:p><w:r><w:rPr><w:rFonts w:cs="KDylan"/></w:rPr><w:t>ئثمة</w:t></w:r></w:p>)");
  DocxReport report;
  const std::string in = Package({{"[Content_Types].xml", kTypes},
                                  {"word/document.xml", Document("")},
                                  {"word/styles.xml", kStyles},
                                  {"word/header1.xml", header},
                                  {"word/media/image1.png", kPicture}});
  const auto parts = Unpack(ConvertDocx(in, {}, report));
  EXPECT_NE(parts.at("word/header1.xml").find("<w:t>ئێمە</w:t>"), std::string::npos);
  EXPECT_EQ(report.byFamily[static_cast<std::size_t>(LegacyFamily::Dylan)], 1u);
}

// Entries must keep their number and order. Every part except document.xml must keep its
// compressed bytes, its CRC and its date, which shows those parts are copied without being
// recompressed.
TEST(Docx, EverythingElseIsKeptByteForByte) {
  const std::string in = Package(
      {{"[Content_Types].xml", kTypes},
       {"word/document.xml",
        Document(
            R"(<w:p><w:r><w:rPr><w:rFonts w:cs="Ali_K_Samik"/></w:rPr><w:t>بةرز</w:t></w:r></w:p>)")},
       {"word/styles.xml", kStyles},
       {"word/header1.xml", Document("<w:p/>")},
       {"word/media/image1.png", kPicture}});
  DocxReport report;
  const std::string out = ConvertDocx(in, {}, report);
  const std::vector<ZipEntry> before = ReadZip(in);
  const std::vector<ZipEntry> after = ReadZip(out);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t k = 0; k < before.size(); ++k) {
    EXPECT_EQ(after[k].name, before[k].name) << "in the same order";
    if (before[k].name == "word/document.xml") continue;
    EXPECT_EQ(after[k].compressed, before[k].compressed) << before[k].name;
    EXPECT_EQ(after[k].crc, before[k].crc) << before[k].name;
    EXPECT_EQ(after[k].dosDate, before[k].dosDate) << before[k].name;
  }
}

// With toAliK, a Unicode run in Arial is written in Ali-K spellings, and its rFonts is replaced
// with Ali_K_Samik on ascii, hAnsi and cs. The Latin run without properties is left as it was.
TEST(Docx, ToAliKAndAFontOfOnesOwn) {
  DocxOptions options;
  options.toAliK = true;
  const std::string out = Body(Convert(
      R"(<w:p><w:r><w:rPr><w:rFonts w:cs="Arial"/></w:rPr><w:t>بەڕێز</w:t></w:r><w:r><w:t>Word</w:t></w:r></w:p>)",
      options));
  EXPECT_EQ(
      out,
      R"(<w:p><w:r><w:rPr><w:rFonts w:ascii="Ali_K_Samik" w:hAnsi="Ali_K_Samik" w:cs="Ali_K_Samik"/></w:rPr><w:t>بةرِيَز</w:t></w:r><w:r><w:t>Word</w:t></w:r></w:p>)");
  // A chosen font name is written as an attribute value, so its quotes must become &quot;.
  DocxOptions font;
  font.font = "Noto Naskh \"Arabic\"";
  EXPECT_NE(
      Body(
          Convert(
              R"(<w:p><w:r><w:rPr><w:rFonts w:cs="Ali_K_Samik"/></w:rPr><w:t>بةر</w:t></w:r></w:p>)",
              font))
          .find(R"(w:cs="Noto Naskh &quot;Arabic&quot;")"),
      std::string::npos);
}

// The first paragraph is all in a Latin font and yields no check. The line is the paragraph
// number, counted from 1. The column counts characters across the paragraph's runs from 1: x,
// space, ش, ا, then the final ه at 5.
TEST(Docx, PlacesToCheckByParagraph) {
  DocxReport report;
  Convert(
      R"(<w:p><w:r><w:rPr><w:rFonts w:cs="Times New Roman"/></w:rPr><w:t>Title</w:t></w:r></w:p>)"
      R"(<w:p><w:r><w:rPr><w:rFonts w:cs="Times New Roman"/></w:rPr><w:t>x </w:t></w:r><w:r><w:rPr><w:rFonts w:cs="Ali_K_Samik"/></w:rPr><w:t>شاه</w:t></w:r></w:p>)",
      {}, &report);
  ASSERT_EQ(report.checks.size(), 1u);
  EXPECT_EQ(report.checks[0].kind, CheckKind::FinalHeh);
  EXPECT_EQ(report.checks[0].line, 2u) << "the second paragraph";
  EXPECT_EQ(report.checks[0].column, 5u) << "after the Latin run's two characters";
}

// The same report is reused for every case. Each input must throw DocumentError rather than
// return. The last input begins like a zip entry and then breaks off.
TEST(Docx, WhatIsNoWordDocumentIsSaidSo) {
  DocxReport report;
  const std::pair<std::string, std::string> bad[] = {
      {"plain text", "not a document"},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0'), "encrypted"},
      {Package({{"mimetype", "application/epub+zip"}}), "not a Word document"},
      {Package({{"[Content_Types].xml", kTypes}, {"word/document.xml", "<w:document"}}),
       "not well-formed"},
      {"PK\x03\x04 and then nothing", "damaged"},
  };
  // For plain text the message is searched for "not a Word", not for the case's label.
  for (const auto& [bytes, says] : bad) {
    try {
      ConvertDocx(bytes, {}, report);
      ADD_FAILURE() << "no error for " << says;
    } catch (const DocumentError& e) {
      EXPECT_NE(std::string(e.what()).find(says == "not a document" ? "not a Word" : says),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace quvex
