// What the secondary windows' designs share: fonts and a picture's text.
#pragma once

#include "base/font.h"
#include "textentry/glyph_encoding.h"

namespace quvex {

// A font of the secondary windows' designs.
Font MakeFont(const char* name, int points, bool bold = false,
              FontCharset charset = FontCharset::Default);

// "kurdistan" typed on the Kurdish Latin layout, for the splash and award
// pictures.
inline constexpr const char* kKurdistanGlyphs = "\xB7\x49\x54\x77\x6A\x6E\xBC\xA8";

}  // namespace quvex
