// The platform in memory, deterministic: a virtual clock that fires timer
// ticks in order, a registry of maps, and records of what was shown, opened
// or beeped.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/paste_steps.h"
#include "platform/platform.h"

namespace quvex {

class VirtualTimers final : public TimerService {
 public:
  int Start(int intervalMs, std::function<void()> tick) override;
  void Stop(int id) override;
  // Moves the clock on, firing every due tick in time order (ties: by start).
  void Advance(int ms);
  long long NowMs() const { return now_; }
  bool Running(int id) const { return timers_.count(id) != 0; }

 private:
  struct Entry {
    int interval;
    long long due;
    std::function<void()> tick;
  };
  std::map<int, Entry> timers_;
  int nextId_ = 1;
  long long now_ = 0;
};

class MemorySettings final : public SettingsStore {
 public:
  using Value = std::variant<std::uint32_t, std::string>;
  RegStatus OpenKey(RegRoot root, std::string_view path, bool create, RegKey& key) override;
  RegStatus ReadDword(RegKey key, std::string_view name, std::uint32_t& value) override;
  RegStatus WriteDword(RegKey key, std::string_view name, std::uint32_t value) override;
  RegStatus ReadString(RegKey key, std::string_view name, std::string& value) override;
  RegStatus WriteString(RegKey key, std::string_view name, std::string_view value) override;

  // Test set-up and inspection.
  void Set(RegRoot root, const std::string& path, const std::string& name, Value value);
  const Value* Get(RegRoot root, const std::string& path, const std::string& name) const;
  bool denyWrites[2] = {false, false};  // per root, as for a standard user under HKLM
  bool denyCreate[2] = {false, false};

 private:
  using Values = std::map<std::string, Value>;
  std::map<std::pair<int, std::string>, Values> keys_;
  std::vector<std::pair<int, std::string>> open_;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(const VirtualTimers& timers) : timers_(timers) {}
  LocalDateTime Now() const override;
  std::string LongTimeText(const LocalDateTime& t) const override;
  // The local time when the virtual clock stood at 0.
  LocalDateTime start{2024, 3, 20, 10, 35, 12};
  bool twelveHour = true;  // "h:mm:ss tt" or "HH:mm:ss"

 private:
  const VirtualTimers& timers_;
};

class RecordingShell final : public Shell {
 public:
  void Beep() override { ++beeps; }
  void ShowError(std::string_view title, std::string_view message) override {
    errors.push_back({std::string(title), std::string(message)});
    if (whileShown) whileShown();
  }
  void ShowInfo(std::string_view title, std::string_view message) override {
    infos.push_back({std::string(title), std::string(message)});
    if (whileShown) whileShown();
  }
  void ShowShellAbout(std::string_view appText, std::string_view otherText) override {
    abouts.push_back({std::string(appText), std::string(otherText)});
  }
  void OpenUrl(std::string_view url) override { opened.emplace_back(url); }
  std::optional<std::string> ChooseFile(std::string_view title,
                                        const std::vector<FileFilter>& filters) override {
    fileDialogs.push_back({std::string(title), filters});
    return std::exchange(nextFile, std::nullopt);
  }
  void OpenFile(std::string_view path) override { openedFiles.emplace_back(path); }

  struct Shown {
    std::string title, message;
  };
  // What happens while a box waits for its OK: a real one's message loop
  // goes on firing timers and delivering messages.
  std::function<void()> whileShown;
  int beeps = 0;
  std::vector<Shown> errors;
  std::vector<Shown> infos;
  std::vector<Shown> abouts;
  std::vector<std::string> opened;
  // What the next file dialog gives back (nothing: the user cancels), and
  // the dialogs shown.
  std::optional<std::string> nextFile;
  struct FileDialog {
    std::string title;
    std::vector<FileFilter> filters;
  };
  std::vector<FileDialog> fileDialogs;
  std::vector<std::string> openedFiles;
};

class RecordingTray final : public TrayIcon {
 public:
  void Add(std::string_view tip) override {
    present = true;
    tooltip = tip;
  }
  void Remove() override { present = false; }
  void Notify(std::string_view title, std::string_view text) override {
    balloons.push_back(std::string(title) + ": " + std::string(text));
  }
  void Change(std::string_view tip, bool typing) override {
    tooltip = tip;
    typingIcon = typing;
  }
  bool present = false;
  std::string tooltip;
  bool typingIcon = false;
  std::vector<std::string> balloons;
};

class RecordingHotKeys final : public HotKeys {
 public:
  bool Register(int id, ShiftState modifiers, VirtualKey key) override {
    if (taken || (modifiers == heldModifiers && key == heldKey)) return false;
    registered[id] = {modifiers, key};
    return true;
  }
  void Unregister(int id) override { registered.erase(id); }
  std::map<int, std::pair<ShiftState, VirtualKey>> registered;
  bool taken = false;  // another program holds every key
  // Or only this one.
  ShiftState heldModifiers{};
  VirtualKey heldKey = 0;
};

class FakeSystem final : public SystemInfo {
 public:
  std::optional<FileVersion> ReadFileVersion() const override { return version; }
  // A simple stand-in for screen metrics: 96 dpi, line height 1.2 em.
  int FontCharHeight(const Font& font) const override { return (font.size * 96 / 72) * 6 / 5; }
  int SystemFontCharHeight() const override { return 16; }
  int BorderHeight() const override { return 1; }
  bool HasFontFamily(std::string_view family) const override {
    return fontsPresent && family.starts_with("Quvex ");
  }
  std::optional<FileVersion> version = FileVersion{1, 0, 0, 0};
  bool fontsPresent = true;  // the companion fonts can be drawn with
};

// Answers with the reports it is given and counts the calls.
class ScriptedFontSetup final : public FontSetup {
 public:
  FontSetupReport InstallForUser() override {
    ++installs;
    return installReport;
  }
  FontSetupReport RemoveForUser() override {
    ++removals;
    return removeReport;
  }
  int ShippedFonts() const override { return shipped; }
  std::string ProgramFolder() const override { return folder; }
  std::string folder = "C:\\Quvex\\";  // UTF-8
  int shipped = 14;
  FontSetupReport installReport{14, 14, 0, 0, 0, {}, 0, {}};
  FontSetupReport removeReport{14, 14, 0, 0, 0, {}, 0, {}};
  int installs = 0;
  int removals = 0;
};

// A keyboard with a program behind it, as Windows runs them: keys pressed go
// through the hook (what it takes waits in the program's queue until the
// test delivers it, as the message loop would), the rest reach the window
// with the focus at once; the system keeps which keys are down as they
// reach it, and the program types with those. Focus moves and clicks reach
// the hook at once and its queue in their turn.
class ScriptedKeyboard final : public KeyboardHook {
 public:
  bool Install(Listener listener) override;
  void Uninstall() override;
  bool Alive() override { return !dropped; }
  FocusedProgram Focused() override { return focused; }
  bool Send(const TypedInput& input) override;

  // The user's side. Keys carry the modifiers the user holds (Down and Up
  // of the modifier keys); with `deliver` (the default) the program catches
  // up after each key.
  void Key(VirtualKey key, bool up);
  void Press(VirtualKey key, Modifiers modifiers = {});
  void Type(std::string_view keys);  // each as a US keyboard types it
  void MoveFocus(FocusedProgram program);
  void Click();  // in the window with the focus: the caret may move
  // The program's thread: everything the hook took, in order.
  void Deliver();

  bool deliver = true;
  bool installed = false;
  bool dropped = false;  // the system stopped calling the hook
  bool refuse = false;   // the system refuses the hook
  int installs = 0;
  FocusedProgram focused{false, "notepad.exe", false};
  std::u16string target;  // what the focused program holds
  std::size_t caretFromEnd = 0;
  std::u16string reached;  // the characters of the keys that reached it as keys
  std::vector<TypedInput> sent;

 private:
  struct Taken {
    SystemKey key;
    KeyDecision decision = KeyDecision::Pass;
    int window = 0;          // the window with the focus when it came
    bool focusMove = false;  // a click or a move of the focus, not a key
  };
  void Reach(const SystemKey& key);  // a key reaches the window with the focus
  void Insert(std::u16string_view text);
  void Erase(bool before);
  void Maybe();
  Listener listener_;
  std::vector<Taken> taken_;
  std::bitset<256> held_;    // as the user holds them
  std::bitset<256> system_;  // as the system has them
  bool capsLock_ = false;    // as the user toggled it
  bool systemCaps_ = false;  // as the system has it
  bool selectedAll_ = false;
  int window_ = 1;      // the window with the focus
  int hookWindow_ = 1;  // the one the hook last saw
};

// The program the user came from, as a record: where the focus was noted,
// what the clipboard held, and what was pasted with which keys. The paste
// goes through the same steps as on Windows, on the virtual timers.
class RecordingPasteBack final : public PasteBack, private PasteTarget {
 public:
  RecordingPasteBack(MemoryClipboard& clipboard, TimerService& timers)
      : clipboard_(clipboard), steps_(timers, *this) {}
  void Remember() override;
  void SaveClipboard() override;
  void Paste(const std::vector<std::string>& shiftInsertClasses,
             std::function<void(PasteResult)> done) override;
  PasteSteps::Step Step() const { return steps_.Current(); }

  // The window with the focus, as the test sets it ("" for Quvex's own).
  std::string focusedWindow = "notepad";
  std::string focusedClass = "Notepad";
  bool gone = false;           // the remembered window closed meanwhile
  bool refuses = false;        // it will not take the focus
  bool modifiersDown = false;  // the user still holds Ctrl, Shift or Alt
  std::string remembered;      // noted at Remember()
  std::string rememberedClass;
  struct Pasted {
    std::string window;
    std::string keys;  // "ctrl+v" or "shift+insert"
    std::optional<std::string> text;
    std::optional<std::u16string> unicode;
  };
  std::vector<Pasted> pasted;

 private:
  bool Exists() override { return !remembered.empty() && !gone; }
  bool InFront() override { return inFront_ && !gone; }
  bool BringForward() override {
    inFront_ = !refuses;
    return inFront_;
  }
  void FocusControl() override {}
  bool ModifiersDown() override { return modifiersDown; }
  void SendPasteKeys(bool shiftInsert) override;
  void PutClipboardBack() override;

  MemoryClipboard& clipboard_;
  std::pair<std::optional<std::string>, std::optional<std::u16string>> saved_;
  bool haveSaved_ = false;
  bool inFront_ = false;
  PasteSteps steps_;
};

// All of it in one place.
struct HeadlessPlatform {
  MemoryClipboard clipboard;
  MemorySettings settings;
  VirtualTimers timers;
  FakeClock clock{timers};
  RecordingShell shell;
  RecordingTray tray;
  RecordingHotKeys hotKeys;
  FakeSystem system;
  ScriptedFontSetup fonts;
  ScriptedKeyboard keyboard;
  RecordingPasteBack pasteBack{clipboard, timers};

  Platform Services() {
    return {clipboard, settings, timers, clock,    shell,    tray,
            hotKeys,   system,   fonts,  keyboard, pasteBack};
  }
};

}  // namespace quvex
