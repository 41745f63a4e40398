// The rules of the four families, from what the public converters of
// Kurdish legacy text agree on; where they disagree there is a row for each
// reading, tied to its option.
#include "legacy/legacy_rules.h"

namespace quvex {
namespace {

using C = RuleContext;
using R = RuleChoice;
constexpr auto kFinal = C::WordFinal;
constexpr auto kNotAfterLam = C::NotAfterLam;
constexpr auto kAny = C::Any;

// Marks by name; a mark alone in a string literal hides among the letters.
#define FATHA "\u064E"
#define FATHATAN "\u064B"
#define DAMMATAN "\u064C"
#define KASRA "\u0650"
#define KASRATAN "\u064D"
#define DAMMA "\u064F"
#define SUKUN "\u0652"
#define ZWNJ "\u200C"
#define RLM "\u200F"

// A word-final HEH in the two readings; every family has these.
constexpr LegacyRule kFinalHeh[] = {
    {U"لله", U"لله", kFinal},                                  // Allah keeps its HEH
    {U"ه", U"هـ", kFinal, R::FinalHehH, CheckKind::FinalHeh},  // h
    {U"ه", U"ە", kFinal, R::FinalHehAe, CheckKind::FinalHeh},  // the vowel
};

// Ali-K, typed on the Windows Arabic keyboard.
constexpr LegacyRule kAliK[] = {
    {U"ة", U"ە"},                // TEH MARBUTA: AE
    {U"ه" ZWNJ, U"ە"},           // HEH and ZWNJ, Unicode-style typing
    {U"ض", U"چ"},                // DAD: TCHEH
    {U"ث", U"پ"},                // THEH: PEH
    {U"ط", U"گ"},                // TAH: GAF
    {U"ظ", U"ڤ"},                // ZAH: VEH
    {U"ذ", U"ژ"},                // THAL: JEH
    {U"ك", U"ک"},                // KAF: KEHEH
    {U"ي", U"ی"},                // YEH: FARSI YEH
    {U"ى", U"ی"},                // ALEF MAKSURA: FARSI YEH
    {U"ي" FATHA, U"ێ"},          // YEH, fatha: YEH WITH SMALL V
    {U"ى" FATHA, U"ێ"},          //
    {U"ی" FATHA, U"ێ"},          //
    {U"آ", U"ێ", kNotAfterLam},  // ALEF WITH MADDA: YEH WITH SMALL V
    {U"لآ", U"ڵا"},              // LAM, ALEF WITH MADDA: LAM WITH SMALL V, ALEF
    {U"لا" FATHA, U"ڵا"},        //
    {U"لا" FATHATAN, U"ڵا"},     //
    {U"ل" FATHA, U"ڵ"},          // LAM, fatha: LAM WITH SMALL V
    {U"ل" FATHATAN, U"ڵ"},       //
    {U"لأ", U"ڵا", kAny, R::LamHamzaLamAlef, CheckKind::LamHamza},
    {U"لأ", U"ڵ", kAny, R::LamHamzaLam, CheckKind::LamHamza},
    {U"ر" KASRA, U"ڕ"},  // REH, kasra: REH WITH SMALL V BELOW
    {U"ؤ", U"ۆ"},        // WAW WITH HAMZA: OE
    {U"و" FATHA, U"ۆ"},  // WAW, fatha: OE
    {U"ء", U"" ZWNJ "و", kAny, R::HamzaWaw, CheckKind::Hamza},  // the detached "and"
    {U"" SUKUN, U"ء"},                                          // sukun: a visible hamza
    {U"" KASRA, U"", kAny, R::Always, CheckKind::StrayMark},    // left after REH's
};

// Ali-Web.
constexpr LegacyRule kAliWeb[] = {
    {U"ص", U"ێ"},  // SAD: YEH WITH SMALL V
    {U"أ", U"ڕ"},  // ALEF WITH HAMZA: REH WITH SMALL V BELOW
    {U"پ", U"ڵ"},  // PEH: LAM WITH SMALL V
    {U"ط", U"گ"},  // TAH and GAF change places
    {U"گ", U"ط"},  //
    {U"ى", U"*", kAny, R::StarAtAlefMaksura, CheckKind::AliWebStar},
    {U"ى", U"ی", kAny, R::StarAtAlefMadda},
    {U"آ", U"✱", kNotAfterLam, R::StarAtAlefMadda, CheckKind::AliWebStar},
    {U"إ", U""},         // drawn as nothing
    {U"" SUKUN, U""},    //
    {U"" DAMMA, U""},    //
    {U"ة", U"ە"},        // TEH MARBUTA: AE
    {U"ض", U"چ"},        // DAD: TCHEH
    {U"ث", U"پ"},        // THEH: PEH
    {U"ظ", U"ڤ"},        // ZAH: VEH
    {U"ذ", U"ژ"},        // THAL: JEH
    {U"ك", U"ک"},        // KAF: KEHEH
    {U"ي", U"ی"},        // YEH: FARSI YEH
    {U"ي" FATHA, U"ێ"},  //
    {U"ر" KASRA, U"ڕ"},  //
    {U"ؤ", U"ۆ"},        //
    {U"و" FATHA, U"ۆ"},  //
    {U"لا" FATHA, U"ڵا"},
    {U"لآ", U"ڵا"},
    {U"لا" FATHATAN, U"ڵا"},
    {U"ل" FATHA, U"ڵ"},
};

// Dylan (KDylan, Dilan).
constexpr LegacyRule kDylan[] = {
    {U"ض", U"ڤ"},                // DAD: VEH
    {U"ص", U"ڵ"},                // SAD: LAM WITH SMALL V
    {U"ث", U"ێ"},                // THEH: YEH WITH SMALL V
    {U"ذ", U"ڕ"},                // THAL: REH WITH SMALL V BELOW
    {U"لإ", U"ڵا"},              // LAM with a hamza'd or madda'd ALEF: LAM WITH SMALL V, ALEF
    {U"لأ", U"ڵا"},              //
    {U"لآ", U"ڵا"},              //
    {U"آ", U"ا", kNotAfterLam},  //
    {U"ؤ", U"ۆ"},                // WAW WITH HAMZA: OE
    {U"و" FATHA, U"ۆ"},          //
    {U"ة", U"ە"},                // TEH MARBUTA: AE
    {U"ك", U"ک"},                // KAF: KEHEH
    {U"ي", U"ی"},                // YEH: FARSI YEH
    {U"ى", U"ی"},                //
};

// Zarnegar, as its RDF converter writes it out.
constexpr LegacyRule kZarnegar[] = {
    {U"لا" DAMMATAN, U"ڵا"},  // LAM, ALEF, dammatan: LAM WITH SMALL V, ALEF
    {U"ل" DAMMATAN, U"ڵ"},    // LAM, dammatan: LAM WITH SMALL V
    {U"ی" DAMMATAN, U"ێ"},    // YEH, dammatan: YEH WITH SMALL V
    {U"ي" DAMMATAN, U"ێ"},    //
    {U"و" DAMMATAN, U"ۆ"},    // WAW, dammatan: OE
    {U"ر" KASRATAN, U"ڕ"},    // REH, kasratan: REH WITH SMALL V BELOW
    {U"ه" RLM, U"ە"},         // HEH and RLM: AE
    {U"ه" ZWNJ, U"ە"},        // HEH and ZWNJ: AE
    {U"ى", U"ی"},             //
    {U"ي", U"ی"},             //
    {U"ك", U"ک"},             //
};

// Unicode to Ali-K: Ali-K's rows the other way.
constexpr LegacyRule kAliKWriting[] = {
    {U"ە", U"ة"},                             //
    {U"ه" ZWNJ, U"ة"},                        //
    {U"هـ", U"ه", kFinal},                    // the h reads back as h
    {U"ھ", U"ه"},                             // HEH DOACHASHMEE
    {U"چ", U"ض"},                             //
    {U"پ", U"ث"},                             //
    {U"گ", U"ط"},                             //
    {U"ڤ", U"ظ"},                             //
    {U"ژ", U"ذ"},                             //
    {U"ک", U"ك"},                             //
    {U"ی", U"ي"},                             //
    {U"ێ", U"ي" FATHA},                       //
    {U"ڕ", U"ر" KASRA},                       //
    {U"ڵا", U"لا" FATHA},                     //
    {U"ڵ", U"ل" FATHA},                       //
    {U"ۆ", U"ؤ"},                             //
    {U"ء", U"" SUKUN},                        //
    {U"" ZWNJ "و", U"ء", kAny, R::HamzaWaw},  // the detached "and"
};

#undef FATHA
#undef FATHATAN
#undef DAMMATAN
#undef KASRA
#undef KASRATAN
#undef DAMMA
#undef SUKUN
#undef ZWNJ
#undef RLM

}  // namespace

bool Chosen(RuleChoice choice, const LegacyOptions& o) {
  using O = LegacyOptions;
  switch (choice) {
    case R::Always:
      return true;
    case R::FinalHehH:
      return o.finalHeh == O::FinalHeh::H;
    case R::FinalHehAe:
      return o.finalHeh == O::FinalHeh::Ae;
    case R::HamzaWaw:
      return o.hamza == O::Hamza::Waw;
    case R::LamHamzaLamAlef:
      return o.lamHamza == O::LamHamza::LamAlef;
    case R::LamHamzaLam:
      return o.lamHamza == O::LamHamza::Lam;
    case R::StarAtAlefMaksura:
      return o.aliWebStar == O::AliWebStar::AlefMaksura;
    case R::StarAtAlefMadda:
      return o.aliWebStar == O::AliWebStar::AlefMadda;
  }
  return false;
}

RuleTables RulesOf(LegacyFamily family) {
  switch (family) {
    case LegacyFamily::AliK:
      return {kAliK, kFinalHeh};
    case LegacyFamily::AliWeb:
      return {kAliWeb, kFinalHeh};
    case LegacyFamily::Dylan:
      return {kDylan, kFinalHeh};
    case LegacyFamily::Zarnegar:
      return {kZarnegar, kFinalHeh};
  }
  return {kAliK, kFinalHeh};
}

RuleTables AliKWritingRules() {
  return {kAliKWriting, {}};
}

}  // namespace quvex
