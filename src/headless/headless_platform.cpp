/*
 * Provides deterministic, in-memory versions of the platform services. VirtualTimers keeps a
 * millisecond clock that moves only inside Advance, and FakeClock derives the local time from it
 * and a fixed start. MemorySettings stands in for the registry with maps keyed by root and path,
 * and hands out key handles as indices into a list of opened keys. ScriptedKeyboard models a hook
 * between the user's keys and a focused program: keys the listener takes wait in a queue until
 * Deliver, while the rest change the program's text at once. RecordingPasteBack runs PasteSteps on
 * the virtual timers and records each paste and each clipboard restore.
 */
#include "headless/headless_platform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace quvex {

int VirtualTimers::Start(int intervalMs, std::function<void()> tick) {
  // Ids start at 1 and are never reused. A new timer first falls due one interval from now.
  const int id = nextId_++;
  timers_[id] = {intervalMs, now_ + intervalMs, std::move(tick)};
  return id;
}

void VirtualTimers::Stop(int id) {
  timers_.erase(id);
}

// Each pass picks the earliest tick due no later than `end`, so timers that a tick starts or stops
// are seen on the next pass. For example, with A (30 ms) and B (50 ms) both started at 0,
// Advance(100) fires A at 30, B at 50, A at 60, A at 90 and B at 100.
void VirtualTimers::Advance(int ms) {
  const long long end = now_ + ms;
  for (;;) {
    // The earliest due tick; among equals the timer started first.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      // The strict < keeps the first timer found among equal due times, and the map iterates by
      // id, which is the order of starting.
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    now_ = next->second.due;
    // The interval is floored at 1 ms, so a 0 ms timer fires once per millisecond instead of
    // endlessly at the same instant.
    next->second.due += std::max(next->second.interval, 1);
    const std::function<void()> tick = next->second.tick;  // the tick may stop its timer
    tick();
  }
  // The clock reaches `end` even when no tick fell due there.
  now_ = end;
}

namespace {
int RootIndex(RegRoot r) {
  // Every root other than LocalMachine maps to 1; the index selects the entries of denyWrites and
  // denyCreate.
  return r == RegRoot::LocalMachine ? 0 : 1;
}
}  // namespace

// Each open, even of the same key again, appends a new handle, and handles are never released. A
// key that already exists opens even when creation is denied.
RegStatus MemorySettings::OpenKey(RegRoot root, std::string_view path, bool create, RegKey& key) {
  const std::pair<int, std::string> id{RootIndex(root), std::string(path)};
  if (keys_.count(id) == 0) {
    if (!create) return RegStatus::NotFound;
    if (denyCreate[id.first]) return RegStatus::AccessDenied;
    keys_[id];
  }
  key.id = static_cast<int>(open_.size());
  open_.push_back(id);
  return RegStatus::Ok;
}

RegStatus MemorySettings::ReadDword(RegKey key, std::string_view name, std::uint32_t& value) {
  // A handle is a position in open_; anything outside that range is Failed.
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= open_.size()) return RegStatus::Failed;
  const Values& values = keys_[open_[static_cast<std::size_t>(key.id)]];
  const auto it = values.find(std::string(name));
  if (it == values.end()) return RegStatus::NotFound;
  // A value stored as a string gives WrongType; nothing is converted.
  if (!std::holds_alternative<std::uint32_t>(it->second)) return RegStatus::WrongType;
  value = std::get<std::uint32_t>(it->second);
  return RegStatus::Ok;
}

RegStatus MemorySettings::ReadString(RegKey key, std::string_view name, std::string& value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= open_.size()) return RegStatus::Failed;
  const Values& values = keys_[open_[static_cast<std::size_t>(key.id)]];
  const auto it = values.find(std::string(name));
  if (it == values.end()) return RegStatus::NotFound;
  if (!std::holds_alternative<std::string>(it->second)) return RegStatus::WrongType;
  value = std::get<std::string>(it->second);
  return RegStatus::Ok;
}

RegStatus MemorySettings::WriteDword(RegKey key, std::string_view name, std::uint32_t value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= open_.size()) return RegStatus::Failed;
  const auto& id = open_[static_cast<std::size_t>(key.id)];
  // The deny flags are checked on writing, not on opening.
  if (denyWrites[id.first]) return RegStatus::AccessDenied;
  // Creates or replaces the value, which may change its type.
  keys_[id][std::string(name)] = value;
  return RegStatus::Ok;
}

RegStatus MemorySettings::WriteString(RegKey key, std::string_view name, std::string_view value) {
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= open_.size()) return RegStatus::Failed;
  const auto& id = open_[static_cast<std::size_t>(key.id)];
  if (denyWrites[id.first]) return RegStatus::AccessDenied;
  keys_[id][std::string(name)] = std::string(value);
  return RegStatus::Ok;
}

bool ScriptedKeyboard::Install(Listener listener) {
  if (refuse) return false;
  listener_ = std::move(listener);
  installed = true;
  dropped = false;
  // The window focused at install counts as already seen, so no focus change is reported for it.
  hookWindow_ = window_;
  ++installs;
  return true;
}

void ScriptedKeyboard::Uninstall() {
  installed = false;  // what it took is still delivered
}

bool ScriptedKeyboard::Send(const TypedInput& input) {
  // A refusing program records nothing. Otherwise the replayed system keys go first, then the
  // backspaces, then the text.
  if (focused.refuses) return false;
  sent.push_back(input);
  for (const SystemKey& k : input.replay) Reach(k);
  for (std::size_t i = 0; i < input.backspaces; ++i) Erase(true);
  Insert(input.text);
  return true;
}

void ScriptedKeyboard::Insert(std::u16string_view text) {
  if (text.empty()) return;
  if (selectedAll_) {
    target.clear();
    selectedAll_ = false;
  }
  // The caret counts from the end and is clamped in case the test changed `target`. With "abc" and
  // a caret 1 from the end, inserting "X" gives "abXc", and the caret stays just after the X.
  caretFromEnd = std::min(caretFromEnd, target.size());
  target.insert(target.size() - caretFromEnd, text);
}

void ScriptedKeyboard::Erase(bool before) {
  // With everything selected, either erase key clears all of it.
  if (selectedAll_) {
    target.clear();
    selectedAll_ = false;
    return;
  }
  caretFromEnd = std::min(caretFromEnd, target.size());
  const std::size_t caret = target.size() - caretFromEnd;
  if (before && caret > 0) {
    target.erase(caret - 1, 1);
  } else if (!before && caretFromEnd > 0) {
    target.erase(caret, 1);
    --caretFromEnd;
  }
}

void ScriptedKeyboard::Reach(const SystemKey& k) {
  // Only the low byte is used. system_ records keys only as they reach the program, so a modifier
  // that the hook swallowed does not count here.
  const VirtualKey key = k.key & 0xFF;
  system_[key] = !k.up;
  if (k.up) return;
  if (key == vk::Capital) systemCaps_ = !systemCaps_;
  const auto down = [&](VirtualKey a, VirtualKey b, VirtualKey c) {
    return system_[a] || system_[b] || system_[c];
  };
  const bool shift = down(vk::Shift, vk::LShift, vk::RShift);
  const bool ctrl = down(vk::Control, vk::LControl, vk::RControl);
  const bool alt = down(vk::Menu, vk::LMenu, vk::RMenu);
  caretFromEnd = std::min(caretFromEnd, target.size());
  // Ctrl+A only marks everything selected; the next insert or erase replaces the whole text.
  if (ctrl && key == 'A') {
    selectedAll_ = true;
  } else if (ctrl || alt) {
    // A shortcut of the program's: nothing to type.
  } else if (key == vk::Back || key == vk::Delete) {
    Erase(key == vk::Back);
  } else if (key == vk::Home || key == vk::End || key == vk::Left || key == vk::Right) {
    selectedAll_ = false;
    if (key == vk::Home) caretFromEnd = target.size();
    if (key == vk::End) caretFromEnd = 0;
    if (key == vk::Left && caretFromEnd < target.size()) ++caretFromEnd;
    if (key == vk::Right && caretFromEnd > 0) --caretFromEnd;
  } else if (key == vk::Return) {
    Insert(u"\n");
  } else if (const unsigned char ch = UsCharFor(key, shift, systemCaps_)) {
    Insert(std::u16string(1, ch));
    reached.push_back(ch);
  }
}

void ScriptedKeyboard::Key(VirtualKey key, bool up) {
  SystemKey k;
  k.key = key;
  k.up = up;
  const auto held = [&](VirtualKey a, VirtualKey b, VirtualKey c) {
    return held_[a] || held_[b] || held_[c];
  };
  // The modifiers are taken from held_ before this key updates it, so a Shift down event does not
  // report Shift itself. Caps Lock is likewise reported as it stood before this key.
  k.modifiers = {.shift = held(vk::Shift, vk::LShift, vk::RShift),
                 .ctrl = held(vk::Control, vk::LControl, vk::RControl),
                 .alt = held(vk::Menu, vk::LMenu, vk::RMenu),
                 .win = held(vk::LWin, vk::RWin, vk::LWin),
                 .capsLock = capsLock_};
  held_[key & 0xFF] = !up;
  if (key == vk::Capital && !up) capsLock_ = !capsLock_;
  // A dropped hook hears nothing: the key goes where it would without it.
  KeyDecision decision = KeyDecision::Pass;
  if (installed && !dropped && listener_.decide) {
    // The first key in a new window reports the focus change before the decision, and queues a
    // focus marker ahead of the key.
    if (hookWindow_ != window_) {
      hookWindow_ = window_;
      if (listener_.focusChanged) listener_.focusChanged();
      taken_.push_back({{}, KeyDecision::Pass, window_, true});
    }
    decision = listener_.decide(k);
  }
  // Pass reaches the program now, Swallow is dropped, and any other decision waits in the queue
  // for Deliver.
  if (decision == KeyDecision::Pass) {
    Reach(k);
  } else if (decision != KeyDecision::Swallow) {
    taken_.push_back({k, decision, window_, false});
  }
}

void ScriptedKeyboard::Deliver() {
  // What is delivered may take more (a toggle that switches the mode): in
  // order, until none is left.
  while (!taken_.empty()) {
    // The item is copied and removed before the listener runs, because the listener may queue
    // more.
    const Taken t = taken_.front();
    taken_.erase(taken_.begin());
    if (t.focusMove) {
      if (listener_.focusMoved) listener_.focusMoved();
      continue;
    }
    // Same when the focus has not moved since the key was taken; otherwise Own if the program
    // focused now is own, else Moved.
    const KeyFocus focus = t.window == window_ ? KeyFocus::Same
                           : focused.own       ? KeyFocus::Own
                                               : KeyFocus::Moved;
    if (listener_.taken) listener_.taken(t.key, t.decision, focus);
  }
}

void ScriptedKeyboard::Maybe() {
  if (deliver) Deliver();
}

void ScriptedKeyboard::Press(VirtualKey key, Modifiers modifiers) {
  // The modifiers go down in the order Ctrl, Alt, Shift, and come up in the same order after the
  // key; the queue is delivered once, at the end.
  const std::pair<bool, VirtualKey> mods[] = {
      {modifiers.ctrl, vk::LControl}, {modifiers.alt, vk::LMenu}, {modifiers.shift, vk::LShift}};
  for (const auto& [on, k] : mods) {
    if (on) Key(k, false);
  }
  Key(key, false);
  Key(key, true);
  for (const auto& [on, k] : mods) {
    if (on) Key(k, true);
  }
  Maybe();
}

void ScriptedKeyboard::Type(std::string_view keys) {
  for (const char c : keys) {
    KeyStroke s{};
    // A character with no key on a US keyboard is skipped.
    if (UsKeyFor(static_cast<unsigned char>(c), s)) Press(s.key, {.shift = s.shift});
  }
}

void ScriptedKeyboard::MoveFocus(FocusedProgram program) {
  focused = std::move(program);
  // A new window number makes keys taken earlier report that the focus has moved.
  ++window_;
  selectedAll_ = false;
  // The focus event reaches the hook at once.
  if (installed && !dropped) {
    hookWindow_ = window_;
    if (listener_.focusChanged) listener_.focusChanged();
    taken_.push_back({{}, KeyDecision::Pass, window_, true});
  }
  Maybe();
}

void ScriptedKeyboard::Click() {
  // A click queues only a focus marker; focusChanged is not called.
  if (installed && !dropped) taken_.push_back({{}, KeyDecision::Pass, window_, true});
  Maybe();
}

void RecordingPasteBack::Remember() {
  // The user is back in Quvex before the paste went: it is not sent.
  steps_.CancelKeys();
  if (focusedWindow.empty()) return;  // Quvex's own: the one before stays
  remembered = focusedWindow;
  rememberedClass = focusedClass;
  inFront_ = false;
}

void RecordingPasteBack::SaveClipboard() {
  // A paste still waiting to put the clipboard back: what it saved is what
  // the user had, and stays.
  if (steps_.Stop() && haveSaved_) return;
  saved_ = {clipboard_.GetText(), clipboard_.GetOriginalUnicodeText()};
  haveSaved_ = true;
}

void RecordingPasteBack::Paste(const std::vector<std::string>& shiftInsertClasses,
                               std::function<void(PasteResult)> done) {
  inFront_ = false;  // Quvex has the foreground when Enter is pressed
  // Window classes compare without case; the list comes in lower case.
  std::string lower = rememberedClass;
  // For example, "Notepad" becomes "notepad" and must match an entry exactly.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool shiftInsert = std::find(shiftInsertClasses.begin(), shiftInsertClasses.end(), lower) !=
                           shiftInsertClasses.end();
  steps_.Start(shiftInsert, std::move(done));
}

void RecordingPasteBack::SendPasteKeys(bool shiftInsert) {
  // The clipboard is recorded as it stood when the keys went, and PutClipboardBack compares the
  // clipboard with the last record.
  pasted.push_back({remembered, shiftInsert ? "shift+insert" : "ctrl+v", clipboard_.GetText(),
                    clipboard_.GetOriginalUnicodeText()});
}

void RecordingPasteBack::PutClipboardBack() {
  // Only over Quvex's own text: the user may have copied something since.
  const bool ours = !pasted.empty() && clipboard_.GetText() == pasted.back().text &&
                    clipboard_.GetOriginalUnicodeText() == pasted.back().unicode;
  if (haveSaved_ && ours) {
    // The saved Unicode text is preferred over the plain text.
    if (saved_.second) {
      (void)clipboard_.SetUnicodeText(*saved_.second);
    } else if (saved_.first) {
      (void)clipboard_.SetText(*saved_.first);
    }
  }
  // Cleared whether or not anything was put back, so the next SaveClipboard takes a fresh copy.
  haveSaved_ = false;
}

void MemorySettings::Set(RegRoot root, const std::string& path, const std::string& name,
                         Value value) {
  // Creates the key as needed and ignores the deny flags.
  keys_[{RootIndex(root), path}][name] = std::move(value);
}

const MemorySettings::Value* MemorySettings::Get(RegRoot root, const std::string& path,
                                                 const std::string& name) const {
  // Uses find rather than [], so looking something up never creates a key; the result is null when
  // the key or the name is missing.
  const auto key = keys_.find({RootIndex(root), path});
  if (key == keys_.end()) return nullptr;
  const auto it = key->second.find(name);
  return it == key->second.end() ? nullptr : &it->second;
}

LocalDateTime FakeClock::Now() const {
  using namespace std::chrono;
  // Whole seconds of virtual time are added to the start's time of day, and the days carry over
  // into the date. For example, 10:35:12 plus 50,000 s gives 88,112 s: one day on, at 00:28:32.
  const long long seconds =
      start.hour * 3600LL + start.minute * 60LL + start.second + timers_.NowMs() / 1000;
  const sys_days startDay{year{start.year} / month{static_cast<unsigned>(start.month)} /
                          day{static_cast<unsigned>(start.day)}};
  const year_month_day date{startDay + days{seconds / 86400}};
  LocalDateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(seconds % 86400 / 3600);
  t.minute = static_cast<int>(seconds % 3600 / 60);
  t.second = static_cast<int>(seconds % 60);
  return t;
}

std::string FakeClock::LongTimeText(const LocalDateTime& t) const {
  char buf[32];
  if (twelveHour) {
    // Hours 0 and 12 both show as 12: hour 0 gives "12:05:00 AM", and hour 13 gives "1:05:00 PM".
    // The hour is not zero-padded in this form.
    const int h = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  }
  return buf;
}

}  // namespace quvex
