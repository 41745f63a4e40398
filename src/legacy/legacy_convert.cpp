#include "legacy/legacy_convert.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "legacy/arabic_letters.h"
#include "legacy/legacy_detect.h"

namespace quvex {
namespace {

// `c` in UTF-8 at `p`; returns the end.
char* Utf8(char32_t c, char* p) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

// Characters that Ali-K writes as something else: in an Ali-K font they
// show as another Kurdish letter.
constexpr bool ReadsOtherwiseInAliK(char32_t c) {
  switch (c) {
    case U'ث':
    case U'ذ':
    case U'ض':
    case U'ط':
    case U'ظ':
    case U'ة':
    case U'ؤ':
    case U'آ':
      return true;
    default:
      return arabic::IsMark(c);
  }
}

}  // namespace

LegacyConverter::LegacyConverter(LegacyFamily family, const LegacyOptions& options)
    : LegacyConverter(RulesOf(family), options, false) {}

LegacyConverter LegacyConverter::ToAliK(const LegacyOptions& options) {
  return LegacyConverter(AliKWritingRules(), options, true);
}

LegacyConverter::LegacyConverter(const RuleTables& tables, const LegacyOptions& options,
                                 bool toAliK)
    : digits_(options.digits), toAliK_(toAliK) {
  for (const std::span<const LegacyRule> table : tables) {
    for (const LegacyRule& rule : table) {
      if (Chosen(rule.choice, options)) rules_.push_back(&rule);
    }
  }
  // By first character, then longest first; rows of one length keep their
  // order.
  std::stable_sort(rules_.begin(), rules_.end(), [](const LegacyRule* a, const LegacyRule* b) {
    if (a->from[0] != b->from[0]) return a->from[0] < b->from[0];
    return a->from.size() > b->from.size();
  });
  for (std::size_t i = 0; i < rules_.size();) {
    const char32_t first = rules_[i]->from[0];
    std::size_t j = i;
    while (j < rules_.size() && rules_[j]->from[0] == first) ++j;
    const auto b = static_cast<std::uint16_t>(i);
    const auto e = static_cast<std::uint16_t>(j);
    if (first < kLow) {
      begin_[first] = b;
      end_[first] = e;
    } else {
      high_.push_back({first, b, e});
    }
    i = j;
  }
  for (char32_t c = 0; c < kLow; ++c) {
    plain_[c] = WriteDigit(c, digits_);
    bool alone = !IsReportedAsIs(c);
    int ones = 0;
    for (std::size_t r = begin_[c]; r < end_[c]; ++r) {
      const LegacyRule& rule = *rules_[r];
      if (rule.from.size() > 1) {
        longerNext_[c] |= std::uint64_t{1} << (rule.from[1] & 63);
        continue;
      }
      ++ones;
      alone = alone && ones == 1 && rule.to.size() == 1 && rule.context == RuleContext::Any &&
              !rule.check;
      if (!rule.to.empty()) plain_[c] = rule.to[0];
    }
    plainAlone_[c] = alone;
    isPlain_[c] = alone && longerNext_[c] == 0;
  }
  for (char32_t c = 0; c < kLow; ++c) {
    fast_[c] = isPlain_[c] ? EvidenceCounter::SimpleKind(c) : 0;
    // Plain when no mark follows: every longer rule goes on with a mark.
    bool marksOnly = plainAlone_[c];
    for (std::size_t r = begin_[c]; r < end_[c] && marksOnly; ++r) {
      const std::u32string_view from = rules_[r]->from;
      marksOnly = from.size() == 1 || EvidenceCounter::IsMarkAfter(from[1]);
    }
    const std::uint8_t unless = EvidenceCounter::UnlessMark(c);
    const std::uint8_t alone = EvidenceCounter::SimpleKind(c);
    fastUnlessMark_[c] = marksOnly ? (unless != 0 ? unless : alone) : 0;
    MakePairs(c);
    char bytes[4] = {};
    plainLength_[c] = static_cast<std::uint8_t>(Utf8(plain_[c], bytes) - bytes);
    std::memcpy(&plainUtf8_[c], bytes, 4);
  }
}

// The rules of c and a mark that hold wherever they stand: taken in the quick
// loop without RuleAt.
void LegacyConverter::MakePairs(char32_t c) {
  std::array<const LegacyRule*, kMarks> row{};
  bool any = false;
  for (char32_t mark = kFirstMark; mark < kFirstMark + kMarks; ++mark) {
    const LegacyRule* first = nullptr;
    bool longer = false;
    for (std::size_t r = begin_[c]; r < end_[c]; ++r) {
      const std::u32string_view from = rules_[r]->from;
      if (from.size() < 2 || from[1] != mark) continue;
      if (from.size() > 2) longer = true;
      if (from.size() == 2 && first == nullptr) first = rules_[r];
    }
    if (first != nullptr && !longer && first->context == RuleContext::Any && !first->check) {
      row[mark - kFirstMark] = first;
      any = true;
    }
  }
  if (!any) return;
  if (pairs_.empty()) pairs_.emplace_back();  // row 0: none
  pairRow_[c] = static_cast<std::uint8_t>(pairs_.size());
  pairs_.push_back(row);
}

bool LegacyConverter::IsReportedAsIs(char32_t c) const {
  return toAliK_ ? ReadsOtherwiseInAliK(c) : arabic::IsMark(c);
}

const LegacyRule* LegacyConverter::RuleAt(std::u32string_view text, std::size_t i) const {
  const char32_t c = text[i];
  std::size_t b = 0;
  std::size_t e = 0;
  if (c < kLow) {
    b = begin_[c];
    e = end_[c];
  } else {
    for (const High& h : high_) {
      if (h.first == c) {
        b = h.begin;
        e = h.end;
      }
    }
  }
  for (std::size_t r = b; r < e; ++r) {
    const LegacyRule& rule = *rules_[r];
    const std::size_t n = rule.from.size();
    if (text.size() - i < n) continue;
    std::size_t k = 1;  // the first character is the group's
    while (k < n && text[i + k] == rule.from[k]) ++k;
    if (k < n) continue;
    switch (rule.context) {
      case RuleContext::Any:
        return &rule;
      case RuleContext::WordFinal: {
        // Marks ride on the letter; the word goes on if a letter follows them.
        std::size_t next = i + n;
        while (next < text.size() && arabic::IsMark(text[next])) ++next;
        if (next == text.size() || !arabic::IsWordPart(text[next])) return &rule;
        break;
      }
      case RuleContext::NotAfterLam:
        if (i == 0 || text[i - 1] != U'ل') return &rule;
        break;
    }
  }
  return nullptr;
}

template <class Sink>
std::size_t LegacyConverter::Quick(std::u32string_view text, std::size_t i, std::size_t stop,
                                   Sink& sinkRef, EvidenceCounter::Packed& packedRef,
                                   EvidenceCounter* counter) const {
  // Copies, which the bytes written through the sink cannot touch.
  Sink sink = sinkRef;
  EvidenceCounter::Packed packed = packedRef;
  EvidenceCounter::Counts unused{};
  EvidenceCounter::Counts& simple = counter != nullptr ? counter->Simple() : unused;
  const std::size_t size = text.size();
  while (i < stop) {
    const char32_t c = text[i];
    if (c >= kLow) break;
    const char32_t next = i + 1 < size ? text[i + 1] : 0;
    // Most characters: plain and counted alone; some only when no mark
    // follows them.
    std::uint8_t kind = fast_[c];
    if (kind == 0 && !EvidenceCounter::IsMarkAfter(next)) kind = fastUnlessMark_[c];
    if (kind != 0) {
      packed.Add(kind, simple);
      if (kind == EvidenceCounter::kTehMarbuta && arabic::IsWordPart(next)) {
        ++simple[EvidenceCounter::kTehMarbutaInWord];
      }
      sink.Plain(c, i);
      ++i;
      continue;
    }
    // Plain but counted with a look at its neighbours (LAM, THEH, SAD),
    // unless the next character may go on a longer rule.
    if (plainAlone_[c] && ((longerNext_[c] >> (next & 63)) & 1) == 0) {
      if (counter != nullptr) counter->Count(text, i);
      sink.Plain(c, i);
      ++i;
      continue;
    }
    // A letter and the mark that makes it another (YEH and FATHA: YEH WITH
    // SMALL V).
    if (pairRow_[c] != 0 && EvidenceCounter::IsMarkAfter(next)) {
      if (const LegacyRule* rule = pairs_[pairRow_[c]][next - kFirstMark]) {
        if (counter != nullptr) {
          counter->Count(text, i);
          counter->Count(text, i + 1);
        }
        sink.Text(rule->to, i);
        i += 2;
        continue;
      }
    }
    break;
  }
  sinkRef = sink;
  packedRef = packed;
  return i;
}

template <class Sink>
Sink LegacyConverter::Run(std::u32string_view text, Sink sink, std::vector<CheckPlace>* checks,
                          std::size_t line, std::size_t column, EvidenceCounter* counter) const {
  const auto check = [&](CheckKind kind, std::size_t at, std::u32string_view found,
                         std::u32string_view became) {
    if (checks != nullptr) {
      checks->push_back(
          {line, column + at + 1, kind, std::u32string(found), std::u32string(became)});
    }
  };
  // The characters that count alone are counted here, the others by the
  // counter.
  EvidenceCounter::Counts unused{};
  EvidenceCounter::Counts& simple = counter != nullptr ? counter->Simple() : unused;
  const auto count = [&](std::size_t at) {
    if (counter != nullptr) counter->Count(text, at);
  };
  EvidenceCounter::Packed packed;
  for (std::size_t i = 0, flush = EvidenceCounter::Packed::kMost; i < text.size();) {
    if (i >= flush) {
      packed.AddTo(simple);
      flush = i + EvidenceCounter::Packed::kMost;
    }
    i = Quick(text, i, std::min(text.size(), flush), sink, packed, counter);
    if (i >= text.size() || i >= flush) continue;
    const char32_t c = text[i];
    count(i);
    if (const LegacyRule* rule = RuleAt(text, i)) {
      sink.Text(rule->to, i);
      if (rule->check) check(*rule->check, i, rule->from, rule->to);
      for (std::size_t k = 1; k < rule->from.size(); ++k) count(i + k);
      i += rule->from.size();
      continue;
    }
    if (IsReportedAsIs(c)) {
      if (toAliK_) {
        check(CheckKind::NotInAliK, i, text.substr(i, 1), {});
      } else {
        check(CheckKind::StrayMark, i, text.substr(i, 1), text.substr(i, 1));
      }
    }
    sink.Other(WriteDigit(c, digits_), i);
    ++i;
  }
  packed.AddTo(simple);
  return sink;
}

void LegacyConverter::Convert(std::u32string_view text, std::u32string& out,
                              std::vector<CheckPlace>* checks, std::size_t line, std::size_t column,
                              std::vector<std::uint32_t>* sources) const {
  struct Sink {
    const LegacyConverter* converter;
    std::u32string* out;
    std::vector<std::uint32_t>* sources;
    void Plain(char32_t c, std::size_t i) { Other(converter->plain_[c], i); }
    void Other(char32_t c, std::size_t i) {
      out->push_back(c);
      if (sources != nullptr) sources->push_back(static_cast<std::uint32_t>(i));
    }
    void Text(std::u32string_view to, std::size_t i) {
      out->append(to);
      if (sources != nullptr)
        sources->insert(sources->end(), to.size(), static_cast<std::uint32_t>(i));
    }
  };
  Run(text, Sink{this, &out, sources}, checks, line, column, nullptr);
}

void LegacyConverter::ConvertUtf8(std::u32string_view text, std::string& out,
                                  std::vector<CheckPlace>* checks, std::size_t line,
                                  EvidenceCounter* counter) const {
  // Written straight into room made for the most a character can become
  // (a HAMZA read as ZWNJ and WAW: five bytes).
  // The sink is held by value through the loop, so that its pointer stays
  // in a register: the bytes written through it could be anything's.
  struct Sink {
    const LegacyConverter* converter;
    char* p;
    void Plain(char32_t c, std::size_t /*i*/) {
      const std::uint32_t bytes = converter->plainUtf8_[c];
      std::memcpy(p, &bytes, 4);
      p += converter->plainLength_[c];
    }
    void Other(char32_t c, std::size_t /*i*/) { p = Utf8(c, p); }
    void Text(std::u32string_view to, std::size_t /*i*/) {
      for (const char32_t c : to) p = Utf8(c, p);
    }
  };
  // Room at the end of `out` itself, cut back to what was written. (Not a
  // buffer kept per thread: a static Windows build frees those before their
  // destructors run.)
  const std::size_t before = out.size();
  out.resize(before + 5 * text.size() + 4);
  Sink sink{this, out.data() + before};
  sink = Run(text, sink, checks, line, 0, counter);
  out.resize(static_cast<std::size_t>(sink.p - out.data()));
}

}  // namespace quvex
