// The running program: the application object, its eight windows created once
// in order, and the one calendar state.
#pragma once

#include <memory>
#include <string>

#include "calendar/kcalendar.h"
#include "platform/platform.h"
#include "ui/application.h"

namespace quvex {

class TForm1;
class TForm2;
class TForm4;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TAboutBox;
class TConvertDialog;

inline constexpr const char* kProductName = "Quvex";
std::string ReleaseNumber();  // "1.0"
std::string ProductTitle();   // "Quvex 1.0"

class Program {
 public:
  explicit Program(Platform platform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  ui::Application app;
  CalendarState calendarState;

  // The windows by role.
  TForm1& MainWindow() { return *Form1; }
  TForm2& FontDialog() { return *Form2; }
  TForm4& Calendar() { return *Form4; }
  TForm6& Splash() { return *Form6; }
  TForm8& KeyboardWindow() { return *Form8; }
  TForm9& ExitConfirmation() { return *Form9; }
  TAboutBox& About() { return *AboutBox; }
  TForm7& Award() { return *Form7; }
  TConvertDialog& Converter() { return *ConvertDialog; }

  // In creation order.
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm4> Form4;
  std::unique_ptr<TForm6> Form6;
  std::unique_ptr<TForm8> Form8;
  std::unique_ptr<TForm9> Form9;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TForm7> Form7;
  // File > Convert Legacy Document.
  std::unique_ptr<TConvertDialog> ConvertDialog;
};

}  // namespace quvex
