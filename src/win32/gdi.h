// GDI helpers of the Win32 backend: fonts, colours, glyph text and shapes.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/font.h"
#include "ui/controls.h"
#include "win32/win32.h"

namespace quvex::win32 {

// A GDI object (pen, brush, font, region) owned here and deleted with it.
template <class Handle>
class GdiObject {
 public:
  explicit GdiObject(Handle handle = nullptr) : handle_(handle) {}
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() {
    if (handle_ != nullptr) DeleteObject(handle_);
  }
  Handle get() const { return handle_; }
  // Hands the object to an owner that deletes it (SetWindowRgn).
  Handle release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

// An object selected into a device context for a scope; the one it replaced
// goes back when the scope ends.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  ~Selected() { SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Design values are 96-dpi pixels; a window shows them at its own dpi.
inline int Scale(int value, int dpi) {
  return MulDiv(value, dpi, 96);
}

// A GDI font for a model font at a dpi; cached for the run. With an interface
// in Kurdish's Arabic script the fonts of interface text become one that
// draws it.
HFONT FontFor(const Font& font, int dpi);
void SetKurdishInterface(bool on);
// Whether a font draws the Kurdish letters Arabic fonts may lack (ڕ ڵ ێ ۆ ە),
// as itself and not through a stand-in.
bool DrawsKurdish(const LOGFONTW& font);
// The family interface text in Kurdish is drawn with.
const std::string& KurdishInterfaceFamily();

// A model colour (0x00BBGGRR, or a system colour with the top bit set).
COLORREF ColourOf(std::uint32_t colour);

// Glyph bytes as the characters our fonts map them at (Latin-1), so drawing
// never depends on the system code page.
std::wstring Latin1(std::string_view bytes);
std::wstring Wide(std::u16string_view text);
std::wstring Wide(std::string_view ascii);
// A caption without its mnemonic marks ("&&" stays one "&"). Right-to-left
// text is drawn so: Wine's DrawText draws a stray underline for a prefix in
// it, even when told to hide prefixes.
std::wstring WithoutPrefix(std::wstring_view text);
// UTF-8 as Windows' UTF-16.
std::wstring FromUtf8(std::string_view utf8);
// UTF-16 in the system's ANSI code page, for the ANSI messages.
std::string Ansi(std::wstring_view w);
// Windows' UTF-16 as UTF-8.
std::string Utf8(std::wstring_view w);

// The outline of an arrow button of the given size.
void ArrowPoints(ui::ShapeKind kind, int w, int h, POINT pts[7]);

// The size of a text in a window's font.
SIZE TextSize(HWND hwnd, const std::string& text);

}  // namespace quvex::win32
