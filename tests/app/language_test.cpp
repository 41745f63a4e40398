// The interface's languages: every text in every language, the menus and the
// settings that choose one, and the windows relabelled when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include "app/convert_dialog.h"
#include "app/languages.h"
#include "base/utf8.h"
#include "running_program.h"
#include "ui/controls.h"
#include "ui/shell_components.h"

namespace quvex {
namespace {

// Every text a window, menu, toolbar or status bar shows, as the model holds
// it, with where it stands.
struct ShownText {
  // A path built from form, control and menu item names, with " hint", " item" or " system" added
  // where it applies.
  std::string where;
  // The English text as the model holds it, which is also the key the translation tables use.
  std::string text;
};

// Walks a menu tree depth-first, skipping separators, and records each item's caption and hint.
// For form "F", an item "A" with a child "B" gives "F/A", "F/A hint", "F/A/B" and "F/A/B hint".
void AddMenu(std::vector<ShownText>& out, const std::string& where,
             const std::vector<std::unique_ptr<ui::MenuItem>>& items) {
  for (const auto& item : items) {
    if (item->IsSeparator()) continue;
    const std::string at = where + "/" + item->Name();
    out.push_back({at, item->Caption()});
    out.push_back({at + " hint", item->Hint()});
    AddMenu(out, at, item->Items());
  }
}

// Collects, for every form, its caption, system menu entries, main menu, caption-button popup,
// each control's hint and the texts that control's kind shows. The tray popup comes last. Empty
// texts are removed at the end, so unset hints and captions are never checked.
std::vector<ShownText> ShownTexts(Program& p) {
  std::vector<ShownText> out;
  for (ui::Form* f : p.app.Forms()) {
    const std::string form = f->Name();
    out.push_back({form, f->caption});
    for (const ui::SystemMenuEntry& e : f->systemMenu) out.push_back({form + " system", e.caption});
    if (f->menu != nullptr) AddMenu(out, form, f->menu->titles);
    if (f->captionButton != nullptr && f->captionButton->popup != nullptr) {
      AddMenu(out, form + " button", f->captionButton->popup->items);
    }
    for (ui::Control* c : f->controls) {
      const std::string at = form + "." + c->Name();
      out.push_back({at + " hint", c->hint});
      if (auto* l = dynamic_cast<ui::Label*>(c)) out.push_back({at, l->caption});
      if (auto* l = dynamic_cast<ui::LinkLabel*>(c)) out.push_back({at, l->caption});
      if (auto* b = dynamic_cast<ui::Button*>(c)) out.push_back({at, b->caption});
      if (auto* i = dynamic_cast<ui::Image*>(c)) out.push_back({at, i->title});
      if (auto* g = dynamic_cast<ui::RadioGroup*>(c)) {
        out.push_back({at, g->caption});
        for (const std::string& item : g->items) out.push_back({at + " item", item});
      }
      // Only a list-only combo box has its items recorded; an editable box's items are not.
      if (auto* box = dynamic_cast<ui::ComboBox*>(c); box != nullptr && box->listOnly) {
        for (const std::string& item : box->items) out.push_back({at + " item", item});
      }
      if (auto* t = dynamic_cast<ui::ToolBar*>(c)) {
        for (const ui::ToolButton& b : t->buttons) {
          out.push_back({at + "." + b.name, b.caption});
          out.push_back({at + "." + b.name + " hint", b.hint});
          // A button tied to an action records the action's caption as well, so both texts must be
          // known.
          if (b.action != nullptr) out.push_back({at + "." + b.name, b.action->caption});
        }
      }
      if (auto* s = dynamic_cast<ui::StatusBar*>(c)) {
        // Its hint (the dates) is composed each second from translated parts.
        out.pop_back();
        for (const ui::StatusPanel& panel : s->panels) out.push_back({at, ToUtf8(panel.text)});
      }
    }
  }
  if (p.app.trayIcon != nullptr && p.app.trayIcon->popup != nullptr) {
    AddMenu(out, "tray", p.app.trayIcon->popup->items);
  }
  // Filtering last also drops the empty hints added unconditionally above.
  std::erase_if(out, [](const ShownText& t) { return t.text.empty(); });
  return out;
}

// Texts that are names, the same in every language.
bool IsName(const std::string& text) {
  // Built once on the first call; it holds product and layout names that no table translates.
  static const std::set<std::string> names{ProductTitle(), kProductName, kMakerLine, "Ali K",
                                           "Ali-K",        "Ali-Web",    "Dylan",    "Zarnegar",
                                           "Quvex Main",   "Quvex Award"};
  // Any text containing "://" counts as a link and therefore as a name.
  if (names.contains(text) || text.find("://") != std::string::npos) return true;
  for (const ui::Language& l : InterfaceLanguages()) {
    if (text == l.name) return true;
  }
  for (const std::string& f : ShippedFontFamilies()) {
    if (text == f) return true;
  }
  // Numbers, times, glyph bytes and the like.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Runs the program past the splash in English. A text passes if IsName accepts it or EnglishTexts
// lists it; the test fails once per unknown text, at the first place it is shown.
TEST(Languages, EveryShownTextIsInTheTables) {
  RunningProgram r;
  r.PastSplash();
  const std::span<const std::string_view> english = EnglishTexts();
  const std::set<std::string_view> known(english.begin(), english.end());
  std::set<std::string> missing;
  for (const ShownText& t : ShownTexts(r.p())) {
    if (IsName(t.text) || known.contains(t.text)) continue;
    // insert().second is false for a repeat, so a text shown in several places is reported once.
    if (missing.insert(t.text).second) ADD_FAILURE() << t.where << ": \"" << t.text << "\"";
  }
}

// The parts of a text a translation must keep: its arguments, the shortcut
// after a tab, whether it is a hint with a status part, and whether it has a
// mnemonic letter.
struct Shape {
  // The number of "{}" placeholders.
  int arguments = 0;
  // Everything from the tab on, tab included; empty without a tab.
  std::string shortcut;
  // Whether the text contains '|'.
  bool bar = false;
  // Whether the text contains '&' at all; the count is checked separately.
  bool mnemonic = false;
  bool operator==(const Shape&) const = default;
};

// For example, "&Open\tCtrl+O" gives 0 arguments, shortcut "\tCtrl+O", no bar and a mnemonic, and
// "{} of {}" gives 2 arguments. The search resumes two characters past each match.
Shape ShapeOf(std::string_view text) {
  Shape s;
  for (std::size_t at = text.find("{}"); at != std::string_view::npos;
       at = text.find("{}", at + 2)) {
    ++s.arguments;
  }
  if (const std::size_t tab = text.find('\t'); tab != std::string_view::npos) {
    // The tab part must match exactly, so a translation cannot change the shortcut's text.
    s.shortcut = std::string(text.substr(tab));
  }
  s.bar = text.find('|') != std::string_view::npos;
  s.mnemonic = text.find('&') != std::string_view::npos;
  return s;
}

// A set smaller than the list means an English text is listed twice.
// InterfaceLanguages().subspan(1) skips the first entry and checks each other language's pairs: a
// known English key, given once, a non-empty translation of the same shape, and every English text
// covered.
TEST(Languages, EveryLanguageTranslatesEveryTextKeepingItsShape) {
  const std::span<const std::string_view> english = EnglishTexts();
  const std::set<std::string_view> all(english.begin(), english.end());
  EXPECT_EQ(all.size(), english.size()) << "a text listed twice";
  for (const ui::Language& language : InterfaceLanguages().subspan(1)) {
    SCOPED_TRACE(std::string(language.code));
    std::set<std::string_view> translated;
    for (const ui::TextPair& t : language.texts) {
      EXPECT_TRUE(all.contains(t.english)) << "not a text of the program: \"" << t.english << '"';
      EXPECT_TRUE(translated.insert(t.english).second) << "twice: \"" << t.english << '"';
      EXPECT_FALSE(t.translated.empty()) << t.english;
      EXPECT_EQ(ShapeOf(t.translated), ShapeOf(t.english))
          << '"' << t.english << "\" as \"" << t.translated << '"';
      // Shape only records whether '&' occurs, so a translation with two '&' against one in
      // English passes Shape and fails here.
      EXPECT_EQ(std::count(t.translated.begin(), t.translated.end(), '&'),
                std::count(t.english.begin(), t.english.end(), '&'))
          << t.translated;
    }
    for (const std::string_view e : english) {
      EXPECT_TRUE(translated.contains(e)) << "missing: \"" << e << '"';
    }
  }
}

// The letter after '&', lower-cased; 0 without one.
char Mnemonic(std::string_view text) {
  // For example, "E&xit" gives 'x' and "&File" gives 'f'. A '&' at the very end gives 0. Only A to
  // Z are lower-cased; any other byte is returned as it is.
  const std::size_t amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
  const char c = text[amp + 1];
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Each caption goes through app.Text first, so the check covers the language in force. Captions
// without a mnemonic are skipped. The map keeps the first caption for each letter, for the failure
// message.
void ExpectDistinctMnemonics(const ui::Application& app, const std::string& where,
                             const std::vector<std::string>& captions) {
  std::map<char, std::string> taken;
  for (const std::string& caption : captions) {
    const std::string shown = app.Text(caption);
    const char m = Mnemonic(shown);
    if (m == 0) continue;
    // When emplace fails, taken[m] reads the caption that already holds the letter.
    EXPECT_TRUE(taken.emplace(m, shown).second)
        << where << ": \"" << shown << "\" and \"" << taken[m] << "\" share Alt+" << m;
  }
}

// Recurses into each item's submenu under a path extended with its name, then checks this level's
// captions together. Letters are compared only among items shown in the same menu.
void ExpectDistinctMnemonics(const ui::Application& app, const std::string& where,
                             const std::vector<std::unique_ptr<ui::MenuItem>>& items) {
  std::vector<std::string> captions;
  for (const auto& item : items) {
    captions.push_back(item->Caption());
    ExpectDistinctMnemonics(app, where + "/" + item->Name(), item->Items());
  }
  ExpectDistinctMnemonics(app, where, captions);
}

// For each translated language, each form's system menu, its buttons and each level of its main
// menu are checked as separate groups, and so is the tray popup.
TEST(Languages, EachMenuAndWindowKeepsItsAltKeysApart) {
  // English keeps the keys its design gives; the translations choose their
  // own, one per item.
  RunningProgram r;
  r.PastSplash();
  ui::Application& app = r.p().app;
  for (const ui::Language& language : InterfaceLanguages().subspan(1)) {
    SCOPED_TRACE(std::string(language.code));
    // Switching language changes what app.Text returns; the captions read from the model stay the
    // English keys.
    app.SetLanguage(language);
    for (ui::Form* f : app.Forms()) {
      std::vector<std::string> captions;
      for (const ui::SystemMenuEntry& e : f->systemMenu) captions.push_back(e.caption);
      ExpectDistinctMnemonics(app, f->Name() + " system menu", captions);
      captions.clear();
      for (ui::Control* c : f->controls) {
        if (auto* b = dynamic_cast<ui::Button*>(c)) captions.push_back(b->caption);
      }
      ExpectDistinctMnemonics(app, f->Name(), captions);
      if (f->menu != nullptr) ExpectDistinctMnemonics(app, f->Name(), f->menu->titles);
    }
    ExpectDistinctMnemonics(app, "tray", app.trayIcon->popup->items);
  }
}

// A help window and the calendar are opened first, so relabelling covers windows already open. The
// item lambda looks in the submenus of the main menu's last title and in those of the tray popup,
// and throws if the name is not found.
TEST(Languages, ChoosingOneRelabelsEveryWindowAtOnce) {
  RunningProgram r;
  r.PastSplash();
  TForm1& m = r.main();
  ui::Application& app = r.p().app;
  ASSERT_EQ(app.Lang().code, "en");
  // Windows open, as a user has them.
  m.HelpKLayout1.Execute();
  r.p().Calendar().Open();

  const auto item = [&](const std::string& name) -> ui::MenuItem& {
    for (const auto& help : m.TntMainMenu1.titles.back()->Items()) {
      for (const auto& l : help->Items()) {
        if (l->Name() == name) return *l;
      }
    }
    for (const auto& tray : m.TntPopupMenu1.items) {
      for (const auto& l : tray->Items()) {
        if (l->Name() == name) return *l;
      }
    }
    throw std::runtime_error("no menu item " + name);
  };
  // The epoch must change when the language does; it is how the windows are told to relabel.
  const unsigned epoch = app.LanguageEpoch();
  item("Language1_ckb").Click();
  EXPECT_EQ(app.Lang().code, "ckb");
  EXPECT_TRUE(app.RightToLeft());
  EXPECT_NE(app.LanguageEpoch(), epoch) << "the windows are told";
  EXPECT_TRUE(item("Language1_ckb").checked);
  EXPECT_TRUE(item("Language2_ckb").checked) << "the notification area's menu agrees";
  EXPECT_FALSE(item("Language1_en").checked);
  // Every text of every window now shows in Sorani.
  for (const ShownText& t : ShownTexts(r.p())) {
    if (IsName(t.text)) continue;
    EXPECT_NE(app.Text(t.text), t.text) << t.where;
  }
  EXPECT_EQ(app.Text(ToUtf8(m.TntStatusBar1.panels[0].text)), "نەخشەی ستانداردی ڕۆژهەڵات");
  EXPECT_EQ(app.Text("&File"), "پەڕگە (&F)");

  // Kurmanji from the notification area: left to right.
  item("Language2_ku").Click();
  EXPECT_EQ(app.Lang().code, "ku");
  EXPECT_FALSE(app.RightToLeft());
  EXPECT_TRUE(item("Language1_ku").checked);
  EXPECT_EQ(app.Text(r.p().Calendar().fcShapeBtn3.caption), "Î&ro");

  // A message composed after the change is in the new language.
  m.TypeIntoOtherPrograms1Click();
  EXPECT_EQ(ToUtf8(m.TntStatusBar1.panels[0].text),
            "Nivîsandina di bernameyên din de: vekirî, rêzbendiya Standard. Ctrl+Shift+K wê "
            "digire.");
  m.TypeIntoOtherPrograms1Click();

  item("Language1_en").Click();
  // Back in English, app.Text returns the key unchanged, and the status panel shows the layout
  // name again.
  EXPECT_EQ(app.Text("&File"), "&File");
  EXPECT_EQ(ToUtf8(m.TntStatusBar1.panels[0].text), "Standard Rojhelat Layout");
}

// Fake font reports, set before the start, drive both the install and the remove paths.
// OnUntranslated collects each non-name English text asked for that the Sorani table lacks. Each
// action below composes messages, which must all be found.
TEST(Languages, TheProgramsMessagesAreTranslated) {
  // The texts composed as the program runs (reports, status texts, errors),
  // said in Sorani: none asks for a text the tables lack.
  RunningProgram r([](HeadlessPlatform& os) {
    os.fonts.installReport = {14, 12, 1, 1, 0, {}, 1, "C:\\Fonts\\QuvexBase-Bold.ttf"};
    os.fonts.removeReport = {14, 0, 0, 0, 2, "QuvexMain-Regular.ttf: in use", 0, {}};
  });
  r.PastSplash();
  ui::Application& app = r.p().app;
  TForm1& m = r.main();
  std::set<std::string> untranslated;
  app.OnUntranslated = [&](std::string_view english) {
    if (!IsName(std::string(english))) untranslated.emplace(english);
  };
  m.ChooseLanguage(LanguageByCode("ckb"), false);
  m.InstallFonts1Click();
  m.RemoveFonts1Click();
  m.TypeIntoOtherPrograms1Click();  // on, then off
  m.TypeIntoOtherPrograms1Click();
  m.CB2.TypeText("abc");  // not a size: the error box
  m.HelpAbout1.Execute();
  m.Kurd1.edit.SetText("\x4A");
  r.Press(vk::Return);        // copied: the tip on pasting
  r.os.timers.Advance(2000);  // the clock and the date hint
  for (const std::string& t : untranslated) ADD_FAILURE() << "untranslated: \"" << t << '"';
  // Asserted first so an empty list stops the test before back() is read.
  ASSERT_FALSE(r.os.shell.errors.empty());
  EXPECT_EQ(r.os.shell.errors.back().message, "'abc' ژمارەیەکی تەواوی دروست نییە.");
  EXPECT_EQ(r.os.shell.infos.size(), 1u);
  // Exactly one info box is expected, and its message must contain the Sorani word shown here.
  EXPECT_NE(r.os.shell.infos[0].message.find("دامەزران"), std::string::npos)
      << r.os.shell.infos[0].message;
}

// Choosing a language with true as the second argument stores its code as a string. Each case then
// starts a new program with that stored value or none. A known code starts in that language; an
// unknown code, a number or no value starts in English.
TEST(Languages, TheChoiceIsKeptForTheNextStart) {
  {
    RunningProgram r;
    r.PastSplash();
    r.main().ChooseLanguage(LanguageByCode("ckb"), true);
    const MemorySettings::Value* kept =
        r.os.settings.Get(RegRoot::CurrentUser, kSettingsKey, kLanguageValue);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::get<std::string>(*kept), "ckb");
  }
  const struct {
    std::optional<MemorySettings::Value> kept;
    std::string_view starts;
  } cases[] = {
      {std::string("ckb"), "ckb"}, {std::string("ku"), "ku"},
      {std::string("fr"), "en"},  // unknown: English
      {std::uint32_t{1}, "en"},   // not a text: English
      {std::nullopt, "en"},       // never chosen
  };
  for (const auto& c : cases) {
    RunningProgram r([&](HeadlessPlatform& os) {
      // Only an engaged optional is stored, so the nullopt case leaves the value absent.
      if (c.kept) os.settings.Set(RegRoot::CurrentUser, kSettingsKey, kLanguageValue, *c.kept);
    });
    r.PastSplash();
    EXPECT_EQ(r.p().app.Lang().code, c.starts);
    // The menus show what is in force.
    for (const auto& l : r.main().TntPopupMenu1.items) {
      for (const auto& language : l->Items()) {
        EXPECT_EQ(language->checked, language->Name() == "Language2_" + std::string(c.starts))
            << language->Name();
      }
    }
  }
}

}  // namespace
}  // namespace quvex
