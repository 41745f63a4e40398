// Installing the companion fonts for the current user, without administrator
// rights, so that the user's other programs can show the glyph text.
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/font_families.h"
#include "win32/gdi.h"
#include "win32/win32_services.h"

namespace quvex::win32 {

namespace {

// The same subkey holds the machine's fonts under HKEY_LOCAL_MACHINE and this user's under
// HKEY_CURRENT_USER; each value name is the font's display name and its data is a bare file name
// or a full path.
constexpr const wchar_t* kFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// The vendor the companion fonts name in their OS/2 table (fonts/generate.py).
constexpr const char* kQuvexVendor = "QUVX";

// Returns an empty string when the folder can't be found; the buffer the call returns is freed on
// either outcome.
std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

}  // namespace

// GetModuleFileNameW returns the buffer size when it truncates, so the buffer doubles (260, 520,
// 1040 characters and so on) until the returned length is shorter than the buffer.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The trailing separator is kept so that file names can be appended directly; with no separator
  // at all, npos + 1 wraps to 0 and the result is empty.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Returns bare file names, without the folder, for each family and style pair whose file exists as
// a plain file beside the program.
std::vector<std::wstring> ShippedFontFiles() {
  const std::wstring folder = ProgramFolder();
  std::vector<std::wstring> files;
  for (const FontFamily& family : kFontFamilies) {
    for (const std::string_view style : kFontStyles) {
      const std::string name = FontFileName(family.name, style);
      const std::wstring file(name.begin(), name.end());
      const DWORD attributes = GetFileAttributesW((folder + file).c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        files.push_back(file);
      }
    }
  }
  return files;
}

namespace {

// "QuvexMain-Bold.ttf" -> "Quvex Main Bold (TrueType)", the name Windows
// gives the font in the fonts key.
std::wstring ValueName(const std::wstring& file) {
  // With no dot the whole name is the stem, and with no dash the whole stem is the family, so
  // "QuvexMain.ttf" gives "Quvex Main (TrueType)"; a "-Regular" suffix is dropped in the same way.
  const std::wstring stem = file.substr(0, file.rfind(L'.'));
  const std::size_t dash = stem.find(L'-');
  const std::wstring family = stem.substr(0, dash);
  std::wstring name;
  for (std::size_t i = 0; i < family.size(); ++i) {
    if (i > 0 && iswupper(family[i])) name += L' ';
    name += family[i];
  }
  if (dash != std::wstring::npos && stem.substr(dash + 1) != L"Regular") {
    name += L' ' + stem.substr(dash + 1);
  }
  return name + L" (TrueType)";
}

// True only for an existing path that is not a directory.
bool Exists(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Yields an empty string when the file can't be opened; otherwise it reads in 64 KiB chunks until
// ReadFile fails or reports zero bytes at end of file.
std::string ReadAll(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  std::string data;
  if (f == INVALID_HANDLE_VALUE) return data;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) data.append(buffer, got);
  CloseHandle(f);
  return data;
}

// Both files are read whole into memory; an empty or unreadable first file never counts as a
// match, so two empty files compare as different.
bool SameContents(const std::wstring& a, const std::wstring& b) {
  if (!Exists(a) || !Exists(b)) return false;
  const std::string x = ReadAll(a);
  return !x.empty() && x == ReadAll(b);
}

// Reads four bytes most significant first, as sfnt tables store them: bytes 00 00 01 2C give 300.
// When fewer than four bytes remain, the result is 0.
std::uint32_t BigEndian32(const std::string& d, std::size_t at) {
  if (at + 4 > d.size()) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

// A font file of Quvex's own making (another version of it): its OS/2 table
// names Quvex as the font's vendor.
bool IsQuvexFont(const std::wstring& path) {
  // The sfnt header keeps its table count in bytes 4 and 5, and 16-byte directory records start at
  // byte 12: a tag, a checksum, then the table's offset at +8. Files shorter than 12 bytes have no
  // tables, and only the first OS/2 record is examined.
  const std::string d = ReadAll(path);
  const std::size_t tables =
      d.size() >= 12 ? (static_cast<unsigned char>(d[4]) << 8 | static_cast<unsigned char>(d[5]))
                     : 0;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + 16 * i;
    if (entry + 16 > d.size()) return false;
    if (d.compare(entry, 4, "OS/2") != 0) continue;
    const std::size_t at = BigEndian32(d, entry + 8);
    // The vendor tag sits at bytes 58 to 61 of the OS/2 table, so the table must reach at least
    // byte 62 inside the file.
    return at + 62 <= d.size() && d.compare(at + 58, 4, kQuvexVendor) == 0;
  }
  return false;
}

// One wide character of the buffer is held back for a terminator, since a stored string need not
// end with one. A missing value, a value too long for the buffer, or a value that is not a string
// yields an empty result.
std::wstring ReadString(HKEY key, const std::wstring& name) {
  wchar_t data[1024];
  DWORD size = sizeof data - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return {};
  }
  // The terminator goes just past the returned bytes; when the stored string already ends in a
  // null, this simply adds a second one.
  data[size / sizeof(wchar_t)] = L'\0';
  return data;
}

// "QuvexMain-Bold.ttf: Access is denied." (the system's own words).
std::string Failure(const std::wstring& file, DWORD error) {
  // System messages end with CR/LF, which is trimmed off; when no text is found, the reason falls
  // back to "error " followed by the code.
  char text[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof text, nullptr);
  std::string reason = text;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  if (reason.empty()) reason = "error " + std::to_string(error);
  return Utf8(file) + ": " + reason;
}

// Every failure adds to the count, but only the first one's message is kept, because the
// post-increment tests the old count.
void Fail(FontSetupReport& r, const std::wstring& file, DWORD error) {
  if (r.failed++ == 0) r.firstFailure = Failure(file, error);
}

// Installed for every user: a file of the same name in the Windows fonts
// folder that the machine's fonts key names.
bool MachineWide(const std::wstring& file) {
  // Looks up the same display name under the machine's key. Data without a backslash is taken
  // relative to the Windows fonts folder, and false results when the key, the value or the file is
  // missing.
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring data = ReadString(key, ValueName(file));
  RegCloseKey(key);
  if (data.empty()) return false;
  const std::wstring path =
      data.find(L'\\') == std::wstring::npos ? KnownFolder(FOLDERID_Fonts) + L"\\" + data : data;
  return Exists(path);
}

// SMTO_ABORTIFHUNG with a 2000 ms limit keeps a hung top-level window from stalling the broadcast.
void AnnounceFontChange() {
  SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
}

}  // namespace

// The disk is checked again on every call.
int Win32FontSetup::ShippedFonts() const {
  return static_cast<int>(ShippedFontFiles().size());
}

std::string Win32FontSetup::ProgramFolder() const {
  return Utf8(win32::ProgramFolder());
}

// Each shipped file ends up in exactly one count: machineWide, failed, unchanged, foreign or done.
FontSetupReport Win32FontSetup::InstallForUser() {
  FontSetupReport r;
  const std::wstring source = win32::ProgramFolder();
  const std::vector<std::wstring> files = ShippedFontFiles();
  r.fonts = static_cast<int>(files.size());
  if (files.empty()) return r;

  const std::wstring folder = KnownFolder(FOLDERID_LocalAppData) + L"\\Microsoft\\Windows\\Fonts";
  const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  HKEY key = nullptr;
  const LSTATUS opened = RegCreateKeyExW(HKEY_CURRENT_USER, kFontsKey, 0, nullptr, 0,
                                         KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
  for (const std::wstring& file : files) {
    if (MachineWide(file)) {
      ++r.machineWide;
      continue;
    }
    // The folder and key outcomes are checked per file, after the machine-wide test, so fonts
    // installed for every user are still counted as such when setup itself fails; an existing
    // folder counts as success.
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) {
      Fail(r, file, static_cast<DWORD>(made));
      continue;
    }
    if (opened != ERROR_SUCCESS) {
      Fail(r, file, static_cast<DWORD>(opened));
      continue;
    }
    const std::wstring from = source + file;
    const std::wstring to = folder + L"\\" + file;
    const std::wstring name = ValueName(file);
    const bool copied = SameContents(from, to);
    // Unchanged only when an identical copy is already in place and the user's value names it,
    // compared without regard to case.
    if (copied && _wcsicmp(ReadString(key, name).c_str(), to.c_str()) == 0) {
      ++r.unchanged;
      continue;
    }
    // A file of the same name that Quvex did not make is the user's own: it
    // stays. Another version of a Quvex font is replaced.
    if (!copied && Exists(to) && !IsQuvexFont(to)) {
      if (r.foreign++ == 0) r.firstForeign = Utf8(to);
      continue;
    }
    // An identical copy whose value is missing or different is not copied again, only registered;
    // otherwise CopyFileW overwrites an older Quvex font.
    if (!copied && !CopyFileW(from.c_str(), to.c_str(), FALSE)) {
      Fail(r, file, GetLastError());
      continue;
    }
    // The byte count includes the terminating null.
    const auto bytes = static_cast<DWORD>((to.size() + 1) * sizeof(wchar_t));
    const LSTATUS set = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(to.c_str()), bytes);
    if (set != ERROR_SUCCESS) {
      Fail(r, file, static_cast<DWORD>(set));
      continue;
    }
    // The registry value names the file for later sessions, while AddFontResourceW makes it usable
    // in this one.
    AddFontResourceW(to.c_str());
    ++r.done;
  }
  if (key) RegCloseKey(key);
  // Other programs are told only when something was actually installed.
  if (r.done > 0) AnnounceFontChange();
  return r;
}

FontSetupReport Win32FontSetup::RemoveForUser() {
  FontSetupReport r;
  const std::vector<std::wstring> files = ShippedFontFiles();
  r.fonts = static_cast<int>(files.size());
  if (files.empty()) return r;

  const std::wstring folder = KnownFolder(FOLDERID_LocalAppData) + L"\\Microsoft\\Windows\\Fonts";
  HKEY key = nullptr;
  // If the key can't be opened, key stays null and no file counts as registered, yet matching
  // copies are still deleted.
  RegOpenKeyExW(HKEY_CURRENT_USER, kFontsKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
  const std::wstring source = win32::ProgramFolder();
  for (const std::wstring& file : files) {
    const std::wstring path = folder + L"\\" + file;
    const std::wstring name = ValueName(file);
    // Only what names this user's copy: a value the user set elsewhere stays.
    const bool registered = key && _wcsicmp(ReadString(key, name).c_str(), path.c_str()) == 0;
    // Only Quvex's own copy goes, byte for byte the file beside the program:
    // a file of that name that differs is the user's, and stays with its
    // value.
    if (Exists(path) && !SameContents(source + file, path)) {
      if (r.foreign++ == 0) r.firstForeign = Utf8(path);
      continue;
    }
    // Neither a copy nor a value of ours exists here; the file counts as machine-wide when the
    // machine's key has it, and as unchanged otherwise.
    if (!registered && !Exists(path)) {
      if (MachineWide(file))
        ++r.machineWide;
      else
        ++r.unchanged;
      continue;
    }
    // Each AddFontResource counts; take them all back.
    for (int i = 0; i < 64 && RemoveFontResourceW(path.c_str()); ++i) {
    }
    // Only a value that named this user's copy is removed.
    if (registered) RegDeleteValueW(key, name.c_str());
    // The existence check lets a value whose file is already gone still count as done.
    if (Exists(path) && !DeleteFileW(path.c_str())) {
      Fail(r, file, GetLastError());
      continue;
    }
    ++r.done;
  }
  if (key) RegCloseKey(key);
  if (r.done > 0) AnnounceFontChange();
  return r;
}

}  // namespace quvex::win32
