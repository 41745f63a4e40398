// Typing into other programs, driven as the keyboard hook drives it: each key
// down and up, taken or passed on, and a program with the focus that holds
// what reaches it.
#include "direct/direct_typing.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "cli/cli.h"
#include "textentry/layouts.h"
#include "textentry/typing_cases.h"

namespace quvex {
namespace {

// The program with the focus: a text, the caret at its end.
struct Target {
  std::u16string text;
  std::u16string passedOn;  // keys that reached it as they were typed

  // A key that reached the program itself types what a US keyboard types.
  void Key(const SystemKey& k) {
    const Modifiers& m = k.modifiers;
    if (k.key == vk::Back) {
      if (!text.empty()) text.pop_back();
    } else if (m.ctrl && k.key == 'A') {
      text.clear();  // select all; what is typed next replaces it
    } else if (!m.ctrl && !m.alt && !m.win) {
      if (const unsigned char ch = UsCharFor(k.key, m.shift, m.capsLock)) {
        text.push_back(ch);
        passedOn.push_back(ch);
      } else if (k.key == vk::Return) {
        text.push_back(u'\n');
      }
    }
  }
  void Receive(const TypedInput& in) {
    if (in.replay != 0) {
      if (!in.replayUp) Key({in.replay, false, false, {}});
      return;
    }
    for (std::size_t i = 0; i < in.backspaces && !text.empty(); ++i) text.pop_back();
    text += in.text;
  }
};

// The hook: keys taken wait in a queue until the program's thread types
// them; keys passed on reach the program at once.
struct Hook {
  explicit Hook(LayoutKind layout) : typing(layout) {}
  DirectTyping typing;
  Target target;
  std::vector<SystemKey> queue;

  void Event(const SystemKey& k) {
    if (typing.Takes(k)) {
      queue.push_back(k);
    } else if (!k.up && !k.injected) {
      target.Key(k);
    }
  }
  void Flush() {
    for (const SystemKey& k : queue) target.Receive(typing.Type(k));
    queue.clear();
  }
  void Press(VirtualKey key, Modifiers m = {}, bool flush = true) {
    Event({key, false, false, m});
    Event({key, true, false, m});
    if (flush) Flush();
  }
  // False for a character no key of a US keyboard types.
  bool Type(std::string_view keys, bool flush = true) {
    for (const char c : keys) {
      KeyStroke s{};
      if (!UsKeyFor(static_cast<unsigned char>(c), s)) return false;
      Press(s.key, {.shift = s.shift}, flush);
    }
    return true;
  }
  // A step of the typing tables: typed text, or a named key.
  bool Step(const std::string& step) {
    if (step == "<backspace>") {
      Press(vk::Back);
    } else if (step == "<shift+space>") {
      Press(vk::Space, {.shift = true});
    } else if (step.front() == '<') {
      return false;  // a key that moves the caret: no case of typing into a program
    } else {
      return Type(step);
    }
    return true;
  }
};

std::string Cli(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli(args, in, out, err), 0) << err.str();
  std::string s = out.str();
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

std::string LayoutName(LayoutKind kind) {
  switch (kind) {
    case LayoutKind::AliK:
      return "alik";
    case LayoutKind::KurdishLatiniBadini:
      return "latin";
    case LayoutKind::StandardRojhelat:
      break;
  }
  return "standard";
}

// Every case of the typing tables that is typing (no key that moves the
// caret): the program ends up holding what `quvex-cli type --unicode` prints
// for the same keys.
TEST(DirectTyping, TheTypingTablesGiveWhatTheCliPrints) {
  int run = 0;
  std::vector<typing_tables::Case> cases;
  cases.insert(cases.end(), std::begin(typing_tables::kStandardCases),
               std::end(typing_tables::kStandardCases));
  cases.insert(cases.end(), std::begin(typing_tables::kAliKCases),
               std::end(typing_tables::kAliKCases));
  cases.insert(cases.end(), std::begin(typing_tables::kLatinCases),
               std::end(typing_tables::kLatinCases));
  {
    for (const typing_tables::Case& c : cases) {
      Hook hook(c.layout);
      std::vector<std::string> args = {"type", "--layout", LayoutName(c.layout), "--unicode"};
      bool typing = true;
      for (const std::string& step : c.steps) {
        typing = typing && hook.Step(step);
        if (step.front() == '<') {
          args.push_back("--key=" + step.substr(1, step.size() - 2));
        } else {
          args.push_back(step);  // never "--..." in the tables: text, not an option
        }
      }
      if (!typing) continue;
      // Keys the layout does not type reach the program as they are.
      if (!hook.target.passedOn.empty()) continue;
      ++run;
      EXPECT_EQ(ToUtf8(hook.target.text), Cli(args)) << c.name;
    }
  }
  EXPECT_GT(run, 50);
}

// Random typing on every layout, keys coming faster than they are typed:
// the program holds the export of what the editor holds for the same keys.
TEST(DirectTyping, RandomTypingMatchesTheEditor) {
  const std::string keys =
      "abcdefghijklmnopqrstuvwxyzDGHJTVLRSYIZXC`[];',./0123456789 ..,,::--++//!()<>{}=?";
  std::mt19937 rng(31);
  for (int round = 0; round < 3000; ++round) {
    const auto kind = static_cast<LayoutKind>(round % 3);
    Hook hook(kind);
    std::vector<std::string> args = {"type", "--layout", LayoutName(kind), "--unicode"};
    const int length = 1 + static_cast<int>(rng() % 20);
    for (int k = 0; k < length; ++k) {
      const unsigned r = static_cast<unsigned>(rng() % 100);
      const bool flush = rng() % 3 != 0;  // sometimes several keys wait
      if (r < 6) {
        hook.Press(vk::Back, {}, flush);
        args.push_back("--key=backspace");
      } else if (r < 10) {
        hook.Press(vk::Space, {.shift = true}, flush);
        args.push_back("--key=shift+space");
      } else {
        const char c = keys[rng() % keys.size()];
        hook.Type(std::string(1, c), flush);
        args.emplace_back(1, c);
      }
    }
    hook.Flush();
    if (!hook.target.passedOn.empty()) continue;  // a key the layout does not type
    ASSERT_EQ(ToUtf8(hook.target.text), Cli(args)) << round;
  }
}

TEST(DirectTyping, ChordsAndOtherKeysPassAndEndTheRun) {
  Hook hook(LayoutKind::StandardRojhelat);
  hook.Type("ff");
  EXPECT_EQ(hook.target.text, u"\u0628\u0628");
  // Ctrl+A passes; the letter typed next replaces the selection, with no
  // context from before.
  hook.Press(vk::Control);
  hook.Press('A', {.ctrl = true});
  hook.Type("f");
  EXPECT_EQ(hook.target.text, u"\u0628");
  // Enter passes, and the next letter starts a run of its own: nothing of
  // the text before it is taken back.
  hook.Press(vk::Return);
  hook.Type("m");  // HAMZA on its own
  hook.Press(vk::Left);
  hook.Type("f");
  EXPECT_EQ(hook.target.text, u"\u0628\n\u0621\u0628");
  // Backspace takes back what Quvex typed; past that it is the program's own.
  hook.Press(vk::Back);
  hook.Press(vk::Back);
  EXPECT_EQ(hook.target.text, u"\u0628\n");
  // A key the layout does not type (Shift+A on the Standard layout) reaches
  // the program as it is.
  hook.Press('A', {.shift = true});
  EXPECT_EQ(hook.target.text, u"\u0628\nA");
  // Injected keys (another program's, or Quvex's own) pass untouched.
  EXPECT_FALSE(hook.typing.Takes({'F', false, true, {}}));
}

TEST(DirectTyping, TheRunJoinsAndRewritesAsTheEditorDoes) {
  Hook hook(LayoutKind::StandardRojhelat);
  hook.Type("m");  // HAMZA alone ...
  EXPECT_EQ(hook.target.text, u"\u0621");
  hook.Type("f");  // ... joined: one Backspace, then YEH WITH HAMZA ABOVE and BEH
  EXPECT_EQ(hook.target.text, u"\u0626\u0628");
  hook.typing.EndRun();
  hook.target.text.clear();
  hook.Type("i");
  hook.Press(vk::Space, {.shift = true});  // HEH and the non-joiner: AE
  EXPECT_EQ(hook.target.text, u"\u06D5");
  hook.Type("12.5");
  EXPECT_EQ(hook.target.text, u"\u06D512.5");
}

TEST(DirectTyping, KeyUpsFollowTheirKeyDownsAndRepeatTypesAgain) {
  DirectTyping typing(LayoutKind::AliK);
  const SystemKey down{'F', false, false, {}};
  const SystemKey up{'F', true, false, {}};
  EXPECT_TRUE(typing.Takes(down));
  EXPECT_EQ(typing.Type(down).text, u"\u0628");
  EXPECT_TRUE(typing.Takes(down));  // held: the key repeats
  const TypedInput again = typing.Type(down);
  EXPECT_EQ(again.text, u"\u0628");
  EXPECT_EQ(again.backspaces, 0u);
  // The mode goes off (or the layout changes) while the key is held: its
  // key-up is still Quvex's, so nothing is left down in the program.
  typing.SetLayout(LayoutKind::StandardRojhelat);
  EXPECT_TRUE(typing.Takes(up));
  EXPECT_TRUE(typing.Type(up).Empty());
  // A key passed on goes up where it went down.
  EXPECT_FALSE(typing.Takes({vk::Return, false, false, {}}));
  EXPECT_FALSE(typing.Takes({vk::Return, true, false, {}}));
  EXPECT_FALSE(typing.Takes({vk::Shift, false, false, {}}));
}

TEST(DirectTyping, AKeyPassedOnWaitsForTheKeysBeforeIt) {
  Hook hook(LayoutKind::StandardRojhelat);
  hook.Type("ff", false);             // still to be typed
  hook.Press(vk::Return, {}, false);  // must not overtake them
  hook.Type("f", false);
  hook.Flush();
  EXPECT_EQ(hook.target.text, u"\u0628\u0628\n\u0628");
}

}  // namespace
}  // namespace quvex
