#include "document/docx.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <memory>

#include "base/utf8.h"
#include "legacy/legacy_convert.h"
#include "legacy/normalize.h"

namespace quvex {
namespace {

constexpr std::string_view kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kStrictWordNs = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view kTypesNs =
    "http://schemas.openxmlformats.org/package/2006/content-types";
// What expat puts between a name's namespace, local name and prefix.
constexpr char kSeparator = '\x01';

constexpr std::string_view kWordTypes =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.";
constexpr std::string_view kMacroWordTypes = "application/vnd.ms-word.";

// An element or attribute name as expat gives it: namespace, local name,
// prefix.
struct Name {
  std::string_view ns;
  std::string_view local;
  std::string_view prefix;
};

Name Split(const XML_Char* raw) {
  const std::string_view s(raw);
  const std::size_t a = s.find(kSeparator);
  if (a == std::string_view::npos) return {{}, s, {}};
  const std::size_t b = s.find(kSeparator, a + 1);
  if (b == std::string_view::npos) return {s.substr(0, a), s.substr(a + 1), {}};
  return {s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1)};
}

bool IsWord(const Name& n) {
  return n.ns == kWordNs || n.ns == kStrictWordNs;
}

// The value of the WordprocessingML attribute `local`, or nothing.
std::optional<std::string> WordAttribute(const XML_Char** atts, std::string_view local) {
  for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
    const Name n = Split(atts[i]);
    if (IsWord(n) && n.local == local) return std::string(atts[i + 1]);
  }
  return std::nullopt;
}

std::optional<std::string> PlainAttribute(const XML_Char** atts, std::string_view local) {
  for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
    const Name n = Split(atts[i]);
    if (n.ns.empty() && n.local == local) return std::string(atts[i + 1]);
  }
  return std::nullopt;
}

// An on/off property (<w:rtl/>, <w:rtl w:val="0"/>).
bool IsOn(const XML_Char** atts) {
  const std::optional<std::string> v = WordAttribute(atts, "val");
  return !v || !(*v == "0" || *v == "false" || *v == "off");
}

std::string Escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// A parser that hands its events to `handler`, names split as Name above.
template <class Handler>
class Parser {
 public:
  explicit Parser(Handler& handler) : parser_(XML_ParserCreateNS(nullptr, kSeparator)) {
    if (parser_ == nullptr) throw DocumentError("out of memory");
    XML_SetReturnNSTriplet(parser_, 1);
    XML_SetUserData(parser_, &handler);
    XML_SetElementHandler(
        parser_,
        [](void* h, const XML_Char* name, const XML_Char** atts) {
          static_cast<Handler*>(h)->Start(Split(name), atts);
        },
        [](void* h, const XML_Char* name) { static_cast<Handler*>(h)->End(Split(name)); });
    XML_SetCharacterDataHandler(parser_, [](void* h, const XML_Char* s, int len) {
      static_cast<Handler*>(h)->Text(std::string_view(s, static_cast<std::size_t>(len)));
    });
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser() { XML_ParserFree(parser_); }

  void Parse(std::string_view xml, const std::string& part) {
    if (xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      throw DocumentError("the part '" + part + "' is too large");
    }
    if (XML_Parse(parser_, xml.data(), static_cast<int>(xml.size()), 1) != XML_STATUS_OK) {
      throw DocumentError("the part '" + part + "' is not well-formed XML (" +
                          XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                          std::to_string(XML_GetCurrentLineNumber(parser_)) + ")");
    }
  }
  // Where the event being handled stands in the part, and its length.
  std::size_t Index() const { return static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_)); }
  std::size_t Count() const { return static_cast<std::size_t>(XML_GetCurrentByteCount(parser_)); }

 private:
  XML_Parser parser_;
};

// The fonts an rFonts element names for Latin text (ascii) and for complex
// scripts (cs); a theme font is named "" (never a legacy font).
struct Fonts {
  std::optional<std::string> ascii;
  std::optional<std::string> cs;

  void Read(const XML_Char** atts) {
    if (WordAttribute(atts, "asciiTheme")) {
      ascii = "";
    } else if (auto a = WordAttribute(atts, "ascii")) {
      ascii = std::move(a);
    }
    if (WordAttribute(atts, "cstheme")) {
      cs = "";
    } else if (auto c = WordAttribute(atts, "cs")) {
      cs = std::move(c);
    }
  }
};

struct Style {
  std::string basedOn;
  Fonts fonts;
};

struct Styles {
  std::map<std::string, Style> byId;
  std::string defaultParagraph;
  Fonts defaults;
};

// styles.xml: each style's fonts and what it is based on, the default
// paragraph style and the document's default fonts.
class StylesReader {
 public:
  Styles styles;

  void Start(const Name& n, const XML_Char** atts) {
    path_.push_back(IsWord(n) ? std::string(n.local) : std::string());
    if (!IsWord(n)) return;
    if (n.local == "style") {
      current_ = WordAttribute(atts, "styleId").value_or("");
      styles.byId[current_];
      if (WordAttribute(atts, "type") == "paragraph" && WordAttribute(atts, "default") == "1") {
        styles.defaultParagraph = current_;
      }
    } else if (n.local == "basedOn" && Parent() == "style") {
      styles.byId[current_].basedOn = WordAttribute(atts, "val").value_or("");
    } else if (n.local == "rFonts" && Parent() == "rPr" && path_.size() >= 3) {
      const std::string& holder = path_[path_.size() - 3];
      if (holder == "style") styles.byId[current_].fonts.Read(atts);
      if (holder == "rPrDefault") styles.defaults.Read(atts);
    }
  }
  void End(const Name& /*n*/) { path_.pop_back(); }
  void Text(std::string_view /*s*/) {}

 private:
  const std::string& Parent() const { return path_[path_.size() - 2]; }
  std::vector<std::string> path_;
  std::string current_;
};

// [Content_Types].xml: the parts that hold text, and the styles part.
class TypesReader {
 public:
  std::vector<std::string> textParts;  // lower case, without the leading '/'
  bool mainDocument = false;
  std::string stylesPart;

  void Start(const Name& n, const XML_Char** atts) {
    if (n.ns != kTypesNs || n.local != "Override") return;
    std::string part = PlainAttribute(atts, "PartName").value_or("");
    const std::string type = PlainAttribute(atts, "ContentType").value_or("");
    if (part.starts_with('/')) part.erase(0, 1);
    for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view kind;
    if (type.starts_with(kWordTypes)) kind = std::string_view(type).substr(kWordTypes.size());
    if (type.starts_with(kMacroWordTypes)) {
      kind = std::string_view(type).substr(kMacroWordTypes.size());
    }
    const bool main = kind.ends_with(".main+xml");
    if (main) mainDocument = true;
    if (main || kind == "header+xml" || kind == "footer+xml" || kind == "footnotes+xml" ||
        kind == "endnotes+xml" || kind == "comments+xml") {
      textParts.push_back(part);
    } else if (kind == "styles+xml") {
      stylesPart = part;
    }
  }
  void End(const Name& /*n*/) {}
  void Text(std::string_view /*s*/) {}
};

// One change to a part: the bytes [from, to) replaced.
struct Edit {
  std::size_t from;
  std::size_t to;
  std::string with;
};

// The text of a w:t (or w:delText) element.
struct Piece {
  std::size_t contentFrom = 0;
  std::size_t contentTo = 0;
  bool element = true;       // false for <w:t/>, which holds nothing
  std::string text;          // UTF-8, entities read
  bool breakBefore = false;  // a tab or a line break stands before it in the run
};

struct Run {
  std::size_t tagEnd = 0;  // after <w:r ...>
  std::string prefix;      // of WordprocessingML's namespace, as the run writes it
  bool hasRPr = false;
  bool rPrEmpty = false;
  std::size_t rPrFrom = 0;
  std::size_t rPrTagEnd = 0;
  std::size_t rStyleEnd = 0;  // after the rStyle element; 0 when it has none
  std::string rStyle;
  bool hasRFonts = false;
  std::size_t rFontsFrom = 0;
  std::size_t rFontsTo = 0;
  std::vector<std::pair<std::string, std::string>> rFontsKept;  // attributes that stay
  Fonts fonts;
  bool complexScript = false;  // <w:rtl/> or <w:cs/>
  std::vector<Piece> pieces;
  bool pendingBreak = false;
};

struct Paragraph {
  std::size_t from = 0;
  std::string pStyle;
  std::vector<std::size_t> runs;
  // The paragraph mark's properties (in w:pPr), kept as a run's: the font
  // text typed at the paragraph's end takes.
  std::optional<std::size_t> mark;
};

// Where the parts of a text part that matter stand.
class PartReader {
 public:
  // The parser that calls it, for where each tag stands.
  void Attach(const Parser<PartReader>* parser) { parser_ = parser; }

  std::vector<Paragraph> paragraphs;
  std::vector<Run> runs;

  void Start(const Name& n, const XML_Char** atts) {
    const std::size_t from = parser_->Index();
    const std::size_t tagEnd = from + parser_->Count();
    Kind kind = Kind::Other;
    if (IsWord(n)) {
      const Kind parent = stack_.empty() ? Kind::Other : stack_.back().kind;
      Run* run = runs_.empty() ? nullptr : &runs[runs_.back()];
      if (n.local == "p") {
        kind = Kind::P;
        paragraphs_.push_back(paragraphs.size());
        paragraphs.push_back({});
        paragraphs.back().from = from;
      } else if (n.local == "pPr" && parent == Kind::P) {
        kind = Kind::PPr;
      } else if (n.local == "pStyle" && parent == Kind::PPr) {
        paragraphs[paragraphs_.back()].pStyle = WordAttribute(atts, "val").value_or("");
      } else if (n.local == "rPr" && parent == Kind::PPr) {
        kind = Kind::MarkRPr;
        runs_.push_back(runs.size());
        paragraphs[paragraphs_.back()].mark = runs.size();
        runs.push_back({});
        Run& mark = runs.back();
        mark.prefix = std::string(n.prefix);
        mark.hasRPr = true;
        mark.rPrFrom = from;
        mark.rPrTagEnd = tagEnd;
      } else if (n.local == "r") {
        kind = Kind::R;
        runs_.push_back(runs.size());
        runs.push_back({});
        runs.back().tagEnd = tagEnd;
        runs.back().prefix = std::string(n.prefix);
        if (!paragraphs_.empty()) paragraphs[paragraphs_.back()].runs.push_back(runs_.back());
      } else if (run != nullptr && parent == Kind::R && n.local == "rPr") {
        kind = Kind::RPr;
        run->hasRPr = true;
        run->rPrFrom = from;
        run->rPrTagEnd = tagEnd;
      } else if (run != nullptr && (parent == Kind::RPr || parent == Kind::MarkRPr)) {
        if (n.local == "rStyle") {
          kind = Kind::RStyle;
          run->rStyle = WordAttribute(atts, "val").value_or("");
        } else if (n.local == "rFonts") {
          kind = Kind::RFonts;
          run->hasRFonts = true;
          run->rFontsFrom = from;
          run->fonts.Read(atts);
          for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
            const Name a = Split(atts[i]);
            const bool replaced = IsWord(a) && (a.local == "ascii" || a.local == "hAnsi" ||
                                                a.local == "cs" || a.local == "asciiTheme" ||
                                                a.local == "hAnsiTheme" || a.local == "cstheme");
            if (replaced) continue;
            std::string qualified = a.prefix.empty()
                                        ? std::string(a.local)
                                        : std::string(a.prefix) + ":" + std::string(a.local);
            run->rFontsKept.emplace_back(std::move(qualified), atts[i + 1]);
          }
        } else if ((n.local == "rtl" || n.local == "cs") && IsOn(atts)) {
          run->complexScript = true;
        }
      } else if (run != nullptr && parent == Kind::R && (n.local == "t" || n.local == "delText")) {
        kind = Kind::T;
        Piece piece;
        piece.contentFrom = piece.contentTo = tagEnd;
        piece.breakBefore = run->pendingBreak;
        run->pendingBreak = false;
        run->pieces.push_back(std::move(piece));
      } else if (run != nullptr && parent == Kind::R &&
                 (n.local == "tab" || n.local == "br" || n.local == "cr" ||
                  n.local == "noBreakHyphen" || n.local == "sym" || n.local == "ptab")) {
        run->pendingBreak = true;
      }
    }
    stack_.push_back({kind, tagEnd});
  }

  void End(const Name& /*n*/) {
    const Open open = stack_.back();
    stack_.pop_back();
    // An empty element (<w:rPr/>) ends where its tag ends, with no bytes of
    // its own.
    const bool empty = parser_->Count() == 0;
    const std::size_t end = empty ? open.tagEnd : parser_->Index() + parser_->Count();
    switch (open.kind) {
      case Kind::P:
        paragraphs_.pop_back();
        break;
      case Kind::R:
        runs_.pop_back();
        break;
      case Kind::RPr:
        runs[runs_.back()].rPrEmpty = empty;
        break;
      case Kind::MarkRPr:
        runs[runs_.back()].rPrEmpty = empty;
        runs_.pop_back();
        break;
      case Kind::RStyle:
        runs[runs_.back()].rStyleEnd = end;
        break;
      case Kind::RFonts:
        runs[runs_.back()].rFontsTo = end;
        break;
      case Kind::T: {
        Piece& piece = runs[runs_.back()].pieces.back();
        piece.element = !empty;
        piece.contentTo = empty ? open.tagEnd : parser_->Index();
        break;
      }
      case Kind::PPr:
      case Kind::Other:
        break;
    }
  }

  void Text(std::string_view s) {
    if (!stack_.empty() && stack_.back().kind == Kind::T)
      runs[runs_.back()].pieces.back().text += s;
  }

 private:
  enum class Kind : std::uint8_t { Other, P, PPr, R, RPr, MarkRPr, RStyle, RFonts, T };
  struct Open {
    Kind kind;
    std::size_t tagEnd;
  };
  const Parser<PartReader>* parser_ = nullptr;
  std::vector<Open> stack_;
  std::vector<std::size_t> paragraphs_;  // open paragraphs, innermost last
  std::vector<std::size_t> runs_;        // open runs
};

bool HasArabicLetter(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char32_t c) { return c >= 0x0600 && c <= 0x06FF; });
}

// Converts the runs of one part.
class PartConverter {
 public:
  PartConverter(const DocxOptions& options, const Styles& styles, DocxReport& report,
                std::size_t& paragraphNumber)
      : options_(options), styles_(styles), report_(report), paragraphNumber_(paragraphNumber) {
    font_ = !options.font.empty()
                ? options.font
                : std::string(options.toAliK ? kDefaultAliKFont : kDefaultUnicodeFont);
  }

  std::string Convert(const std::string& xml, const std::string& name) {
    PartReader reader;
    Parser<PartReader> p(reader);
    reader.Attach(&p);
    p.Parse(xml, name);
    std::vector<std::size_t> order(reader.paragraphs.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return reader.paragraphs[a].from < reader.paragraphs[b].from;
    });
    edits_.clear();
    for (const std::size_t k : order) {
      ++paragraphNumber_;
      ConvertParagraph(reader.paragraphs[k], reader.runs);
    }
    if (edits_.empty()) return xml;
    std::sort(edits_.begin(), edits_.end(),
              [](const Edit& a, const Edit& b) { return a.from < b.from; });
    std::string out;
    out.reserve(xml.size() + xml.size() / 8);
    std::size_t at = 0;
    for (const Edit& e : edits_) {
      out.append(xml, at, e.from - at);
      out += e.with;
      at = e.to;
    }
    out.append(xml, at, std::string::npos);
    return out;
  }

 private:
  // The font the run's text is drawn in: its own, its character style's, its
  // paragraph style's, the document's; for complex scripts (Arabic) the cs
  // font counts, Latin text the ascii font. Empty for a theme font or none.
  std::string FontOf(const Run& run, const Paragraph& para, bool complexScript) const {
    const auto pick = [&](const Fonts& f, bool cs) -> const std::optional<std::string>& {
      return cs ? f.cs : f.ascii;
    };
    const auto chain = [&](const std::string& first, bool cs) -> std::optional<std::string> {
      std::string id = first;
      for (int guard = 0; !id.empty() && guard < 32; ++guard) {
        const auto it = styles_.byId.find(id);
        if (it == styles_.byId.end()) break;
        if (const auto& f = pick(it->second.fonts, cs)) return f;
        id = it->second.basedOn;
      }
      return std::nullopt;
    };
    const auto resolve = [&](bool cs) -> std::optional<std::string> {
      if (const auto& f = pick(run.fonts, cs)) return f;
      if (auto f = chain(run.rStyle, cs)) return f;
      if (auto f = chain(para.pStyle.empty() ? styles_.defaultParagraph : para.pStyle, cs)) {
        return f;
      }
      return pick(styles_.defaults, cs);
    };
    if (complexScript) {
      if (auto cs = resolve(true)) return *cs;
    }
    return resolve(false).value_or("");
  }

  // What a run becomes: converted from a family, written in Ali-K, or kept.
  struct Target {
    bool convert = false;
    LegacyFamily family = LegacyFamily::AliK;
    bool operator==(const Target&) const = default;
  };

  Target TargetOf(const Run& run, const Paragraph& para, std::u32string_view text) const {
    const bool arabic = HasArabicLetter(text);
    const std::optional<LegacyFamily> family =
        FamilyOfFont(FontOf(run, para, run.complexScript || arabic));
    if (options_.toAliK) return {!family && arabic, LegacyFamily::AliK};
    if (!family) return {};
    return {true, options_.from.value_or(*family)};
  }

  void ConvertParagraph(const Paragraph& para, std::vector<Run>& runs) {
    // Runs in a row that become the same are converted as one text: a word
    // may run over from one run into the next.
    struct Span {
      Run* run;
      std::size_t piece;
      std::size_t from, to;  // in the text
    };
    std::u32string text;
    std::vector<Span> spans;
    std::vector<Run*> members;
    Target target;
    std::size_t column = 0;  // characters of the paragraph before the text
    bool converted = false;
    const auto flush = [&] {
      if (target.convert && !text.empty()) {
        ConvertText(text, spans, target, column);
        for (Run* r : members) SetFont(*r);
        report_.runs += members.size();
        if (!options_.toAliK) ++report_.byFamily[static_cast<std::size_t>(target.family)];
        converted = true;
      }
      column += text.size();
      text.clear();
      spans.clear();
      members.clear();
    };
    for (const std::size_t index : para.runs) {
      Run& run = runs[index];
      std::u32string runText;
      for (const Piece& piece : run.pieces) {
        if (piece.breakBefore) runText.push_back(U'\t');
        DecodeUtf8(piece.text, runText);
      }
      if (runText.empty()) continue;  // pictures, fields, tabs: no text to join or split
      const Target t = TargetOf(run, para, runText);
      if (!(t == target)) flush();
      target = t;
      members.push_back(&run);
      for (std::size_t k = 0; k < run.pieces.size(); ++k) {
        const Piece& piece = run.pieces[k];
        if (piece.breakBefore) text.push_back(U'\t');
        const std::size_t from = text.size();
        DecodeUtf8(piece.text, text);
        spans.push_back({&run, k, from, text.size()});
      }
    }
    flush();
    if (!converted) return;
    ++report_.paragraphs;
    // Text typed at the paragraph's end takes the mark's font: the converted
    // one too, where it was a legacy font.
    if (para.mark) {
      const Run& mark = runs[*para.mark];
      const bool legacy = FamilyOfFont(FontOf(mark, para, true)).has_value();
      if (legacy != options_.toAliK) SetFont(mark);
    }
  }

  template <class Spans>
  void ConvertText(std::u32string_view text, const Spans& spans, const Target& target,
                   std::size_t column) {
    std::u32string out;
    std::vector<std::uint32_t> sources;
    if (options_.toAliK) {
      std::u32string normalized;
      std::vector<std::uint32_t> normalizedFrom;
      NormalizeSorani(text, normalized, {}, &normalizedFrom);
      std::vector<std::uint32_t> from;
      LegacyConverter::ToAliK(options_.legacy)
          .Convert(normalized, out, &report_.checks, paragraphNumber_, column, &from);
      for (const std::uint32_t k : from) sources.push_back(normalizedFrom[k]);
    } else {
      LegacyConverter(target.family, options_.legacy)
          .Convert(text, out, &report_.checks, paragraphNumber_, column, &sources);
    }
    // Each character goes back to the piece it came from; the breaks
    // between pieces belong to none.
    std::vector<std::u32string> pieces(spans.size());
    std::size_t s = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
      while (s + 1 < spans.size() && sources[k] >= spans[s].to) ++s;
      if (sources[k] >= spans[s].from && sources[k] < spans[s].to) pieces[s].push_back(out[k]);
    }
    for (std::size_t k = 0; k < spans.size(); ++k) {
      const Piece& piece = spans[k].run->pieces[spans[k].piece];
      if (!piece.element) continue;
      std::string utf8;
      AppendUtf8(utf8, pieces[k]);
      edits_.push_back({piece.contentFrom, piece.contentTo, Escape(utf8, false)});
    }
  }

  void SetFont(const Run& run) {
    const std::string p = run.prefix.empty() ? std::string() : run.prefix + ":";
    const std::string font = Escape(font_, true);
    std::string fonts = "<" + p + "rFonts";
    for (const auto& [name, value] : run.rFontsKept) {
      fonts += " " + name + "=\"" + Escape(value, true) + "\"";
    }
    fonts += " " + p + "ascii=\"" + font + "\" " + p + "hAnsi=\"" + font + "\" " + p + "cs=\"" +
             font + "\"/>";
    if (run.hasRFonts) {
      edits_.push_back({run.rFontsFrom, run.rFontsTo, fonts});
    } else if (run.hasRPr && run.rPrEmpty) {
      edits_.push_back({run.rPrFrom, run.rPrTagEnd, "<" + p + "rPr>" + fonts + "</" + p + "rPr>"});
    } else if (run.hasRPr) {
      // After the character style, which comes first.
      const std::size_t at = run.rStyleEnd != 0 ? run.rStyleEnd : run.rPrTagEnd;
      edits_.push_back({at, at, fonts});
    } else {
      edits_.push_back({run.tagEnd, run.tagEnd, "<" + p + "rPr>" + fonts + "</" + p + "rPr>"});
    }
  }

  const DocxOptions& options_;
  const Styles& styles_;
  DocxReport& report_;
  std::size_t& paragraphNumber_;
  std::string font_;
  std::vector<Edit> edits_;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

DocumentKind KindOfDocument(std::string_view head) {
  if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06"))
    return DocumentKind::Package;
  if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return DocumentKind::Protected;
  return DocumentKind::Other;
}

std::string ConvertDocx(std::string_view in, const DocxOptions& options, DocxReport& report,
                        const std::function<void(double)>& progress) {
  switch (KindOfDocument(in)) {
    case DocumentKind::Package:
      break;
    case DocumentKind::Protected:
      throw DocumentError(
          "the file is encrypted, or is an old Word document (.doc): open it in Word and save it "
          "as a .docx without a password");
    case DocumentKind::Other:
      throw DocumentError("the file is not a Word document (.docx)");
  }
  const std::vector<ZipEntry> entries = ReadZip(in);
  const auto find = [&](std::string_view name) -> const ZipEntry* {
    for (const ZipEntry& e : entries) {
      if (Lower(e.name) == name) return &e;
    }
    return nullptr;
  };
  const ZipEntry* types = find("[content_types].xml");
  if (types == nullptr) throw DocumentError("the file is not a Word document (.docx)");
  TypesReader typesReader;
  Parser<TypesReader>(typesReader).Parse(Inflate(*types), types->name);
  if (!typesReader.mainDocument) throw DocumentError("the file is not a Word document (.docx)");
  Styles styles;
  if (const ZipEntry* s = find(typesReader.stylesPart); s != nullptr) {
    StylesReader stylesReader;
    Parser<StylesReader>(stylesReader).Parse(Inflate(*s), s->name);
    styles = std::move(stylesReader.styles);
  }
  std::uint64_t total = 0;
  for (const ZipEntry& e : entries) total += e.compressed.size() + 1;
  std::uint64_t done = 0;
  std::size_t paragraph = 0;
  ZipWriter writer;
  for (const ZipEntry& e : entries) {
    const std::string name = Lower(e.name);
    const bool text = std::find(typesReader.textParts.begin(), typesReader.textParts.end(), name) !=
                      typesReader.textParts.end();
    if (!text) {
      writer.Copy(e);
    } else {
      const std::string xml = Inflate(e);
      const std::string converted =
          PartConverter(options, styles, report, paragraph).Convert(xml, e.name);
      if (converted == xml) {
        writer.Copy(e);
      } else {
        writer.Add(e, converted);
      }
    }
    done += e.compressed.size() + 1;
    if (progress) progress(static_cast<double>(done) / static_cast<double>(total));
  }
  return writer.Finish();
}

}  // namespace quvex
