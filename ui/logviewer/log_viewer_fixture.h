#pragma once
// A log viewer model over a real settings store and default log in a fresh
// directory, with a window, dialogs and a printer that only record, and the
// window commands over a real dial request on the simulated platform
// (commands_fixture.h: `calls` records the dials and the windows asked
// for; no memory pad is offered): for the viewer's tests.
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/read_log_lines.h"
#include "core/settings_store.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/commands_fixture.h"
#include "tests/support/temp_dir_fixture.h"
#include "ui/logviewer/log_viewer_model.h"

namespace pivdor::testing {

class RecordingViewerWindow : public ViewerWindow {
 public:
  TwipRect geometry() const override { return place; }
  void moveTo(int left, int top) override {
    place.left = left;
    place.top = top;
  }
  bool isVisible() const override { return true; }
  void setTopMost(bool on) override { topMost = on; }
  void repaintNow() override {}
  void focus() override {}
  void resizeTo(int width, int height) override {
    place.width = width;
    place.height = height;
    if (model != nullptr) model->resized(width, height);
  }
  void minimize() override { ++minimized; }
  void toggleMaximized() override { maximized = !maximized; }
  void closeWindow() override { closed = true; }
  void focusList() override { focusedField = -1; }
  void focusEditField(std::size_t index) override { focusedField = static_cast<int>(index); }
  void selectOnly(std::size_t row) override {
    if (selection != nullptr) *selection = {row};
  }

  LogViewerModel* model = nullptr;
  TwipRect place;
  bool topMost = false;
  int minimized = 0;
  bool maximized = false;
  bool closed = false;
  int focusedField = -1;                          // -1: the list
  std::vector<std::size_t>* selection = nullptr;  // the rows the list shows selected
};

class RecordingDialogs : public ViewerDialogs {
 public:
  void startIn(const std::filesystem::path& folder) override { folders.push_back(folder); }
  std::optional<std::filesystem::path> openLog() override { return take(openAnswers); }
  std::optional<std::filesystem::path> saveLogAs() override { return take(saveAnswers); }
  std::optional<LogFont> chooseFont(const LogFont& preset) override {
    fontPresets.push_back(preset);
    return take(fontAnswers);
  }
  void printerSetup() override { ++setups; }
  PrintOutcome print(const PrintJob& job) override {
    jobs.push_back(job);
    return printOutcome;
  }

  std::deque<std::optional<std::filesystem::path>> openAnswers;
  std::deque<std::optional<std::filesystem::path>> saveAnswers;
  std::deque<std::optional<LogFont>> fontAnswers;
  std::vector<std::filesystem::path> folders;
  std::vector<LogFont> fontPresets;
  std::vector<PrintJob> jobs;
  // Returned for each print until a test sets another outcome, such as one with a PDF file name.
  PrintOutcome printOutcome{true, {}};
  int setups = 0;

 private:
  template <typename T>
  static std::optional<T> take(std::deque<std::optional<T>>& answers) {
    // An empty queue answers like a cancelled dialog, and so does a queued nullopt.
    if (answers.empty()) return std::nullopt;
    std::optional<T> next = std::move(answers.front());
    answers.pop_front();
    return next;
  }
};

class ViewerFixture {
 public:
  ViewerFixture() { commands.windows.absent = {ProgramWindow::MemoryPad}; }

  std::filesystem::path defaultLog() const { return dir / "pivdorpr.log"; }
  void writeLog(std::string_view bytes) const { WriteBytes(defaultLog(), bytes); }
  void store(std::string_view key, std::string_view value) {
    (void)settings.writeValue(kPivdorSection, key, value);
  }
  std::string stored(std::string_view key) const { return settings.readValue(kPivdorSection, key); }
  std::vector<std::string> fileLines(const std::filesystem::path& file) const {
    return ReadLogLines(file).lines.copies();
  }
  std::vector<std::string> listLines() const { return model().list().lines().copies(); }

  // The viewer created and opened, as the program does, over the
  // recording window.
  LogViewerModel& open() {
    create();
    window.model = &*model_;
    window.selection = &selected;
    model_->setWindow(&window);
    model_->setSelection([this](std::size_t row) {
      return std::find(selected.begin(), selected.end(), row) != selected.end();
    });
    model_->open();
    return *model_;
  }

  // The model alone, for a real window to attach to before it opens.
  LogViewerModel& create() {
    LogViewerServices services;
    services.now = [] { return LocalTime{1997, 3, 4, 14, 41, 7}; };
    services.boxes = &boxes;
    services.desktop = {19200, 14400};
    services.firstPlace = [this] { return firstPlace; };
    services.limits = limits;
    model_.emplace(settings, defaultLog(), commands.commands, std::move(services));
    model_->setDialogs(&dialogs);
    return *model_;
  }
  LogViewerModel& model() { return *model_; }
  const LogViewerModel& model() const { return *model_; }

  TempDir dir;
  SimMessageBoxes boxes;
  CommandsRig commands;
  SimHelp& help = commands.help;
  std::vector<std::string>& calls = commands.calls;
  SettingsStore settings{AppDirectory(dir.path()), boxes};
  RecordingViewerWindow window;
  RecordingDialogs dialogs;
  std::vector<std::size_t> selected;
  LogReadLimits limits;  // the list's, from the next create()
  // Below a timer bar docked at the top.
  TwipPoint firstPlace{0, 320};

 private:
  // Declared last and so destroyed first, while the settings and fakes it refers to still exist.
  std::optional<LogViewerModel> model_;
};

// Two logged entries and one written by hand without a recipient.
inline constexpr std::string_view kThreeEntries =
    "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         John Smith\r\n"
    "Mar 05 1997 We  09:00:00 AM  00:01:00  5550199         mary jones\r\n"
    "Mar 06 1997 Th  10:00:00 AM  00:00:30  5551234\r\n";

}  // namespace pivdor::testing
