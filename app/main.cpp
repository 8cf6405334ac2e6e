#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/detached_start.h"
#include "app/dialer.h"
#include "core/app_directory.h"
#include "core/command_line.h"
#include "core/settings_store.h"
#include "platform/controls/control_loader.h"
#include "platform/posix/display_platform.h"
#include "platform/posix/root_environment.h"
#include "platform/posix/termination_signals.h"
#include "platform/qt/application_icon.h"
#include "platform/qt/no_display_exit.h"
#include "platform/qt/qt_help.h"

namespace {

// The help window alone, until it is closed: no settings, no modem, no
// single-instance check, so a running dialer is left alone.
int ShowHelpFile(int argc, char** argv, const pivdor::AppDirectory& dir, const std::string& file) {
  pivdor::NoDisplayExit noDisplay("pivdorpr");
  QApplication app(argc, argv);
  noDisplay.release();
  QApplication::setApplicationName("pivdorpr");
  QApplication::setWindowIcon(pivdor::ApplicationIcon(dir.dataPath()));
  pivdor::QtHelp help(
      [&] { return file.empty() ? dir.dataFile("pivdorpr.hlp") : std::filesystem::path(file); });
  // The termination signals, blocked since the start, end it: there is
  // nothing to save.
  pivdor::TerminationSignals termination;
  std::unique_ptr<QSocketNotifier> notifier;
  if (termination.install()) {
    notifier = std::make_unique<QSocketNotifier>(termination.fd(), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [&termination] {
      termination.take();
      QApplication::quit();
    });
  }
  help.showTopic("contents");
  return app.exec();
}

enum class EarlyHandOver { NoCopyRuns, HandedOver, CopyEnded };

// A copy already runs: the request goes over before this start connects to
// the window system (a whole QApplication), which the dial would wait for.
EarlyHandOver HandOverEarly(int& argc, char** argv, const QString& serverPath,
                            const pivdor::HandOver& request) {
  if (!pivdor::SingleInstance::answers(serverPath)) return EarlyHandOver::NoCopyRuns;
  QCoreApplication app(argc, argv);
  pivdor::SingleInstance instance(serverPath);
  return instance.handOver(request, pivdor::kHandOverTimeout) == pivdor::HandOverResult::NotRunning
             ? EarlyHandOver::CopyEnded
             : EarlyHandOver::HandedOver;
}

}  // namespace

int main(int argc, char** argv) {
  // Until the handlers are in place a termination signal waits; the
  // program then ends in order.
  pivdor::TerminationSignals::blockUntilInstalled();
  pivdor::ClearCodeLoadingVariablesForRoot();
  std::vector<std::string> args(argv + 1, argv + argc);
  const pivdor::CommandLine commandLine = pivdor::ParseCommandLine(args);
  switch (commandLine.action) {
    case pivdor::CommandLine::Action::Help:
      std::fputs(pivdor::UsageText().c_str(), stdout);
      return 0;
    case pivdor::CommandLine::Action::Version:
      std::fputs(pivdor::VersionText().c_str(), stdout);
      return 0;
    case pivdor::CommandLine::Action::Error:
      std::fprintf(stderr, "pivdorpr: %s\n%s", commandLine.error.c_str(),
                   pivdor::UsageText().c_str());
      return 2;
    case pivdor::CommandLine::Action::Run:
    case pivdor::CommandLine::Action::ShowHelp:
      break;
  }
  pivdor::ChooseDisplayPlatform();

  pivdor::AppDirectory dir = pivdor::ResolveAppDirectory(
      pivdor::AppDirectoryInputsFromProcess(commandLine.programDir, PIVDOR_DATA_DIR),
      pivdor::IsWritableDirectory);
  if (commandLine.action == pivdor::CommandLine::Action::ShowHelp)
    return ShowHelpFile(argc, argv, dir, commandLine.helpFile);
  pivdor::CreateAppDirectory(dir);
  pivdor::SetAppDirectory(dir);

  const QString serverPath = pivdor::SingleInstance::ServerPathFor(dir.path());
  switch (HandOverEarly(argc, argv, serverPath, pivdor::HandOverOf(commandLine))) {
    case EarlyHandOver::HandedOver:
      return 0;
    case EarlyHandOver::CopyEnded:
      // This start is to be the running copy now, with a window system: a
      // process of its own, as the application object cannot change kind.
      execv("/proc/self/exe", argv);
      std::fprintf(stderr, "pivdorpr: the running copy ended; start again\n");
      return 1;
    case EarlyHandOver::NoCopyRuns:
      break;
  }
  if (pivdor::StartedByLink(args)) pivdor::DetachFromCaller();
  pivdor::NoDisplayExit noDisplay("pivdorpr");
  QApplication app(argc, argv);
  noDisplay.release();
  QApplication::setApplicationName("pivdorpr");
  QApplication::setQuitOnLastWindowClosed(false);  // the keypad window's close ends us
  // A copy that started meanwhile is handed the request too, before what
  // only the running copy uses is loaded (the control libraries, and once
  // the splash is seen the window icon): that copy waits for the number.
  auto instance = std::make_unique<pivdor::SingleInstance>(serverPath);
  if (pivdor::ClaimOrHandOver(*instance, pivdor::HandOverOf(commandLine)) ==
      pivdor::InstanceRole::Second) {
    pivdor::ReportToCaller(pivdor::DetachedOutcome::NumberTaken);
    return 0;
  }
  if (const auto notice = pivdor::ReadOnlyDirectoryNotice(dir.path()))
    std::fprintf(stderr, "pivdorpr: %s\n", notice->c_str());
  // The control libraries: from the Windows system directory the installer
  // recorded in the settings file, else the package's or the build tree's.
  // Checked now, so that one missing or damaged is named at the start;
  // each loads at its first use.
  pivdor::ControlLibraries controls;
  const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
  if (!controls.check(pivdor::ControlLibraryDirectory(
          pivdor::SettingsFilePath(dir),
          {programDir / "../lib/pivdorpr/controls", PIVDOR_CONTROLS_DIR}))) {
    std::fprintf(stderr, "pivdorpr: %s\n", controls.error().c_str());
    pivdor::ReportToCaller(pivdor::DetachedOutcome::Failed);
    // Nothing is running yet that a signal would have to end in order.
    sigset_t terminating;
    sigemptyset(&terminating);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&terminating, s);
    pthread_sigmask(SIG_UNBLOCK, &terminating, nullptr);
    QMessageBox::critical(nullptr, "Pivdor Pro", QString::fromStdString(controls.error()));
    return 1;
  }
  pivdor::Dialer dialer(dir, commandLine, controls, std::move(instance));
  dialer.start();
  pivdor::ReportToCaller(pivdor::DetachedOutcome::NumberTaken);
  // QCoreApplication::exit before exec() does not carry over into it.
  if (dialer.closing()) return 0;
  return app.exec();
}
