/*
 * Fills a Font with the given name, point size, boldness and charset.
 */
#include "app/window_design.h"

namespace quvex {

Font MakeFont(const char* name, int points, bool bold, FontCharset charset) {
  Font f;
  f.name = name;
  f.size = points;
  f.bold = bold;
  f.charset = charset;
  return f;
}

}  // namespace quvex
