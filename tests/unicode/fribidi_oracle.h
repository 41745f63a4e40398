// GNU FriBidi as the oracle of how a logical text is shown in a
// right-to-left paragraph (test only: the program never links it).
#pragma once

#include <fribidi.h>

#include <string>
#include <vector>

namespace quvex {

// The characters of one line as FriBidi lays it out in a right-to-left
// paragraph, left to right, mirrored where their level is odd, without the
// invisible marks and joiners.
inline std::u32string FriBidiDisplay(const std::u32string& logical) {
  const auto n = static_cast<FriBidiStrIndex>(logical.size());
  std::vector<FriBidiChar> text(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(logical.size());
  std::vector<FriBidiBracketType> brackets(logical.size());
  std::vector<FriBidiLevel> levels(logical.size());
  fribidi_get_bidi_types(text.data(), n, types.data());
  fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                          levels.data()) == 0) {
    return U"(fribidi failed)";
  }
  std::vector<FriBidiChar> shown(text);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    FriBidiChar mirrored = 0;
    if ((levels[i] & 1) != 0 && fribidi_get_mirror_char(shown[i], &mirrored)) shown[i] = mirrored;
  }
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT & ~FRIBIDI_FLAG_REORDER_NSM, types.data(), n, 0,
                           direction, levels.data(), shown.data(), nullptr) == 0) {
    return U"(fribidi failed)";
  }
  std::u32string out;
  for (const FriBidiChar c : shown) {
    // Boundary neutrals (joiners, controls) and marks show nothing, wherever
    // an implementation puts them.
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    if (t == FRIBIDI_TYPE_BN || c == 0x200E || c == 0x200F || c == 0x061C) continue;
    out.push_back(c);
  }
  return out;
}

// The same for the characters the editor shows.
inline std::u32string Visible(std::u32string s) {
  std::erase_if(s, [](char32_t c) {
    return fribidi_get_bidi_type(c) == FRIBIDI_TYPE_BN || c == 0x200E || c == 0x200F || c == 0x061C;
  });
  return s;
}

}  // namespace quvex
