// The main window and the other windows: opening them, coming back from
// them, the tray icon, the hot key and exit.
#include "app/about_box.h"
#include "app/award_window.h"
#include "app/calendar_window.h"
#include "app/exit_confirmation.h"
#include "app/font_dialog.h"
#include "app/keyboard_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "base/font_families.h"
#include "base/utf8.h"

namespace quvex {

// The main window is minimized and hidden while the calendar is open.
void TForm1::InsertDate2Execute() {
  windowState = ui::WindowState::Minimized;
  Hide();
  program_.Calendar().Open();
}

void TForm1::FormatFont1Execute() {
  program_.FontDialog().Open();
}

// The checks run in order: finding no fonts is an error, and so is any failure. Otherwise a
// sentence about fonts installed for all users and one about foreign files of the same names are
// built, then appended to the install or remove wording.
FontSetupMessage DescribeFontSetup(const FontSetupReport& r, bool install,
                                   const ui::Translation& tr) {
  // t translates the pattern, then fills its {} slots in order.
  const auto t = [&tr](std::string_view pattern, std::initializer_list<std::string_view> args) {
    return FillIn(tr(pattern), args);
  };
  const auto count = [](int n) { return std::to_string(n); };
  const auto fonts = [&](int n) {
    return t(n == 1 ? "{} Quvex font" : "{} Quvex fonts", {count(n)});
  };
  if (r.fonts == 0) {
    return {t(install ? "No Quvex fonts were found beside the program, so there was nothing to "
                        "install."
                      : "No Quvex fonts were found beside the program, so there was nothing to "
                        "remove.",
              {}),
            true};
  }
  if (r.failed > 0) {
    return {t(install ? "Installed {} of {}; {} could not be installed: {}"
                      : "Removed {} of {}; {} could not be removed: {}",
              {count(r.done), fonts(r.fonts), count(r.failed), r.firstFailure}),
            true};
  }
  std::string allUsers;
  if (r.machineWide > 0) {
    allUsers = " " + t(r.machineWide == 1 ? "{} is installed for all users of this computer and "
                                            "stay as they are."
                                          : "{} are installed for all users of this computer and "
                                            "stay as they are.",
                       {fonts(r.machineWide)});
  }
  if (r.foreign > 0) {
    // The user's own files of those names stay, and they are told so.
    allUsers += " " + t(r.foreign == 1 ? "{} file of the same name that Quvex did not put there "
                                         "was left as it is ({})."
                                       : "{} files of the same names that Quvex did not put "
                                         "there were left as they are ({}).",
                        {count(r.foreign), r.firstForeign});
  }
  if (install) {
    // It is an error when nothing was done, nothing was already in place and not every font is
    // machine-wide. With 3 fonts, 1 machine-wide, and done and unchanged both 0, the result is "No
    // ... font was installed." followed by the all-users sentences.
    if (r.done == 0 && r.unchanged == 0 && r.machineWide < r.fonts) {
      return {t("No Quvex font was installed.", {}) + allUsers, true};
    }
    if (r.done == 0) {
      // When every font is machine-wide the all-users sentences are not added, because + binds
      // only to the per-user wording.
      return {r.machineWide == r.fonts
                  ? t("The Quvex fonts are already installed for all users of this computer; "
                      "nothing was changed.",
                      {})
                  : t("The Quvex fonts are already installed for your user account; nothing was "
                      "changed.",
                      {}) +
                        allUsers,
              false};
    }
    // With done 2 and unchanged 1, the "(1 were already there)" wording is chosen and the message
    // is not an error.
    return {(r.unchanged > 0
                 ? t("Installed {} for your user account ({} were already there). Other programs "
                     "can use them now; a program that was already open may need to be restarted "
                     "to list them.",
                     {fonts(r.done), count(r.unchanged)})
                 : t("Installed {} for your user account. Other programs can use them now; a "
                     "program that was already open may need to be restarted to list them.",
                     {fonts(r.done)})) +
                allUsers,
            false};
  }
  if (r.done == 0) {
    return {t("No Quvex fonts are installed for your user account; nothing was removed.", {}) +
                allUsers,
            false};
  }
  return {t("Removed {} from your user account.", {fonts(r.done)}) + allUsers, false};
}

// The install and remove commands are enabled only when fonts ship beside the program. Each family
// the system lacks joins a comma-separated list, and any missing family puts the message in the
// status bar and in an error box.
void TForm1::CheckFonts() {
  Platform& os = program_.app.Services();
  // The commands work with the files beside the program.
  const bool shipped = os.fonts.ShippedFonts() > 0;
  InstallFonts1->enabled = shipped;
  RemoveFonts1->enabled = shipped;
  std::string missing;
  for (const FontFamily& f : kFontFamilies) {
    if (os.system.HasFontFamily(f.name)) continue;
    missing += (missing.empty() ? "" : ", ") + std::string(f.name);
  }
  if (missing.empty()) return;
  const std::string text = program_.app.Text(
      "Quvex cannot find its fonts ({}), so the text shows as Latin letters and boxes. Put the "
      "Quvex*.ttf files of the download beside quvex.exe, in {}, and start Quvex again.",
      {missing, os.fonts.ProgramFolder()});
  TntStatusBar1.panels.Edit()[0].text = ToUtf16(text);  // the folder may hold any letters
  os.shell.ShowError(ProductTitle(), text);
}

void TForm1::InstallFonts1Click() {
  SayFontSetup(program_.app.Services().fonts.InstallForUser(), true);
}

void TForm1::RemoveFonts1Click() {
  SayFontSetup(program_.app.Services().fonts.RemoveForUser(), false);
}

void TForm1::SayFontSetup(const FontSetupReport& report, bool install) {
  Shell& shell = program_.app.Services().shell;
  const FontSetupMessage m = DescribeFontSetup(report, install, program_.app.Translator());
  if (m.error) {
    shell.ShowError(ProductTitle(), m.text);
  } else {
    shell.ShowInfo(ProductTitle(), m.text);
  }
}

// The skin engine is turned off before the keyboard window takes the main window's place.
void TForm1::HelpKLayout1Execute() {
  suiSkinEngine1.SetActive(false);
  windowState = ui::WindowState::Minimized;
  Hide();
  program_.KeyboardWindow().Show();
}

// The main window stays disabled while the About box is open; EnableAgain or BringMainBack gives
// it back its input.
void TForm1::HelpAbout1Execute() {
  suiSkinEngine1.SetSkinAllWindows(true);
  enabled = false;
  program_.About().Show();
}

void TForm1::Award1Execute() {
  suiSkinEngine1.SetSkinAllWindows(true);
  enabled = false;
  program_.Award().Show();
}

// The main window shows again before the calling form hides.
void TForm1::ReturnToMain(ui::Form& from) {
  windowState = ui::WindowState::Normal;
  Show();
  from.Hide();
}

void TForm1::EnableAgain() {
  enabled = true;
  BringToFront();
}

// Remember runs before this window is shown, so it records the program that had the focus until
// now.
void TForm1::Show1Execute() {
  // Where the user came from, to paste there on Enter.
  program_.app.Services().pasteBack.Remember();
  SetVisible(true);
  windowState = ui::WindowState::Normal;
  Show();
}

void TForm1::ElTrayIcon1Click() {
  Show1Execute();
}

void TForm1::AHMHotKeyHolder1GlobalKeys0KeyDown() {
  Show1Execute();
  // Ready to type, wherever the focus was left.
  EditorOf(ActiveLayout()).SetFocus();
}

// This only hides the window; the tray icon and the hot key bring it back.
void TForm1::BUFormButton1Click() {
  Hide();
}

// Exit only asks the question: TForm9 shuts down on Yes and restores this window on No.
void TForm1::FileExit1Execute() {
  windowState = ui::WindowState::Minimized;
  Hide();
  program_.ExitConfirmation().Show();
}

// The base class handles every command first. The About command also opens the shell's About box,
// with the maker line and web address joined by a carriage return.
void TForm1::SysCommand(unsigned command) {
  ui::Form::SysCommand(command);
  if (command == AboutCommandId) {
    program_.app.Services().shell.ShowShellAbout("",
                                                 std::string(kMakerLine) + "\r" + kMakerWebAddress);
  }
}

// Both timers stop, the tray icon comes down, and both hot keys and the keyboard hook are
// released. DirectWatch is stopped too, since while the mode is on its timer would install the
// hook again.
void TForm1::Shutdown() {
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  ElTrayIcon1.active = false;
  program_.app.Services().tray.Remove();
  program_.app.Services().hotKeys.Unregister(AHMHotKeyHolder1.Id());
  program_.app.Services().hotKeys.Unregister(AHMHotKeyHolder2.Id());
  program_.app.Services().keyboard.Uninstall();
  DirectWatch.SetEnabled(false);
}

}  // namespace quvex
