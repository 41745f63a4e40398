// File > Convert Legacy Document: a Word document or a text file typed for a
// legacy font, converted into a new file beside it on a thread of its own,
// with a bar that shows how far it is and, at the end, what was done and the
// places a reader should check.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/convert_file.h"
#include "platform/platform.h"
#include "ui/application.h"
#include "ui/commands.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace quvex {

class Program;

// The files the converter opens, for the system's file dialog.
std::vector<Shell::FileFilter> DocumentFilters(const ui::Application& app);

class TConvertDialog : public ui::Form {
 public:
  explicit TConvertDialog(Program& program);
  ~TConvertDialog() override;  // stops a conversion under way and waits for it

  ui::Label FileLabel;
  ui::PlainEdit FileEdit;
  ui::Button ChooseButton;
  ui::RadioGroup FromGroup;  // found by the fonts and text, or a family
  ui::RadioGroup ToGroup;    // Unicode or Ali-K
  ui::ProgressBar Progress;
  ui::Label ResultLabel;  // the file written
  ui::Label CheckLabel;   // what was done
  ui::Button ConvertButton;
  ui::Button ReportButton;
  ui::Button CloseButton;
  ui::Timer Watch;  // follows the conversion under way

  // Shows the window for the document at `path` (UTF-8).
  void Open(const std::string& path);
  void ChooseButtonClick();
  void ConvertButtonClick();
  void ReportButtonClick();
  void CloseButtonClick();
  void WatchTimer();
  void CloseBox() override { CloseButtonClick(); }

  bool Converting() const { return job_ != nullptr; }
  const FileConversionResult& LastResult() const { return result_; }

 private:
  struct Job {
    std::atomic<int> permille{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    // Written by the thread before `done`.
    FileConversionResult result;
    std::string error;
    bool unexpected = false;  // not a document's fault: said with its cause
  };
  void Finish();
  void Idle();  // the controls as they are between conversions

  Program& program_;
  std::string path_;
  std::shared_ptr<Job> job_;
  std::thread thread_;
  FileConversionResult result_;
};

}  // namespace quvex
