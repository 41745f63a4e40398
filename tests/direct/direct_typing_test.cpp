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
#include "headless/headless_platform.h"
#include "textentry/layouts.h"
#include "textentry/typing_cases.h"

namespace quvex {
namespace {

// The hook on the scripted keyboard, as the program wires it: keys decided
// as they come, typed when the program's thread gets to them.
struct Hook {
  explicit Hook(LayoutKind layout) : typing(layout) {
    keyboard.Install({
        .decide = [this](const SystemKey& k) { return typing.Decide(k); },
        .taken =
            [this](const SystemKey& k, KeyDecision d, KeyFocus f) {
              const TypedInput in = typing.Type(k, d, f);
              if (in.toggle) {
                ++toggles;
                if (!typing.On()) keyboard.Uninstall();
              }
              keyboard.Send(in);
            },
        .focusChanged =
            [this] { typing.SetTarget(program.own ? DirectTarget::Own : DirectTarget::Other); },
        .focusMoved = [this] { typing.EndRun(); },
        .refused = nullptr,
    });
  }
  DirectTyping typing;
  ScriptedKeyboard keyboard;
  FocusedProgram program;  // as the hook is told of it
  int toggles = 0;
  bool late = false;  // the program's thread types nothing until Flush

  const std::u16string& Text() const { return keyboard.target; }
  void Flush() { keyboard.Deliver(); }
  void Press(VirtualKey key, Modifiers m = {}, bool flush = true) {
    keyboard.deliver = flush && !late;
    keyboard.Press(key, m);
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
  // Whether a key the layout does not type reached the program as it is.
  bool LatinReached() const { return !keyboard.reached.empty(); }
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
      if (hook.LatinReached()) continue;
      ++run;
      EXPECT_EQ(ToUtf8(hook.Text()), Cli(args)) << c.name;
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
    if (hook.LatinReached()) continue;  // a key the layout does not type
    ASSERT_EQ(ToUtf8(hook.Text()), Cli(args)) << round;
  }
}

TEST(DirectTyping, ChordsAndOtherKeysPassAndEndTheRun) {
  Hook hook(LayoutKind::StandardRojhelat);
  hook.Type("ff");
  EXPECT_EQ(hook.Text(), u"\u0628\u0628");
  // Ctrl+A passes; the letter typed next replaces the selection, with no
  // context from before.
  hook.Press('A', {.ctrl = true});
  hook.Type("f");
  EXPECT_EQ(hook.Text(), u"\u0628");
  // Enter passes, and the next letter starts a run of its own: nothing of
  // the text before it is taken back.
  hook.Press(vk::Return);
  hook.Type("m");  // HAMZA on its own
  hook.Press(vk::Left);
  hook.Type("f");
  EXPECT_EQ(hook.Text(), u"\u0628\n\u0628\u0621");
  // Backspace takes back what Quvex typed; past that it is the program's own.
  hook.Press(vk::End);
  hook.Press(vk::Back);
  hook.Press(vk::Back);
  EXPECT_EQ(hook.Text(), u"\u0628\n");
  // A key the layout does not type (Shift+A on the Standard layout) reaches
  // the program as it is.
  hook.Press('A', {.shift = true});
  EXPECT_EQ(hook.Text(), u"\u0628\nA");
  // Injected keys (another program's, or Quvex's own) pass untouched.
  EXPECT_EQ(hook.typing.Decide({'F', false, true, {}}), KeyDecision::Pass);
}

TEST(DirectTyping, TheRunJoinsAndRewritesAsTheEditorDoes) {
  Hook hook(LayoutKind::StandardRojhelat);
  hook.Type("m");  // HAMZA alone ...
  EXPECT_EQ(hook.Text(), u"\u0621");
  hook.Type("f");  // ... joined: one Backspace, then YEH WITH HAMZA ABOVE and BEH
  EXPECT_EQ(hook.Text(), u"\u0626\u0628");
  hook.typing.EndRun();
  hook.keyboard.target.clear();
  hook.Type("i");
  hook.Press(vk::Space, {.shift = true});  // HEH and the non-joiner: AE
  EXPECT_EQ(hook.Text(), u"\u06D5");
  hook.Type("12.5");
  EXPECT_EQ(hook.Text(), u"\u06D512.5");
}

TEST(DirectTyping, KeyUpsFollowTheirKeyDownsAndRepeatTypesAgain) {
  DirectTyping typing(LayoutKind::AliK);
  const SystemKey down{'F', false, false, {}};
  const SystemKey up{'F', true, false, {}};
  EXPECT_EQ(typing.Decide(down), KeyDecision::Type);
  EXPECT_EQ(typing.Type(down, KeyDecision::Type).text, u"\u0628");
  EXPECT_EQ(typing.Decide(down), KeyDecision::Type);  // held: the key repeats
  const TypedInput again = typing.Type(down, KeyDecision::Type);
  EXPECT_EQ(again.text, u"\u0628");
  EXPECT_EQ(again.backspaces, 0u);
  // The mode goes off (or the layout changes) while the key is held: its
  // key-up is still Quvex's, so nothing is left down in the program.
  typing.SetLayout(LayoutKind::StandardRojhelat);
  EXPECT_EQ(typing.Decide(up), KeyDecision::Swallow);
  // A key passed on goes up where it went down.
  EXPECT_EQ(typing.Decide({vk::Return, false, false, {}}), KeyDecision::Pass);
  EXPECT_EQ(typing.Decide({vk::Return, true, false, {}}), KeyDecision::Pass);
  EXPECT_EQ(typing.Decide({vk::Shift, false, false, {}}), KeyDecision::Pass);
  EXPECT_EQ(typing.Waiting(), 0u);
}

// Keys typed faster than the program's thread types them: each case is typed
// with the program catching up after every key and again with every key
// waiting until the end, and the program must hold the same either way.
TEST(DirectTyping, KeysArriveInTheirOrderHoweverLongTheyWait) {
  const struct {
    const char* name;
    void (*keys)(Hook&);
    std::u16string text;
  } cases[] = {
      {"a key pressed twice is passed on twice",
       [](Hook& h) {
         h.Type("fhjkl");
         h.Press(vk::Home);
         h.Press(vk::Delete);
         h.Press(vk::Delete);
       },
       u"\u062A\u0646\u0645"},
      {"a chord keeps its modifiers",
       [](Hook& h) {
         h.Type("fhjkl");
         h.Press('A', {.ctrl = true});
         h.Type("mf");
       },
       u"\u0626\u0628"},
      {"a chord right after the letter on its key",
       [](Hook& h) {
         h.Type("fhjkl");
         h.Press('L', {.ctrl = true});
         h.Type("fh");
       },
       u"\u0628\u0627\u062A\u0646\u0645\u0628\u0627"},
      {"Enter and arrows between letters",
       [](Hook& h) {
         h.Type("ff");
         h.Press(vk::Return);
         h.Type("m");
         h.Press(vk::Left);
         h.Type("f");
         h.Press(vk::End);
         h.Press(vk::Back);
       },
       u"\u0628\u0628\n\u0628"},
      {"Backspace after a key passed on is the program's own",
       [](Hook& h) {
         h.Type("ff");
         h.Press(vk::Right);
         h.Press(vk::Back);
         h.Press(vk::Back);
         h.Type("k");
       },
       u"\u0646"},
      {"a click ends the run in its turn",
       [](Hook& h) {
         h.Type("m");
         h.keyboard.Click();
         h.Type("f");
       },
       u"\u0621\u0628"},
  };
  for (const auto& c : cases) {
    for (const bool late : {false, true}) {
      Hook hook(LayoutKind::StandardRojhelat);
      hook.late = late;
      c.keys(hook);
      hook.Flush();
      EXPECT_EQ(hook.Text(), c.text) << c.name << (late ? ", every key waiting" : "");
      EXPECT_EQ(hook.typing.Waiting(), 0u) << c.name;
    }
  }
}

TEST(DirectTyping, TheToggleChordSwitchesForTheKeysAfterIt) {
  for (const bool late : {false, true}) {
    Hook hook(LayoutKind::StandardRojhelat);
    hook.late = late;
    hook.Type("fhjkl");
    hook.Press('K', {.shift = true, .ctrl = true});
    hook.Type("ab");
    hook.Flush();
    EXPECT_EQ(hook.Text(), u"\u0628\u0627\u062A\u0646\u0645ab") << late;
    EXPECT_EQ(hook.toggles, 1);
    EXPECT_FALSE(hook.typing.On());
  }
}

TEST(DirectTyping, AKeyTakenForAWindowReachesNoOtherProgram) {
  // The focus went to another program before the keys' turn: they are
  // dropped with the run, and the keys after the move are typed there.
  Hook hook(LayoutKind::StandardRojhelat);
  hook.late = true;
  hook.Type("ff");
  hook.program = {false, "wordpad.exe", false};
  hook.keyboard.MoveFocus(hook.program);
  hook.Type("k");
  hook.Flush();
  EXPECT_EQ(hook.Text(), u"\u0646");
  // Quvex's own window came up first (Ctrl+K): the keys reach it as keys,
  // for its editor to type, never as Unicode.
  Hook own(LayoutKind::StandardRojhelat);
  own.late = true;
  own.Type("uef");
  own.program = {true, "quvex.exe", false};
  own.keyboard.MoveFocus(own.program);
  own.Type("g");
  own.Flush();
  EXPECT_EQ(own.Text(), u"uefg");
  for (const TypedInput& in : own.keyboard.sent) EXPECT_TRUE(in.text.empty());
}

TEST(DirectTyping, AKeyPassedOnLateKeepsItsScanCodeAndExtendedFlag) {
  DirectTyping typing(LayoutKind::StandardRojhelat);
  const SystemKey f{'F', false, false, {}};
  SystemKey del{vk::Delete, false, false, {}};
  del.scan = 0x53;
  del.extended = true;  // not the number pad's Del
  ASSERT_EQ(typing.Decide(f), KeyDecision::Type);
  ASSERT_EQ(typing.Decide(del), KeyDecision::Replay);
  typing.Type(f, KeyDecision::Type);
  const TypedInput in = typing.Type(del, KeyDecision::Replay);
  ASSERT_EQ(in.replay.size(), 1u);
  EXPECT_EQ(in.replay[0], del);
}

// Random keys, letters among editing keys and chords: the program holds the
// same whether its thread caught up after each key or at random moments.
TEST(DirectTyping, RandomKeysLandTheSameHoweverLongTheyWait) {
  const VirtualKey keys[] = {
      'F',      'H',        'J',      'K',     'L',      'M',       'I',        '1', '2', vk::Space,
      vk::Back, vk::Delete, vk::Home, vk::End, vk::Left, vk::Right, vk::Return, 'A', 'V', 'Z'};
  std::mt19937 rng(7);
  for (int round = 0; round < 600; ++round) {
    const auto kind = static_cast<LayoutKind>(round % 3);
    Hook now(kind);
    Hook late(kind);
    late.late = true;
    const int length = 1 + static_cast<int>(rng() % 25);
    for (int k = 0; k < length; ++k) {
      const VirtualKey key = keys[rng() % std::size(keys)];
      const unsigned r = static_cast<unsigned>(rng() % 10);
      const Modifiers m{.shift = r == 0, .ctrl = r == 1 && (key == 'A' || key == 'V')};
      now.Press(key, m);
      late.Press(key, m);
      if (rng() % 4 == 0) late.Flush();
    }
    late.Flush();
    ASSERT_EQ(ToUtf8(late.Text()), ToUtf8(now.Text())) << round;
    ASSERT_EQ(late.keyboard.caretFromEnd, now.keyboard.caretFromEnd) << round;
  }
}

}  // namespace
}  // namespace quvex
