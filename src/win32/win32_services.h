// The platform services on Windows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "win32/win32.h"

namespace quvex::win32 {

class Win32Clipboard final : public Clipboard {
 public:
  explicit Win32Clipboard(HWND owner) : owner_(owner) {}
  bool SetText(std::string_view bytes) override;
  std::optional<std::string> GetText() const override;
  bool SetUnicodeText(std::u16string_view text) override;
  std::optional<std::u16string> GetUnicodeText() const override;
  std::optional<std::u16string> GetOriginalUnicodeText() const override;
  void KeepNextOutOfHistory() override { keepNextOut_ = true; }
  HWND Owner() const { return owner_; }

 private:
  HWND owner_;
  bool keepNextOut_ = false;
};

class Win32Settings final : public SettingsStore {
 public:
  ~Win32Settings() override;
  RegStatus OpenKey(RegRoot root, std::string_view path, bool create, RegKey& key) override;
  RegStatus ReadDword(RegKey key, std::string_view name, std::uint32_t& value) override;
  RegStatus WriteDword(RegKey key, std::string_view name, std::uint32_t value) override;
  RegStatus ReadString(RegKey key, std::string_view name, std::string& value) override;
  RegStatus WriteString(RegKey key, std::string_view name, std::string_view value) override;

 private:
  std::vector<HKEY> keys_;
};

// Timers on a message-only window; each tick runs on the UI thread.
class Win32Timers final : public TimerService {
 public:
  explicit Win32Timers(HWND window) : window_(window) {}
  int Start(int intervalMs, std::function<void()> tick) override;
  void Stop(int id) override;
  void Fire(UINT_PTR id);

 private:
  HWND window_;
  std::map<int, std::function<void()>> ticks_;
  int nextId_ = 1;
};

class Win32Clock final : public Clock {
 public:
  LocalDateTime Now() const override;
  std::string LongTimeText(const LocalDateTime& t) const override;
};

class Win32Shell final : public Shell {
 public:
  void SetOwner(HWND owner, HICON icon) {
    owner_ = owner;
    icon_ = icon;
  }
  // Message boxes read from the right in a right-to-left language.
  void SetRightToLeft(bool rtl) { rtl_ = rtl; }
  void Beep() override { MessageBeep(MB_OK); }
  void ShowError(std::string_view title, std::string_view message) override;
  void ShowInfo(std::string_view title, std::string_view message) override;
  void ShowShellAbout(std::string_view appText, std::string_view otherText) override;
  void OpenUrl(std::string_view url) override;
  std::optional<std::string> ChooseFile(std::string_view title,
                                        const std::vector<FileFilter>& filters) override;
  void OpenFile(std::string_view path) override;

 private:
  UINT Reading() const { return rtl_ ? MB_RTLREADING | MB_RIGHT : 0; }
  int Box(std::string_view title, std::string_view message, UINT style) const;

  HWND owner_ = nullptr;
  HICON icon_ = nullptr;
  bool rtl_ = false;
};

inline constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;

class Win32Tray final : public TrayIcon {
 public:
  // The program's icon, and the one shown while it types into other
  // programs.
  void SetWindow(HWND window, HICON icon, HICON typingIcon) {
    window_ = window;
    icon_ = icon;
    typingIcon_ = typingIcon;
  }
  void Add(std::string_view tooltip) override;
  void Remove() override;
  void Notify(std::string_view title, std::string_view text) override;
  void Change(std::string_view tooltip, bool typing) override;
  // Explorer restarted: the icon has to be added again.
  void Readd();

 private:
  HWND window_ = nullptr;
  HICON icon_ = nullptr;
  HICON typingIcon_ = nullptr;
  std::string tooltip_;
  bool typing_ = false;
  bool added_ = false;
};

class Win32HotKeys final : public HotKeys {
 public:
  void SetWindow(HWND window) { window_ = window; }
  bool Register(int id, ShiftState modifiers, VirtualKey key) override;
  void Unregister(int id) override;

 private:
  HWND window_ = nullptr;
};

// The folder quvex.exe stands in, with its trailing backslash.
std::wstring ProgramFolder();
// The companion fonts beside the program: which of the shipped font files
// (base/font_families.h) are there.
std::vector<std::wstring> ShippedFontFiles();

// The fonts beside the program (Quvex*.ttf), installed the way Windows 10
// installs a font for one user: the per-user fonts folder and the per-user
// fonts key, loaded into the session and announced.
class Win32FontSetup final : public FontSetup {
 public:
  FontSetupReport InstallForUser() override;
  FontSetupReport RemoveForUser() override;
  int ShippedFonts() const override;
  std::string ProgramFolder() const override;
};

class Win32System final : public SystemInfo {
 public:
  std::optional<FileVersion> ReadFileVersion() const override;
  int FontCharHeight(const Font& font) const override;
  int SystemFontCharHeight() const override;
  int BorderHeight() const override { return GetSystemMetrics(SM_CYBORDER); }
  bool HasFontFamily(std::string_view family) const override;
};

}  // namespace quvex::win32
