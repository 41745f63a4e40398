// The services the program needs from the operating system. The headless
// backend implements them in memory for the tests; the Win32 backend for real.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clipboard.h"
#include "base/font.h"
#include "base/keys.h"
#include "base/system_input.h"

namespace quvex {

// Registry: keys under a root, REG_DWORD values. Every failure is reported.
enum class RegRoot : std::uint8_t { LocalMachine, CurrentUser };
enum class RegStatus : std::uint8_t { Ok, NotFound, WrongType, AccessDenied, Failed };

struct RegKey {
  int id = -1;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens the key with query and set-value rights, creating it if allowed.
  virtual RegStatus OpenKey(RegRoot root, std::string_view path, bool create, RegKey& key) = 0;
  virtual RegStatus ReadDword(RegKey key, std::string_view name, std::uint32_t& value) = 0;
  virtual RegStatus WriteDword(RegKey key, std::string_view name, std::uint32_t value) = 0;
  // A REG_SZ value, as UTF-8.
  virtual RegStatus ReadString(RegKey key, std::string_view name, std::string& value) = 0;
  virtual RegStatus WriteString(RegKey key, std::string_view name, std::string_view value) = 0;
};

// Timers driven by the message loop.
class TimerService {
 public:
  virtual ~TimerService() = default;
  virtual int Start(int intervalMs, std::function<void()> tick) = 0;
  virtual void Stop(int id) = 0;
};

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
  // The time formatted with the system's long time format.
  virtual std::string LongTimeText(const LocalDateTime& t) const = 0;
};

// The shell, sounds and message boxes.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void Beep() = 0;
  // The default error box: application title, error icon, OK.
  virtual void ShowError(std::string_view title, std::string_view message) = 0;
  // A message box with the information icon and OK.
  virtual void ShowInfo(std::string_view title, std::string_view message) = 0;
  virtual void ShowShellAbout(std::string_view appText, std::string_view otherText) = 0;
  // Opens a web address with the shell's "open" verb.
  virtual void OpenUrl(std::string_view url) = 0;
  // A file to open, chosen in the system's dialog (a UTF-8 path); nothing
  // when the user cancels. Each filter is a name and its patterns
  // ("Word documents", "*.docx").
  struct FileFilter {
    std::string name;
    std::string patterns;
  };
  virtual std::optional<std::string> ChooseFile(std::string_view title,
                                                const std::vector<FileFilter>& filters) = 0;
  // Opens a file with the program the system has for it.
  virtual void OpenFile(std::string_view path) = 0;
};

// Tray icon and system-wide hot key.
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual void Add(std::string_view tooltip) = 0;
  virtual void Remove() = 0;
  // A balloon from the icon, for what the user must know without a window.
  virtual void Notify(std::string_view title, std::string_view text) = 0;
  // A new tooltip, and the icon that shows whether Quvex types into other
  // programs.
  virtual void Change(std::string_view tooltip, bool typing) = 0;
};

class HotKeys {
 public:
  virtual ~HotKeys() = default;
  // False when the key cannot be had (another program holds it).
  virtual bool Register(int id, ShiftState modifiers, VirtualKey key) = 0;
  virtual void Unregister(int id) = 0;
};

// The program file's version (major, minor, release, build), if it has one.
using FileVersion = std::array<std::uint16_t, 4>;

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual std::optional<FileVersion> ReadFileVersion() const = 0;
  // Character heights on the screen, for the editors' height rule.
  virtual int FontCharHeight(const Font& font) const = 0;
  virtual int SystemFontCharHeight() const = 0;
  virtual int BorderHeight() const = 0;  // SM_CYBORDER
  // Whether the program can draw with a font family (installed, or loaded
  // from beside the program).
  virtual bool HasFontFamily(std::string_view family) const = 0;
};

// The companion fonts for other programs: installed for the current user
// (no administrator rights) and removed again.
struct FontSetupReport {
  int fonts = 0;        // companion fonts found beside the program
  int done = 0;         // installed, or removed
  int unchanged = 0;    // already so for this user
  int machineWide = 0;  // installed for all users: left alone
  int failed = 0;
  std::string firstFailure;  // the file and the reason, when one failed
  // Files of the same name that are not Quvex's copy (the user's own):
  // never overwritten, never removed.
  int foreign = 0;
  std::string firstForeign;  // the path of the first
};

class FontSetup {
 public:
  virtual ~FontSetup() = default;
  virtual FontSetupReport InstallForUser() = 0;
  virtual FontSetupReport RemoveForUser() = 0;
  // How many companion font files lie beside the program, and where that is.
  virtual int ShippedFonts() const = 0;
  virtual std::string ProgramFolder() const = 0;
};

// The program that has the keyboard focus, as typing into it needs to know.
struct FocusedProgram {
  bool own = false;      // a window of Quvex itself
  std::string file;      // its program file's name, "notepad.exe"
  bool refuses = false;  // it runs with rights Quvex lacks (as administrator): it refuses input
};

// Typing into other programs: a keyboard hook for the whole system, and the
// input sent in place of the keys it takes.
class KeyboardHook {
 public:
  struct Listener {
    // As a key happens: what becomes of it. It must answer at once.
    std::function<KeyDecision(const SystemKey&)> decide;
    // Later, on the program's own time and in the order they came: each key
    // taken, and where the focus is now beside where it was then.
    std::function<void(const SystemKey&, KeyDecision, KeyFocus)> taken;
    // The focus went to another window: at once, for the keys to come.
    std::function<void()> focusChanged;
    // A click, or the focus moved: in its turn among the keys taken.
    std::function<void()> focusMoved;
    // Input sent was refused after all (the program with the focus runs as
    // administrator), found after Send returned.
    std::function<void()> refused;
  };
  virtual ~KeyboardHook() = default;
  // False when the system refuses the hook.
  virtual bool Install(Listener listener) = 0;
  // The hook hears no more keys; those it took are still delivered, in order.
  virtual void Uninstall() = 0;
  // Whether the system still calls the hook: it drops one that was too slow
  // without a word.
  virtual bool Alive() = 0;
  virtual FocusedProgram Focused() = 0;
  // Types into the program with the focus, in the order of the calls; false
  // when the system refused the input (or later, through `refused`).
  virtual bool Send(const TypedInput& input) = 0;
  // Input handed to Send and not in the system's queue yet: a key passed on
  // now would overtake it.
  virtual std::size_t Unsent() const { return 0; }
};

// Pasting into the program the user came from.
enum class PasteResult : std::uint8_t {
  Pasted,   // the focus went back and the paste keys were sent
  Gone,     // the window is no more (or none was noted)
  NoFocus,  // it would not take the focus
};

class PasteBack {
 public:
  virtual ~PasteBack() = default;
  // Notes the window the user came from, as Quvex's window comes up: the one
  // that has the keyboard focus, or last had it outside Quvex, and its
  // focused control.
  virtual void Remember() = 0;
  // Before Quvex puts its text on the clipboard: keeps everything the
  // clipboard holds, to put it back after the paste.
  virtual void SaveClipboard() = 0;
  // Gives the focus back to the remembered control, waits until Ctrl, Shift
  // and Alt are up and pastes: Shift+Insert for the window classes given
  // (consoles and terminals, in lower case), Ctrl+V elsewhere. A moment
  // later what the clipboard held comes back, if it still holds Quvex's
  // text. `done` hears how it went, now or when the window has answered.
  virtual void Paste(const std::vector<std::string>& shiftInsertClasses,
                     std::function<void(PasteResult)> done) = 0;
};

// Everything together, as the program receives it.
struct Platform {
  Clipboard& clipboard;
  SettingsStore& settings;
  TimerService& timers;
  Clock& clock;
  Shell& shell;
  TrayIcon& tray;
  HotKeys& hotKeys;
  SystemInfo& system;
  FontSetup& fonts;
  KeyboardHook& keyboard;
  PasteBack& pasteBack;
};

}  // namespace quvex
