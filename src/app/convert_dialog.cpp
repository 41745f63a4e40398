/*
 * Runs a legacy-document conversion on a worker thread and reports on it in a dialog.
 * ConvertButtonClick copies the path and options into a new thread and a shared Job. The thread
 * writes only to the Job, and a timer polls it, moving the bar and calling Finish once done is
 * set. Finish joins the thread, clears job_, shows the file written or the error, and restores the
 * controls through Idle. Converting() is true exactly while job_ is set, so Open, Close and the
 * destructor check it before acting.
 */
#include "app/convert_dialog.h"

#include "app/program.h"
#include "app/window_design.h"

namespace quvex {
namespace {

constexpr const char* kTitle = "Convert Legacy Document";

// What stops a conversion from inside: thrown by its progress report.
struct Stopped {};

}  // namespace

TConvertDialog::TConvertDialog(Program& program)
    : ui::Form(program.app, "ConvertDialog", kTitle),
      FileLabel(this, "FileLabel"),
      FileEdit(this, "FileEdit"),
      ChooseButton(this, "ChooseButton"),
      FromGroup(this, "FromGroup"),
      ToGroup(this, "ToGroup"),
      Progress(this, "Progress"),
      ResultLabel(this, "ResultLabel"),
      CheckLabel(this, "CheckLabel"),
      ConvertButton(this, "ConvertButton"),
      ReportButton(this, "ReportButton"),
      CloseButton(this, "CloseButton"),
      Watch(program.app, 100, false),
      program_(program) {
  clientWidth = 460;
  clientHeight = 266;
  border = ui::FormBorder::Single;
  borderIcons = {.systemMenu = true, .minimize = false, .maximize = false};
  alwaysOnTop = true;
  screenCentred = true;
  SetFont(MakeFont("Tahoma", 8));
  FileLabel.bounds = {10, 14, 64, 14};
  FileLabel.caption = "Document:";
  FileEdit.bounds = {80, 10, 282, 21};
  FileEdit.readOnly = true;
  ChooseButton.bounds = {370, 9, 80, 23};
  ChooseButton.caption = "C&hoose...";
  ChooseButton.OnClick = [this](ui::Control&) { ChooseButtonClick(); };
  FromGroup.bounds = {10, 40, 215, 122};
  FromGroup.caption = "Typed for";
  FromGroup.items = {"Found by its fonts and text", "Ali-K", "Ali-Web", "Dylan", "Zarnegar"};
  FromGroup.SetItemIndex(0);
  ToGroup.bounds = {235, 40, 215, 64};
  ToGroup.caption = "Convert to";
  ToGroup.items = {"Unicode", "Ali-K"};
  ToGroup.SetItemIndex(0);
  Progress.bounds = {10, 172, 440, 18};
  ResultLabel.bounds = {10, 198, 440, 14};
  CheckLabel.bounds = {10, 214, 440, 14};
  ConvertButton.bounds = {199, 236, 75, 25};
  ConvertButton.caption = "Con&vert";
  ConvertButton.isDefault = true;
  ConvertButton.OnClick = [this](ui::Control&) { ConvertButtonClick(); };
  ReportButton.bounds = {282, 236, 85, 25};
  ReportButton.caption = "Open &Report";
  ReportButton.enabled = false;
  ReportButton.OnClick = [this](ui::Control&) { ReportButtonClick(); };
  CloseButton.bounds = {375, 236, 75, 25};
  CloseButton.caption = "&Close";
  CloseButton.isCancel = true;
  CloseButton.OnClick = [this](ui::Control&) { CloseButtonClick(); };
  defaultButton = &ConvertButton;
  cancelButton = &CloseButton;
  focused = &ConvertButton;
  // The timer starts disabled; ConvertButtonClick turns it on, and Finish or a missing job turns
  // it off.
  Watch.OnTimer = [this] { WatchTimer(); };
}

TConvertDialog::~TConvertDialog() {
  // Asking the job to stop and then joining keeps the thread from outliving the window, while the
  // shared_ptr keeps the Job itself alive for as long as the thread holds it.
  if (job_) job_->stop = true;
  if (thread_.joinable()) thread_.join();
}

void TConvertDialog::Open(const std::string& path) {
  // A second Open during a conversion only raises the window, leaving the path and results as they
  // are.
  if (Converting()) {
    BringToFront();
    return;
  }
  path_ = path;
  FileEdit.text = path;
  Progress.position = 0;
  ResultLabel.caption = "";
  CheckLabel.caption = "";
  result_ = {};
  Idle();
  Show();
  BringToFront();
}

std::vector<Shell::FileFilter> DocumentFilters(const ui::Application& app) {
  return {{app.Text("Word documents and text files"), "*.docx;*.txt"},
          {app.Text("Word documents"), "*.docx"},
          {app.Text("Text files"), "*.txt"},
          {app.Text("All files"), "*.*"}};
}

void TConvertDialog::Idle() {
  for (ui::Control* c :
       {static_cast<ui::Control*>(&ChooseButton), static_cast<ui::Control*>(&FromGroup),
        static_cast<ui::Control*>(&ToGroup)}) {
    c->enabled = true;
  }
  // Convert needs a chosen file, and Open Report needs a report from the last conversion.
  ConvertButton.enabled = !path_.empty();
  ReportButton.enabled = !result_.report.empty();
  CloseButton.caption = "&Close";
}

void TConvertDialog::ChooseButtonClick() {
  const std::optional<std::string> chosen =
      App().Services().shell.ChooseFile(App().Text(kTitle), DocumentFilters(App()));
  if (chosen) Open(*chosen);
}

void TConvertDialog::ConvertButtonClick() {
  if (Converting() || path_.empty()) return;
  FileConversion conversion;
  const int from = FromGroup.ItemIndex();
  // Index 0 leaves from unset, the choice found by fonts and text; index k picks kLegacyFamilies[k
  // - 1], e.g. index 1 gives entry 0.
  if (from > 0) conversion.from = kLegacyFamilies[static_cast<std::size_t>(from - 1)];
  conversion.toAliK = ToGroup.ItemIndex() == 1;
  // The summary in the user's language: the thread gets its own copy of the
  // words.
  conversion.say = [words = App().Translator()](std::string_view pattern,
                                                std::initializer_list<std::string_view> args) {
    return FillIn(words(pattern), args);
  };
  // Each run gets a fresh Job, so flags from a stopped or finished run never reach this one.
  job_ = std::make_shared<Job>();
  result_ = {};
  Progress.position = 0;
  ResultLabel.caption = "Converting...";
  CheckLabel.caption = "";
  for (ui::Control* c :
       {static_cast<ui::Control*>(&ChooseButton), static_cast<ui::Control*>(&FromGroup),
        static_cast<ui::Control*>(&ToGroup), static_cast<ui::Control*>(&ConvertButton),
        static_cast<ui::Control*>(&ReportButton)}) {
    c->enabled = false;
  }
  CloseButton.caption = "&Stop";
  // The conversion works on a copy of what it needs and writes only to the
  // job; the window reads the job on its timer.
  thread_ = std::thread([job = job_, path = path_, conversion] {
    try {
      job->result = ConvertDocumentFile(path, conversion, [&job](double share) {
        // Stopping is checked only when the converter reports progress, so a stop takes effect at
        // the next report rather than at once.
        if (job->stop) throw Stopped{};
        // The share is kept in thousandths, e.g. 0.4567 becomes 456.
        job->permille = static_cast<int>(share * 1000);
      });
    } catch (const Stopped&) {
      job->error = "Stopped: nothing was written.";  // said in the user's language by Finish
    } catch (const DocumentError& e) {
      job->error = e.what();
    } catch (const std::exception& e) {
      job->error = e.what();
      job->unexpected = true;
    }
    // done is set last, after result or error, so the window reads them only once they are
    // complete.
    job->done = true;
  });
  Watch.SetEnabled(true);
}

void TConvertDialog::WatchTimer() {
  if (!job_) {
    Watch.SetEnabled(false);
    return;
  }
  // Thousandths become the bar's 0 to 100 scale, e.g. 456 shows as 45.
  Progress.position = job_->permille / 10;
  if (job_->done) Finish();
}

void TConvertDialog::Finish() {
  Watch.SetEnabled(false);
  // The thread has already set done, so the join returns quickly; moving job_ out makes
  // Converting() false before Idle re-enables the controls.
  thread_.join();
  const std::shared_ptr<Job> job = std::move(job_);
  if (!job->error.empty()) {
    // Errors with an unexpected cause are put into a sentence together with their text; document
    // errors and the stop message are passed to the translator as they are.
    const std::string error =
        job->unexpected ? App().Text("The document could not be converted: {}", {job->error})
                        : App().Text(job->error);
    Progress.position = 0;
    ResultLabel.caption = "Not converted.";
    CheckLabel.caption = error;
    Idle();
    // A stop the user asked for needs no box.
    if (!job->stop) App().Services().shell.ShowError(App().title, error);
    return;
  }
  result_ = job->result;
  Progress.position = 100;
  const std::string written = FileNameOf(result_.output);
  ResultLabel.caption = App().Text("Saved as {}", {written});
  CheckLabel.caption = result_.summary;
  Idle();
}

void TConvertDialog::ReportButtonClick() {
  if (!result_.report.empty()) App().Services().shell.OpenFile(result_.report);
}

void TConvertDialog::CloseButtonClick() {
  if (Converting()) {
    // During a conversion Close only asks the thread to stop; the window stays open until Finish
    // reports the outcome.
    job_->stop = true;
    return;
  }
  Hide();
}

}  // namespace quvex
