#include "win32/gdi.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/utf8.h"
#include "win32/handles.h"

namespace quvex::win32 {

namespace {

bool kurdishInterface = false;

// The letters of Kurdish that Arabic and Persian fonts may lack.
constexpr wchar_t kKurdishLetters[] = L"\u0695\u06B5\u06CE\u06C6\u06D5";

// Fonts of pictures rather than letters keep their family.
bool IsGlyphFamily(std::string_view family) {
  return family.starts_with("Quvex ") || family == "Marlett";
}

}  // namespace

bool DrawsKurdish(const LOGFONTW& font) {
  const WindowDc dc(nullptr);
  const GdiObject<HFONT> f(CreateFontIndirectW(&font));
  const Selected use(dc, f.get());
  // The system may give another family for the name (Wine's stand-ins).
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  WORD glyphs[std::size(kKurdishLetters) - 1] = {};
  const DWORD got = GetGlyphIndicesW(dc, kKurdishLetters, std::size(kKurdishLetters) - 1, glyphs,
                                     GGI_MARK_NONEXISTING_GLYPHS);
  return lstrcmpiW(face, font.lfFaceName) == 0 && got != GDI_ERROR &&
         std::none_of(std::begin(glyphs), std::end(glyphs), [](WORD g) { return g == 0xFFFF; });
}

const std::string& KurdishInterfaceFamily() {
  // The first that draws the letters; Tahoma does on Windows, and under
  // Wine's default prefix (where "Tahoma" is a stand-in without Arabic)
  // DejaVu Sans does.
  static const std::string family = [] {
    for (const char* name : {"Tahoma", "Segoe UI", "DejaVu Sans", "Noto Sans Arabic UI", "Arial"}) {
      LOGFONTW lf{};
      lf.lfHeight = -11;
      lf.lfCharSet = DEFAULT_CHARSET;
      const std::wstring w = Wide(std::string_view(name));
      std::copy_n(w.c_str(), w.size() + 1, lf.lfFaceName);
      if (DrawsKurdish(lf)) return std::string(name);
    }
    return std::string("Tahoma");
  }();
  return family;
}

void SetKurdishInterface(bool on) {
  kurdishInterface = on;
}

HFONT FontFor(const Font& asked, int dpi) {
  static std::map<std::tuple<std::string, int, bool, bool, int, int>, GdiObject<HFONT>> cache;
  // Interface text in Kurdish needs a family with its letters; the glyph
  // fonts keep theirs.
  Font font = asked;
  if (kurdishInterface && !IsGlyphFamily(font.name)) font.name = KurdishInterfaceFamily();
  const auto key = std::make_tuple(font.name, font.size, font.bold, font.italic,
                                   static_cast<int>(font.charset), dpi);
  const auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  GdiObject<HFONT> f(CreateFontA(
      -MulDiv(font.size, dpi, 72), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, FALSE,
      FALSE, static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
      DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str()));
  const HFONT handle = f.get();
  cache.emplace(key, std::move(f));
  return handle;
}

COLORREF ColourOf(std::uint32_t colour) {
  if (colour & 0x80000000u) return GetSysColor(static_cast<int>(colour & 0xFF));
  return static_cast<COLORREF>(colour);
}

std::wstring Latin1(std::string_view bytes) {
  std::wstring w(bytes.size(), L' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) w[i] = static_cast<unsigned char>(bytes[i]);
  return w;
}

std::wstring Wide(std::u16string_view text) {
  return {text.begin(), text.end()};
}

std::wstring Wide(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

std::wstring WithoutPrefix(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::wstring FromUtf8(std::string_view utf8) {
  return Wide(ToUtf16(utf8));
}

std::string Ansi(std::wstring_view w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::string Utf8(std::wstring_view w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

void ArrowPoints(ui::ShapeKind kind, int w, int h, POINT pts[7]) {
  switch (kind) {
    case ui::ShapeKind::ArrowLeft:
      pts[0] = {0, h / 2};
      pts[1] = {w / 2, 0};
      pts[2] = {w / 2, h / 4};
      pts[3] = {w - 1, h / 4};
      pts[4] = {w - 1, h * 3 / 4};
      pts[5] = {w / 2, h * 3 / 4};
      pts[6] = {w / 2, h - 1};
      break;
    case ui::ShapeKind::ArrowRight:
      pts[0] = {w - 1, h / 2};
      pts[1] = {w / 2, 0};
      pts[2] = {w / 2, h / 4};
      pts[3] = {0, h / 4};
      pts[4] = {0, h * 3 / 4};
      pts[5] = {w / 2, h * 3 / 4};
      pts[6] = {w / 2, h - 1};
      break;
    case ui::ShapeKind::ArrowUp:
      pts[0] = {w / 2, 0};
      pts[1] = {w - 1, h / 2};
      pts[2] = {w * 3 / 4, h / 2};
      pts[3] = {w * 3 / 4, h - 1};
      pts[4] = {w / 4, h - 1};
      pts[5] = {w / 4, h / 2};
      pts[6] = {0, h / 2};
      break;
    default:
      pts[0] = {w / 2, h - 1};
      pts[1] = {w - 1, h / 2};
      pts[2] = {w * 3 / 4, h / 2};
      pts[3] = {w * 3 / 4, 0};
      pts[4] = {w / 4, 0};
      pts[5] = {w / 4, h / 2};
      pts[6] = {0, h / 2};
      break;
  }
}

SIZE TextSize(HWND hwnd, const std::string& text) {
  const WindowDc dc(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return size;
}

}  // namespace quvex::win32
