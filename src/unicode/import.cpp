#include "unicode/import.h"

#include <algorithm>
#include <array>
#include <utility>

#include "textentry/joining.h"
#include "unicode/convert.h"
#include "unicode/cp1256.h"

namespace quvex {
namespace {

using Kind = ImportKind;

struct Entry {
  Kind kind = Kind::Missing;
  std::uint8_t value = 0;  // the letter, or the glyph
};

constexpr char32_t kLow = 0x0700;  // ASCII to the end of the Arabic block

struct ImportTable {
  std::array<Entry, kLow> low{};
  std::vector<std::pair<char32_t, Entry>> high;  // sorted by code point
};

ImportTable BuildTable() {
  ImportTable t;
  std::array<bool, 256> claimed{};
  for (const LetterForms& f : kLetterForms) {
    for (const Glyph g : {f.isolated, f.final, f.medial, f.initial}) claimed[g] = true;
  }
  for (const FixedTextGlyph& f : kFixedTextGlyphs) claimed[f.code] = true;
  for (const SignGlyph& s : kNonLetterGlyphs) claimed[s.code] = true;
  const auto set = [&](char32_t cp, Entry e) {
    if (cp < kLow) {
      t.low[cp] = e;
    } else {
      t.high.emplace_back(cp, e);
    }
  };
  // A byte without a meaning exports as its Windows-1256 character: that
  // character comes back as the byte.
  for (std::size_t b = 0; b < 256; ++b) {
    if (!claimed[b]) set(kCp1256[b], {Kind::Sign, static_cast<std::uint8_t>(b)});
  }
  for (std::size_t row = 0; row < kLetterForms.size(); ++row) {
    const LetterForms& f = kLetterForms[row];
    const Entry letter{Kind::Letter, static_cast<std::uint8_t>(row)};
    if (f.unicode.size() == 1) set(f.unicode[0], letter);
    if (f.joined.size() == 1) set(f.joined[0], letter);
  }
  for (const SignGlyph& s : kNonLetterGlyphs) {
    const char32_t c = s.unicode[0];
    // Paired signs take their glyph from the level they stand at.
    set(c, MirrorOf(c) != c ? Entry{Kind::Paired, 0} : Entry{Kind::Sign, s.code});
  }
  // HAMZA on its own joins nothing: its letter row's glyphs are those of
  // YEH WITH HAMZA ABOVE when joined.
  set(FormsOf(Letter::Hamza).unicode[0], {Kind::Sign, FormsOf(Letter::Hamza).isolated});
  // The spellings real text carries.
  const auto letter = [](Letter l) { return Entry{Kind::Letter, static_cast<std::uint8_t>(l)}; };
  const auto glyph = [](Glyph g) { return Entry{Kind::Sign, g}; };
  set(0x0643, letter(Letter::Keheh));     // ARABIC LETTER KAF
  set(0x064A, letter(Letter::FarsiYeh));  // ARABIC LETTER YEH
  set(0x0649, letter(Letter::FarsiYeh));  // ARABIC LETTER ALEF MAKSURA
  set(0x06BE, letter(Letter::Heh));       // HEH DOACHASHMEE, as Sorani writes H
  set(U',', glyph(0x2C));
  set(U';', glyph(0x3B));
  set(U'?', glyph(0x3F));
  set(0x066A, glyph(0x25));  // ARABIC PERCENT SIGN
  set(0x066B, glyph(0x2E));  // ARABIC DECIMAL SEPARATOR
  set(0x066C, glyph(0x2C));  // ARABIC THOUSANDS SEPARATOR
  for (char32_t d = 0; d < 10; ++d) {
    set(0x0660 + d, glyph(static_cast<Glyph>('0' + d)));  // ARABIC-INDIC DIGITS
    set(0x06F0 + d, glyph(static_cast<Glyph>('0' + d)));  // EXTENDED ARABIC-INDIC DIGITS
  }
  for (const char32_t space :
       {U'\u00A0', U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004', U'\u2005', U'\u2006',
        U'\u2007', U'\u2008', U'\u2009', U'\u200A', U'\u202F', U'\u205F', U'\u3000'}) {
    set(space, glyph(kSpace));
  }
  set(0x200C, glyph(kNonJoiner));
  // Invisible formatting: it steers the layout and leaves no glyph.
  for (const char32_t f :
       {U'\u061C', U'\u200D', U'\u200E', U'\u200F', U'\u202A', U'\u202B', U'\u202C', U'\u202D',
        U'\u202E', U'\u2066', U'\u2067', U'\u2068', U'\u2069', U'\uFEFF'}) {
    set(f, {Kind::Drop, 0});
  }
  std::sort(t.high.begin(), t.high.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The last setting of a code point wins.
  std::vector<std::pair<char32_t, Entry>> unique;
  for (auto it = t.high.rbegin(); it != t.high.rend(); ++it) {
    if (unique.empty() || unique.back().first != it->first) unique.push_back(*it);
  }
  std::reverse(unique.begin(), unique.end());
  t.high = std::move(unique);
  return t;
}

const ImportTable& Table() {
  static const ImportTable table = BuildTable();
  return table;
}

Entry Lookup(char32_t cp) {
  const ImportTable& t = Table();
  if (cp < kLow) return t.low[cp];
  const auto it = std::lower_bound(t.high.begin(), t.high.end(), cp,
                                   [](const auto& e, char32_t c) { return e.first < c; });
  return it != t.high.end() && it->first == cp ? it->second : Entry{};
}

const ucd::PresentationForm* PresentationFormOf(char32_t cp) {
  if (cp < 0xFB50 || cp > 0xFEFF) return nullptr;
  const auto& forms = ucd::kPresentationForms;
  const auto it =
      std::lower_bound(forms.begin(), forms.end(), cp,
                       [](const ucd::PresentationForm& f, char32_t c) { return f.cp < c; });
  return it != forms.end() && it->cp == cp ? &*it : nullptr;
}

constexpr bool IsHehSpelling(char32_t cp) {
  return cp == 0x0647 || cp == 0x06BE;
}

// The glyph that shows a paired sign's shape.
Glyph PairedGlyph(char32_t shown) {
  for (const Glyph g : {Glyph{0x28}, Glyph{0x29}, Glyph{0x3C}, Glyph{0x3E}}) {
    if (kShownTable[g].shown[0] == shown) return g;
  }
  return 0x3F;
}

}  // namespace

std::u32string CodePoints(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void UnicodeImporter::Normalise(std::u32string_view text) {
  using Kind = ImportKind;
  items_.clear();
  const auto add = [&](char32_t cp, Kind kind, std::uint8_t value, std::size_t column) {
    items_.push_back({cp, kind, value, static_cast<std::uint32_t>(column + 1)});
  };
  const auto addLetter = [&](Letter l, std::size_t column) {
    // AE is typed on the Standard layout as HEH and the non-joiner mark.
    if (l == Letter::Ae && layout_ == LayoutKind::StandardRojhelat) {
      add(0x06D5, Kind::Letter, static_cast<std::uint8_t>(Letter::Heh), column);
      add(0x200C, Kind::Sign, kNonJoiner, column);
      return;
    }
    add(FormsOf(l).unicode[0], Kind::Letter, static_cast<std::uint8_t>(l), column);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    // HEH with the non-joiner after it is AE written the legacy way.
    if (IsHehSpelling(cp) && i + 1 < text.size() && text[i + 1] == 0x200C) {
      addLetter(Letter::Ae, i);
      ++i;
      continue;
    }
    if (const ucd::PresentationForm* form = PresentationFormOf(cp)) {
      for (const char16_t c : form->letters) {
        if (c == 0) break;
        const Entry e = Lookup(c);
        if (e.kind == Kind::Letter) {
          addLetter(static_cast<Letter>(e.value), i);
        } else {
          add(c, e.kind, e.value, i);
        }
      }
      continue;
    }
    const Entry e = Lookup(cp);
    if (e.kind == Kind::Letter) {
      addLetter(static_cast<Letter>(e.value), i);
    } else {
      add(cp, e.kind, e.value, i);
    }
  }
}

void UnicodeImporter::Shape(Glyph before) {
  using Kind = ImportKind;
  // In logical order, each letter joins the glyph before it as if typed.
  glyphs_.assign(items_.size(), -1);
  Glyph prev = before;
  int prevItem = -1;  // -1: `before`
  bool noJoin = false;
  beforeChange_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    switch (item.kind) {
      case Kind::Drop:
        continue;  // invisible: the letters around it join
      case Kind::Letter: {
        const LetterJoin join = JoinLetter(static_cast<Letter>(item.value), prev, noJoin);
        if (join.takesPrevious || join.previous >= 0) {
          const int change = join.takesPrevious ? -2 : join.previous;
          if (prevItem >= 0) {
            glyphs_[static_cast<std::size_t>(prevItem)] = change == -2 ? -1 : change;
          } else {
            beforeChange_ = change;
          }
        }
        prev = join.glyph;
        noJoin = false;
        break;
      }
      case Kind::Paired:
        prev = 0x28;  // any paired sign: it joins nothing
        noJoin = false;
        break;
      case Kind::Sign:
        prev = item.value;
        // Nothing joins the non-joiner mark, nor a HAMZA written on its own.
        noJoin = item.value == kNonJoiner || item.value == FormsOf(Letter::Hamza).isolated;
        break;
      case Kind::Missing:
        prev = 0x3F;
        noJoin = false;
        break;
    }
    glyphs_[i] = prev;
    prevItem = static_cast<int>(i);
  }
}

void UnicodeImporter::AppendLine(std::u32string_view text, std::string& out, std::size_t line,
                                 Glyph before) {
  using Kind = ImportKind;
  Normalise(text);
  Shape(before);
  chars_.resize(items_.size());
  classes_.resize(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    chars_[i] = items_[i].cp;
    classes_[i] = BidiClassOf(items_[i].cp);
    if (items_[i].kind == Kind::Missing) {
      if (report_.missing++ == 0) {
        report_.firstLine = line;
        report_.firstColumn = items_[i].column;
      }
    }
  }
  bidi_.Resolve(chars_, classes_, 1);
  for (const std::uint32_t i : bidi_.VisualOrder()) {
    const Item& item = items_[i];
    if (item.kind == Kind::Drop || glyphs_[i] < 0) continue;
    if (item.kind == Kind::Paired) {
      const bool odd = (bidi_.Levels()[i] & 1) != 0;
      out.push_back(static_cast<char>(PairedGlyph(odd ? MirrorOf(item.cp) : item.cp)));
    } else {
      out.push_back(static_cast<char>(glyphs_[i]));
    }
  }
}

std::string ImportFromUnicode(std::u16string_view text, LayoutKind layout, ImportReport* report) {
  const std::u32string cps = CodePoints(text);
  UnicodeImporter importer(layout);
  std::string out;
  std::size_t line = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i < cps.size() && cps[i] != U'\r' && cps[i] != U'\n') continue;
    importer.AppendLine(std::u32string_view(cps).substr(start, i - start), out, line);
    if (i < cps.size()) {
      out.push_back(static_cast<char>(cps[i]));
      if (cps[i] == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n') {
        out.push_back('\n');
        ++i;
      }
      ++line;
    }
    start = i + 1;
  }
  if (report != nullptr) *report = importer.Report();
  return out;
}

}  // namespace quvex
