// What the legacy converters, the detection and the normalisation need to
// know of a character of the Arabic script.
#pragma once

namespace quvex::arabic {

inline constexpr char32_t kTatweel = 0x0640;
inline constexpr char32_t kZwnj = 0x200C;
inline constexpr char32_t kZwj = 0x200D;
inline constexpr char32_t kFathatan = 0x064B;
inline constexpr char32_t kDammatan = 0x064C;
inline constexpr char32_t kKasratan = 0x064D;
inline constexpr char32_t kFatha = 0x064E;
inline constexpr char32_t kDamma = 0x064F;
inline constexpr char32_t kKasra = 0x0650;
inline constexpr char32_t kShadda = 0x0651;
inline constexpr char32_t kSukun = 0x0652;

// A letter of the Arabic script (the main and supplementary blocks).
constexpr bool IsLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x063F) || (c >= 0x0641 && c <= 0x064A) ||
         (c >= 0x066E && c <= 0x066F) || (c >= 0x0671 && c <= 0x06D3) || c == 0x06D5 ||
         (c >= 0x06EE && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FC) || c == 0x06FF ||
         (c >= 0x0750 && c <= 0x077F);
}

// A combining mark of the Arabic script: the harakat and the small signs
// above and below.
constexpr bool IsMark(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 ||
         c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

// A letter, or the tatweel that stretches a joined letter: what keeps a word
// going.
constexpr bool IsWordPart(char32_t c) {
  return IsLetter(c) || c == kTatweel;
}

// A letter that joins only the letter before it (or none): after it a word's
// next letter starts a new joined group, so a non-joiner there does nothing.
constexpr bool JoinsBackOnly(char32_t c) {
  switch (c) {
    case 0x0621:  // HAMZA
    case 0x0622:  // ALEF WITH MADDA ABOVE
    case 0x0623:  // ALEF WITH HAMZA ABOVE
    case 0x0624:  // WAW WITH HAMZA ABOVE
    case 0x0625:  // ALEF WITH HAMZA BELOW
    case 0x0627:  // ALEF
    case 0x0629:  // TEH MARBUTA
    case 0x062F:  // DAL
    case 0x0630:  // THAL
    case 0x0631:  // REH
    case 0x0632:  // ZAIN
    case 0x0648:  // WAW
    case 0x0671:  // ALEF WASLA
    case 0x0676:  // HIGH HAMZA WAW
    case 0x0688:  // DDAL
    case 0x0691:  // RREH
    case 0x0692:  // REH WITH SMALL V
    case 0x0695:  // REH WITH SMALL V BELOW
    case 0x0698:  // JEH
    case 0x06C0:  // HEH WITH YEH ABOVE
    case 0x06C4:  // WAW WITH RING
    case 0x06C5:  // KIRGHIZ OE
    case 0x06C6:  // OE
    case 0x06C7:  // U
    case 0x06C8:  // YU
    case 0x06C9:  // KIRGHIZ YU
    case 0x06CB:  // VE
    case 0x06CF:  // WAW WITH DOT ABOVE
    case 0x06D2:  // YEH BARREE
    case 0x06D3:  // YEH BARREE WITH HAMZA ABOVE
    case 0x06D5:  // AE
      return true;
    default:
      return false;
  }
}

// A letter of Sorani that no legacy font writes as itself: they stand for
// AE, REH WITH SMALL V BELOW, LAM WITH SMALL V, OE and YEH WITH SMALL V.
constexpr bool IsSoraniOnlyLetter(char32_t c) {
  return c == 0x06D5 || c == 0x0695 || c == 0x06B5 || c == 0x06C6 || c == 0x06CE;
}

}  // namespace quvex::arabic
