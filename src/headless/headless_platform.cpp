#include "headless/headless_platform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace quvex {

int VirtualTimers::Start(int intervalMs, std::function<void()> tick) {
  const int id = nextId_++;
  timers_[id] = {intervalMs, now_ + intervalMs, std::move(tick)};
  return id;
}

void VirtualTimers::Stop(int id) {
  timers_.erase(id);
}

void VirtualTimers::Advance(int ms) {
  const long long end = now_ + ms;
  for (;;) {
    // The earliest due tick; among equals the timer started first.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    now_ = next->second.due;
    next->second.due += std::max(next->second.interval, 1);
    const std::function<void()> tick = next->second.tick;  // the tick may stop its timer
    tick();
  }
  now_ = end;
}

namespace {
int RootIndex(RegRoot r) {
  return r == RegRoot::LocalMachine ? 0 : 1;
}
}  // namespace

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
  if (key.id < 0 || static_cast<std::size_t>(key.id) >= open_.size()) return RegStatus::Failed;
  const Values& values = keys_[open_[static_cast<std::size_t>(key.id)]];
  const auto it = values.find(std::string(name));
  if (it == values.end()) return RegStatus::NotFound;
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
  if (denyWrites[id.first]) return RegStatus::AccessDenied;
  keys_[id][std::string(name)] = value;
  return RegStatus::Ok;
}

bool ScriptedKeyboard::Install(Listener listener) {
  if (refuse) return false;
  listener_ = std::move(listener);
  installed = true;
  dropped = false;
  ++installs;
  return true;
}

void ScriptedKeyboard::Uninstall() {
  installed = false;
  listener_ = {};
}

bool ScriptedKeyboard::Send(const TypedInput& input) {
  if (focused.refuses) return false;
  sent.push_back(input);
  if (input.replay != 0) {
    if (!input.replayUp) Reach({input.replay, false, false, {}});
    return true;
  }
  for (std::size_t i = 0; i < input.backspaces && !target.empty(); ++i) target.pop_back();
  target += input.text;
  return true;
}

void ScriptedKeyboard::Reach(const SystemKey& k) {
  const Modifiers& m = k.modifiers;
  if (k.key == vk::Back) {
    if (!target.empty()) target.pop_back();
  } else if (!m.ctrl && !m.alt && !m.win) {
    if (const unsigned char ch = UsCharFor(k.key, m.shift, m.capsLock)) target.push_back(ch);
  }
}

void ScriptedKeyboard::Key(const SystemKey& k) {
  // A dropped hook hears nothing: the key goes where it would without it.
  if (installed && !dropped && listener_.takes && listener_.takes(k)) {
    taken_.push_back(k);
    return;
  }
  if (!k.up) Reach(k);
}

void ScriptedKeyboard::Deliver() {
  const std::vector<SystemKey> taken = std::move(taken_);
  taken_.clear();
  for (const SystemKey& k : taken) {
    if (listener_.taken) listener_.taken(k);
  }
}

void ScriptedKeyboard::Press(VirtualKey key, Modifiers modifiers) {
  Key({key, false, false, modifiers});
  Key({key, true, false, modifiers});
  Deliver();
}

void ScriptedKeyboard::Type(std::string_view keys) {
  for (const char c : keys) {
    KeyStroke s{};
    if (UsKeyFor(static_cast<unsigned char>(c), s)) Press(s.key, {.shift = s.shift});
  }
}

void ScriptedKeyboard::MoveFocus(FocusedProgram program) {
  focused = std::move(program);
  if (installed && listener_.focusMoved) listener_.focusMoved();
}

PasteResult RecordingPasteBack::PasteNow(const std::vector<std::string>& shiftInsertClasses) {
  if (remembered.empty() || gone) return PasteResult::Gone;
  if (refuses) return PasteResult::NoFocus;
  // Window classes compare without case; the list comes in lower case.
  std::string lower = rememberedClass;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool shiftInsert = std::find(shiftInsertClasses.begin(), shiftInsertClasses.end(), lower) !=
                           shiftInsertClasses.end();
  pasted.push_back({remembered, shiftInsert ? "shift+insert" : "ctrl+v", clipboard_.GetText(),
                    clipboard_.GetOriginalUnicodeText()});
  // What the clipboard held comes back, Quvex's text being still there.
  if (saved.second) {
    (void)clipboard_.SetUnicodeText(*saved.second);
  } else if (saved.first) {
    (void)clipboard_.SetText(*saved.first);
  }
  return PasteResult::Pasted;
}

void MemorySettings::Set(RegRoot root, const std::string& path, const std::string& name,
                         Value value) {
  keys_[{RootIndex(root), path}][name] = std::move(value);
}

const MemorySettings::Value* MemorySettings::Get(RegRoot root, const std::string& path,
                                                 const std::string& name) const {
  const auto key = keys_.find({RootIndex(root), path});
  if (key == keys_.end()) return nullptr;
  const auto it = key->second.find(name);
  return it == key->second.end() ? nullptr : &it->second;
}

LocalDateTime FakeClock::Now() const {
  using namespace std::chrono;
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
    const int h = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  }
  return buf;
}

}  // namespace quvex
