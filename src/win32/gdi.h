// GDI helpers of the Win32 backend: fonts, colours, glyph text and shapes.
#pragma once

#include <string>
#include <string_view>

#include "base/font.h"
#include "ui/controls.h"
#include "win32/win32.h"

namespace quvex::win32 {

// Design values are 96-dpi pixels; a window shows them at its own dpi.
inline int Scale(int value, int dpi) {
  return MulDiv(value, dpi, 96);
}

// A GDI font for a model font at a dpi; cached, never freed.
HFONT FontFor(const Font& font, int dpi);

// A model colour (0x00BBGGRR, or a system colour with the top bit set).
COLORREF ColourOf(std::uint32_t colour);

// Glyph bytes as the characters our fonts map them at (Latin-1), so drawing
// never depends on the system code page.
std::wstring Latin1(std::string_view bytes);
std::wstring Wide(std::u16string_view text);
std::wstring Wide(std::string_view ascii);

// The outline of an arrow button of the given size.
void ArrowPoints(ui::ShapeKind kind, int w, int h, POINT pts[7]);

// The size of a text in a window's font.
SIZE TextSize(HWND hwnd, const std::string& text);

}  // namespace quvex::win32
