#include "unicode/import.h"

#include <algorithm>

#include "bidi/number_rule.h"
#include "unicode/import_tables.h"

// The exact rule: a line's characters to glyph items, laid out by the
// bidirectional algorithm.
namespace quvex {

using namespace glyph_import;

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

void ImportReport::Add(const ImportReport& part, std::size_t lineOffset) {
  if (part.missing > 0) {
    const std::size_t line = part.firstLine + lineOffset;
    if (missing == 0 || line < firstLine || (line == firstLine && part.firstColumn < firstColumn)) {
      firstLine = line;
      firstColumn = part.firstColumn;
    }
  }
  missing += part.missing;
  marks += part.marks;
}

void UnicodeImporter::Add(const ImportEntry& entry, char32_t cp, std::uint32_t column,
                          std::size_t line) {
  std::int16_t glyph = -1;
  switch (entry.kind) {
    case Kind::Letter: {
      const Joiner::Joined join = joiner_.AddLetter(static_cast<Letter>(entry.value));
      if (join.previous != -1) {
        if (prevItem_ != kNoItem) {
          items_[prevItem_].glyph =
              static_cast<std::int16_t>(join.previous == -2 ? -1 : join.previous);
        } else {
          beforeChange_ = join.previous;
        }
      }
      const auto letter =
          static_cast<std::uint8_t>(join.nonJoiner ? Letter::Heh : Letter(entry.value));
      prevItem_ = items_.size();
      items_.push_back({cp, Kind::Letter, letter, Bidi::AL, join.glyph, column});
      if (join.nonJoiner) {
        prevItem_ = items_.size();
        items_.push_back({0x200C, Kind::Sign, kNonJoiner, Bidi::BN, kNonJoiner, column});
      }
      return;
    }
    case Kind::Mark:
      ++report_.marks;
      [[fallthrough]];
    case Kind::Drop:
      // Invisible: the letters around it join.
      items_.push_back({cp, Kind::Drop, entry.value, entry.cls, -1, column});
      return;
    case Kind::Paired:
      glyph = 0x28;  // any paired sign: it joins nothing
      joiner_.AddSign(0x28);
      break;
    case Kind::Sign:
      glyph = entry.value;
      joiner_.AddSign(entry.value);
      break;
    case Kind::Missing:
      glyph = 0x3F;
      joiner_.AddSign(0x3F);
      // Pieces of a long line come last first: the first by place is kept.
      report_.Add({.missing = 1, .firstLine = line, .firstColumn = column});
      break;
  }
  prevItem_ = items_.size();
  items_.push_back({cp, entry.kind, entry.value, entry.cls, glyph, column});
}

void UnicodeImporter::Build(std::u32string_view text, Glyph before, std::size_t line) {
  // Spellings that take their neighbours (a letter and a combining V ...)
  // are normalised first; the tatweel and the non-joiners stay, as the
  // encoding has them.
  if (std::any_of(text.begin(), text.end(),
                  [](char32_t c) { return NormalizedWithNeighbours(c); })) {
    normalized_.clear();
    NormalizeSorani(text, normalized_, {.tatweel = false, .zeroWidth = false});
    text = normalized_;
  }
  // One pass in logical order: each character normalised to what the
  // encoding has, each letter joined to the glyph before it as if typed.
  items_.clear();
  items_.reserve(text.size() + 8);
  joiner_ = Joiner(layout_, before);
  prevItem_ = kNoItem;
  beforeChange_ = -1;
  std::size_t skip = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    const auto column = static_cast<std::uint32_t>(columnOffset_ + i + 1);
    if (i == skip) continue;  // the non-joiner of an AE
    // HEH with the non-joiner after it (invisible marks may stand between)
    // is AE written the legacy way, in whatever form the HEH is written.
    const auto nonJoinerNext = [&] {
      std::size_t next = i + 1;
      while (next < text.size() &&
             (Lookup(text[next]).kind == Kind::Drop || Lookup(text[next]).kind == Kind::Mark)) {
        ++next;
      }
      if (next == text.size() || text[next] != 0x200C) return false;
      skip = next;
      return true;
    };
    const auto addAe = [&] {
      Add({ImportKind::Letter, static_cast<std::uint8_t>(Letter::Ae), Bidi::AL}, cp, column, line);
    };
    if (cp < kLow) {
      if (IsHehSpelling(cp) && nonJoinerNext()) {
        addAe();
      } else {
        Add(kTable.low[cp], cp, column, line);
      }
    } else if (const ucd::PresentationForm* form = PresentationFormOf(cp)) {
      for (std::size_t k = 0; k < form->letters.size() && form->letters[k] != 0; ++k) {
        const char16_t c = form->letters[k];
        const bool last = k + 1 == form->letters.size() || form->letters[k + 1] == 0;
        if (last && IsHehSpelling(c) && nonJoinerNext()) {
          addAe();
        } else {
          Add(Lookup(c), c, column, line);
        }
      }
    } else {
      Add(Lookup(cp), cp, column, line);
    }
  }
}

void UnicodeImporter::AppendLine(std::u32string_view text, std::string& out, std::size_t line,
                                 Glyph before) {
  Build(text, before, line);
  if (quickWays_ && QuickWrite(out)) return;
  const std::size_t n = items_.size();
  chars_.resize(n);
  classes_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    chars_[i] = items_[i].cp;
    classes_[i] = items_[i].cls;
  }
  // No item is a paragraph separator: those characters became '?'. In a
  // piece of a long line, brackets paired in other pieces are named.
  outsideItems_.clear();
  if (!outside_.empty()) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < n && next < outside_.size(); ++i) {
      const std::uint32_t at = items_[i].column - 1;
      while (next < outside_.size() && outside_[next] < at) ++next;
      if (next < outside_.size() && outside_[next] == at && IsPairedBracket(items_[i].cp)) {
        outsideItems_.push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
  bidi_.Resolve(chars_, classes_, 1, outsideItems_);
  bidi_.VisualOrder(order_);
  const std::vector<std::uint8_t>& levels = bidi_.Levels();
  const std::size_t start = out.size();
  out.resize(start + order_.size());
  char* p = out.data() + start;
  strays_.clear();
  for (const std::uint32_t i : order_) {
    const Item& item = items_[i];
    if (item.glyph < 0) continue;
    if (item.kind == Kind::Paired) {
      const bool odd = (levels[i] & 1) != 0;
      *p++ = static_cast<char>(PairedGlyph(odd ? MirrorOf(item.cp) : item.cp));
    } else {
      if (IsStrayNonJoiner(i)) strays_.push_back(static_cast<std::size_t>(p - out.data()));
      *p++ = static_cast<char>(item.glyph);
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  // The mark left of a HEH reads as AE. Where the layout put a non-joiner
  // that is not AE's there (after a number or an invisible mark, where it
  // joins nothing), it goes.
  for (auto it = strays_.rbegin(); it != strays_.rend(); ++it) {
    const std::size_t at = *it;
    if (at + 1 < out.size() && IsHehGlyph(static_cast<Glyph>(out[at + 1]))) {
      out.erase(at, 1);
    }
  }
}

bool UnicodeImporter::IsStrayNonJoiner(std::size_t i) const {
  // AE on the Standard layout is a HEH item and the mark right after it.
  return items_[i].kind == Kind::Sign && items_[i].value == kNonJoiner &&
         !(i > 0 && items_[i - 1].kind == Kind::Letter &&
           items_[i - 1].value == static_cast<std::uint8_t>(Letter::Heh));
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
