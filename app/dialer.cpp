#include "app/dialer.h"

#include <QApplication>
#include <QPalette>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "app/library_common_dialog.h"
#include "core/atomic_file.h"
#include "core/call_context.h"
#include "core/call_machine.h"
#include "core/hand_over.h"
#include "core/icon_pictures.h"
#include "core/light_grey.h"
#include "core/settings_store.h"
#include "core/show_message.h"
#include "core/text_codec.h"
#include "core/window_commands.h"
#include "core/window_routines.h"
#include "log/default_log.h"
#include "log/log_call_from_bar.h"
#include "mempad/mem_pad_model.h"
#include "mempad/mem_pad_window.h"
#include "mempad/page_file.h"
#include "platform/controls/library_serial_port.h"
#include "platform/posix/core_dump_guard.h"
#include "platform/posix/system_facts_reader.h"
#include "platform/posix/termination_signals.h"
#include "platform/qt/application_icon.h"
#include "platform/qt/first_paint.h"
#include "platform/qt/last_active_window.h"
#include "platform/qt/port_paths.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_placed_window.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/qt_single_instance.h"
#include "platform/x11/capture_factory.h"
#include "platform/x11/motif_hints.h"
#include "platform/x11/owned_dialog.h"
#include "platform/x11/screen_strip.h"
#include "ui/common/icon_set_view.h"
#include "ui/common/modal_above_qt.h"
#include "ui/logviewer/log_viewer_model.h"
#include "ui/logviewer/log_viewer_window.h"
#include "ui/logviewer/viewer_dialogs_qt.h"
#include "ui/main/keypad_model.h"
#include "ui/main/main_window.h"
#include "ui/setup/settings_store_link.h"
#include "ui/setup/setup_panel_model.h"
#include "ui/setup/setup_window.h"
#include "ui/startup/about_box_window.h"
#include "ui/startup/loader_window.h"
#include "ui/startup/startup_sequence.h"
#include "ui/timerbar/timer_bar_window.h"

namespace pivdor {
namespace {

std::tm LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

QPixmap SharedIcon(int index) { return IconSet::shared().picture(index); }

// The settings panel and the about box are made topmost alike.
void MakeTopMost(QWidget* window) {
  QtPlacedWindow placed(window);
  SetTopMost(placed);
}

}  // namespace

struct Dialer::Parts {
  AppDirectory dir;
  // Found once: a log named in other capitals ("PIVDORPR.LOG") is looked up
  // only while it exists, and the calls and the viewer must go on naming the
  // same file after Clear Log or Save As has taken it away.
  std::filesystem::path defaultLog = DefaultLogPath(dir.path());
  CommandLine commandLine;
  ControlLibraries& controls;

  std::unique_ptr<SingleInstance> instanceOwner;
  SingleInstance& instance = *instanceOwner;

  QtEventLoop loop;
  QtMessageBoxes boxes;
  LastActiveWindow lastActive;
  QtClipboard clipboard;
  QtScreen screen;
  QtHelp help{[this] { return dir.dataFile("pivdorpr.hlp"); }};
  SettingsStore store{dir, boxes};
  PortPathLookup portPaths =
      MakePortPathLookup([this](const std::string& key) { return store.readValue("Ports", key); });
  LibrarySerialPort port{controls, portPaths,
                         [this](const std::string& message) { libraryFailed(message); }};
  LateDesktopServices desktop;
  PosixSystemFactsReader systemFacts{SystemFactSources{
      "/proc/meminfo", [this] {
        return DisplayModeOfPlatform(QGuiApplication::platformName().toStdString(),
                                     qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                         ? WaylandSession::No
                                         : WaylandSession::Yes,
                                     desktop.route());
      }}};

  // What the call's operations and the window commands ask of the windows,
  // routed to the windows that exist.
  struct Windows : CallWindows {
    explicit Windows(Parts& p) : parts(p) {}
    void timerBarChanged() override {
      if (parts.bar) {
        parts.bar->refresh();
      } else if (parts.ctx.bar.Visible) {
        parts.buildTimerBar();  // renders the context as it stands
      }
    }
    void activateTimerBar() override {
      if (parts.bar) parts.bar->placed().focus();
    }
    void makeTimerBarTopMost() override {
      if (parts.bar) parts.bar->makeTopMost();
    }
    void focusMainWindow() override { RestoreAndActivate(*parts.mainWindow); }
    void focusMemoryPad() override {
      if (parts.pad && parts.pad->isOpen()) RestoreAndActivate(*parts.padWindow);
    }
    void reloadLogViewer() override {
      // Only a viewer that exists takes the new line. One never opened is
      // not built for it: it reads the whole log, the new line with it, when
      // it is first shown.
      if (parts.logViewer) parts.logViewer->callLogged();
    }
    void returnToPreviousApp() override { parts.desktop.keystrokes().sendWaiting("%{tab}"); }
    void show(ProgramWindow window) override { parts.show(window); }
    void nextCallMode() override { parts.keypad->nextCallMode(); }
    void moveMainWindow(int left, int top) override {
      parts.mainWindow->placement().moveTo(left, top);
    }

    Parts& parts;
  };

  CallContext ctx;
  Windows windows{*this};
  BarCallLog callLog{ctx, windows, LocalTimeNow, defaultLog};
  CallMachine call{ctx, store, CallServices{loop, port, boxes}, callLog, windows};
  DialRequests& dials = call.dials;
  CallHandling& calls = call.calls;
  WindowCommands commands{dials, windows, help};

  SettingsStoreLink link{store};
  SetupPanelModel panel{
      link, commands,
      SetupServices{[this](const std::string& text, int style, const std::string& title) {
        std::string message = text;
        return ShowMessage(boxes, message, style, title);
      }}};

  std::unique_ptr<KeypadModel> keypad;
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<SetupWindow> setup;
  std::unique_ptr<TimerBarWindow> bar;
  std::unique_ptr<MemPadModel> pad;
  std::unique_ptr<MemPadWindow> padWindow;
  std::unique_ptr<LoaderWindow> splash;
  std::unique_ptr<QtPlacedWindow> splashPlace;
  LibraryCommonDialog commonDialog{controls,
                                   [this](const std::string& message) { libraryFailed(message); }};
  ViewerDialogsQt logDialogs{commonDialog, dir.path()};
  std::unique_ptr<LogViewerModel> logViewer;
  std::unique_ptr<LogViewerWindow> logWindow;

  TerminationSignals termination;
  std::unique_ptr<QSocketNotifier> signalNotifier;
  bool settingsLoaded = false;
  // The start-up has shown the keypad window; until then hand-overs wait.
  bool running = false;
  std::vector<HandOver> handOversBeforeStart;
  // A dial shortcut waits for its keys to be let go; pressing it again
  // meanwhile is not a second request.
  bool selectionWaiting = false;
  // What a start by the dial shortcut captured, to dial once started.
  std::optional<std::string> selectionAtStart;

  Parts(const AppDirectory& d, const CommandLine& c, ControlLibraries& k,
        std::unique_ptr<SingleInstance> i)
      : dir(d), commandLine(c), controls(k), instanceOwner(std::move(i)) {}

  ~Parts() {
    // The windows go before the call they show, the call before the loop.
    logWindow.reset();
    logViewer.reset();
    splashPlace.reset();
    splash.reset();
    padWindow.reset();
    pad.reset();
    bar.reset();
    setup.reset();
    mainWindow.reset();
    keypad.reset();
  }

  void build();
  void buildKeypad();
  void useEdgeColours();
  void buildTimerBar();
  bool buildLogViewer();
  void showLogViewer();
  void dropLogViewer();
  void showSettings();
  void showMemoryPad();
  void showAbout();
  void show(ProgramWindow window);
  void dialFromOutside(const std::string& number);
  TwipPoint firstPlace() const {
    return FirstPlace(screen.workArea(), screen.primary(), store.settings().TimerPosition);
  }
  void numberNotValid();
  void libraryFailed(const std::string& message);
  void onHandOver(const HandOver& request);
  void dialSelection();
  void captureBeforeStart(const std::function<void()>& then);
  void started();
  void terminate();
};

void Dialer::Parts::build() {
  // Saves killed part-way left their temporary copies (with the scrambled
  // card, a memory-pad page's numbers, a whole call log).
  RemoveLeftoverTemporariesIn(dir.path());
  GuardCardFromCoreDumps(store);
  link.attach(panel);

  boxes.setParentProvider([this]() -> QWidget* {
    if (QWidget* last = lastActive.window()) return last;
    return mainWindow.get();
  });
  boxes.setBoxPreparer([](QWidget& box, QWidget* owner) { KeepAsOwnedDialog(box, owner); });
  KeepModalWindowsAbove(*qApp);

  if (termination.install()) {
    signalNotifier = std::make_unique<QSocketNotifier>(termination.fd(), QSocketNotifier::Read);
    QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [this] {
      termination.take();
      terminate();
    });
  }
  instance.setGate([this](std::function<void()> task) { boxes.whenNoBoxOpen(std::move(task)); });
  instance.onRequest([this](const HandOver& request) { onHandOver(request); });
}

// The windows' raised and sunken edges (their panels' and keys' bevels draw
// with the palette's Light and Dark) in the 3-D controls' colours for the
// light grey face.
void Dialer::Parts::useEdgeColours() {
  const ControlLibraryInfo* threeD = controls.use(ControlKind::ThreeD);
  if (threeD == nullptr || threeD->edgeColours == nullptr) {
    libraryFailed(controls.error());
    return;
  }
  std::uint32_t light = 0;
  std::uint32_t shadow = 0;
  threeD->edgeColours(kLightGrey, false, &light, &shadow);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Light, QColor(light));
  palette.setColor(QPalette::Dark, QColor(shadow));
  QApplication::setPalette(palette);
}

// Once the splash has been seen: the keypad window, its edges and its fonts
// are nothing the splash needs.
void Dialer::Parts::buildKeypad() {
  useEdgeColours();
  KeypadServices services;
  services.askBeforeExit = [this] { calls.askBeforeExit(); };
  services.timerBarChanged = [this] { windows.timerBarChanged(); };
  services.capture = &desktop.capture();
  services.clipboard = &clipboard;
  services.showAbout = [this] { showAbout(); };
  services.endProgram = [this] {
    // The pad saves its page on its own closing only: an end of the program
    // with the pad open would lose what was stored since.
    // On a signal no box can be answered any more: a failed save goes to
    // standard error.
    if (pad) pad->programEnds(loop.shuttingDown() ? TellBy::StandardError : TellBy::MessageBox);
    loop.beginShutdown();
    QCoreApplication::exit(0);
  };
  keypad =
      std::make_unique<KeypadModel>(ctx, store, commands, std::move(services), screen.primary());
  mainWindow = std::make_unique<MainWindow>(*keypad, SharedIcon);
  keypad->setWindow(&mainWindow->placement());
  keypad->setDialEnabled(panel.dialEnabled());
  panel.onDialEnabledChanged([this](bool on) { keypad->setDialEnabled(on); });
  store.setWindows(windows);
}

// Built when the bar is first to be seen: until a call, nothing shows it.
void Dialer::Parts::buildTimerBar() {
  TimerBarHooks hooks;
  hooks.docked = [](QWidget& w) { ReserveScreenStrip(w); };
  hooks.reserveStrip = hooks.docked;
  hooks.releaseStrip = [](QWidget& w) { ReleaseScreenStrip(w); };
  bar = std::make_unique<TimerBarWindow>(ctx, store, calls, dials, commands,
                                         TimerBarModel::Services{desktop.capture(), LocalTimeNow},
                                         screen.primary(), SharedIcon, hooks);
}

// Built when first shown; closing destroys it.
bool Dialer::Parts::buildLogViewer() {
  if (logViewer) return false;
  LogViewerServices services;
  services.now = [] { return LocalTimeFromTm(LocalTimeNow()); };
  services.boxes = &boxes;
  services.desktop = screen.desktop();
  services.firstPlace = [this] { return firstPlace(); };
  logViewer = std::make_unique<LogViewerModel>(store, defaultLog, commands, std::move(services));
  logWindow = std::make_unique<LogViewerWindow>(*logViewer);
  logDialogs.setParent(logWindow.get());
  logViewer->setDialogs(&logDialogs);
  logWindow->onClosed([this] { dropLogViewer(); });
  logViewer->open();
  return true;
}

// Not from inside the window's own close handling, nor while a dialog or
// message box runs its loop: the viewer's code that opened it is still on
// the stack and goes on when it closes.
void Dialer::Parts::dropLogViewer() {
  const int delay = QApplication::activeModalWidget() != nullptr ? 200 : 0;
  QTimer::singleShot(delay, mainWindow.get(), [this] {
    if (!logWindow || logWindow->isVisible()) return;  // shown again meanwhile
    if (QApplication::activeModalWidget() != nullptr) {
      dropLogViewer();
      return;
    }
    logWindow.reset();
    logViewer.reset();
  });
}

void Dialer::Parts::showLogViewer() {
  buildLogViewer();
  RestoreAndActivate(*logWindow);
}

void Dialer::Parts::showSettings() {
  // Built on first use: most sessions never open the panel, and its window
  // renders from the model, which LoadSettings has filled.
  if (!setup) {
    SetupWindowHooks hooks;
    hooks.makeTopMost = MakeTopMost;
    hooks.portDevice = portPaths;
    setup = std::make_unique<SetupWindow>(panel, hooks);
    KeepAsOwnedDialog(*setup, mainWindow.get());
  }
  QtPlacedWindow placed(setup.get());
  CenterForm(placed, screen.primary());
  setup->showModal();
}

// Built on first use, and kept: closing the pad hides it, opening it again
// starts it afresh on page 1.
void Dialer::Parts::showMemoryPad() {
  if (!pad) {
    MemPadServices services;
    services.minimize = [this] { padWindow->showMinimized(); };
    services.boxes = &boxes;
    services.firstPlace = [this] { return firstPlace(); };
    pad = std::make_unique<MemPadModel>(dir, commands, std::move(services), screen.primary(),
                                        screen.desktop());
    padWindow = std::make_unique<MemPadWindow>(*pad);
  }
  if (!pad->isOpen()) pad->open();
  RestoreAndActivate(*padWindow);
}

void Dialer::Parts::show(ProgramWindow window) {
  switch (window) {
    case ProgramWindow::Keypad:
      RestoreAndActivate(*mainWindow);
      break;
    case ProgramWindow::MemoryPad:
      showMemoryPad();
      break;
    case ProgramWindow::LogViewer:
      showLogViewer();
      break;
    case ProgramWindow::TimerBar:
      if (bar) BringTimerBarToFront(&bar->placed());
      break;
    case ProgramWindow::Settings:
      showSettings();
      break;
  }
}

void Dialer::Parts::showAbout() {
  AboutBoxHooks hooks;
  hooks.place = [this](QWidget* w) {
    QtPlacedWindow placed(w);
    CenterForm(placed, screen.primary());
  };
  hooks.makeTopMost = MakeTopMost;
  hooks.trimSystemMenu = [](QWidget* w) { WriteMotifHints(*w, MoveAndCloseOnly()); };
  RunAboutBox(dir.dataFile("pivdor.lgo"), systemFacts, hooks, mainWindow.get());
}

void Dialer::Parts::dialFromOutside(const std::string& number) {
  dials.DialNumber(DialRequest{number, NumberSource::Capture});
}

void Dialer::Parts::numberNotValid() {
  ShowMessage(boxes, "Number Not Valid", kStyleInfoOk, kErrorTitle);
}

// A library that passed the start's check and still did not load (a library
// it needs is not installed, say): named as at the start, and the program
// goes on without what it makes.
void Dialer::Parts::libraryFailed(const std::string& message) {
  std::fprintf(stderr, "pivdorpr: %s\n", message.c_str());
  std::string text = message;
  ShowMessage(boxes, text, kStyleStopOk, "Pivdor Pro");
}

void Dialer::Parts::onHandOver(const HandOver& request) {
  if (!running) {
    handOversBeforeStart.push_back(request);
    return;
  }
  if (request.kind == HandOver::Kind::DialSelection) {
    // After the acknowledgement, and with nothing of ours raised: the text
    // is the window's the user is in.
    QTimer::singleShot(0, mainWindow.get(), [this] { dialSelection(); });
    return;
  }
  if (request.kind == HandOver::Kind::Dial) {
    // After the acknowledgement: the dial may first ask about the last call,
    // and the second copy is not to wait for that answer. The port is opened
    // and the initialisation sent before the keypad window is brought
    // forward, so no window work comes before the modem's first byte (a box
    // the dial shows stays on top of everything).
    QTimer::singleShot(0, mainWindow.get(), [this, number = request.number] {
      dialFromOutside(number);
      RestoreAndActivate(*mainWindow);
    });
    return;
  }
  RestoreAndActivate(*mainWindow);
  if (request.kind == HandOver::Kind::NumberNotValid) {
    QTimer::singleShot(0, mainWindow.get(), [this] { numberNotValid(); });
    return;
  }
}

// The keypad's own capture, once the shortcut's keys are let go; with keys
// still held, nothing is captured, and nothing is "Number Not Valid".
void Dialer::Parts::dialSelection() {
  if (selectionWaiting) return;
  selectionWaiting = true;
  desktop.capture().whenModifiersReleased([this](bool released) {
    selectionWaiting = false;
    if (loop.shuttingDown() || !keypad) return;
    if (released) {
      keypad->dialSelection();
    } else {
      dials.DialNumber(DialRequest{"", NumberSource::Capture});
    }
  });
}

void Dialer::Parts::terminate() {
  // Every wait ends now and nothing more goes to the modem; the settings are
  // still saved, but nothing is asked. Before they were loaded, saving would
  // replace the file with the defaults.
  loop.beginShutdown();
  if (!settingsLoaded) {
    QCoreApplication::exit(0);
    return;
  }
  mainWindow->closeOrderly();
  QCoreApplication::exit(0);
}

HandOver HandOverOf(const CommandLine& commandLine) {
  if (commandLine.dialSelection) return {HandOver::Kind::DialSelection, ""};
  if (commandLine.numberNotValid) return {HandOver::Kind::NumberNotValid, ""};
  if (commandLine.number) return {HandOver::Kind::Dial, Windows1252FromUtf8(*commandLine.number)};
  return {};
}

Dialer::Dialer(const AppDirectory& dir, const CommandLine& commandLine, ControlLibraries& controls,
               std::unique_ptr<SingleInstance> instance)
    : parts_(std::make_unique<Parts>(dir, commandLine, controls, std::move(instance))) {
  parts_->build();
}

Dialer::~Dialer() = default;

bool Dialer::closing() const { return parts_->loop.shuttingDown(); }

// Started by the dial shortcut: the capture comes first, before any window
// of ours (the splash included) could become the window the user is in. The
// capture picture is the one the settings file gives the keypad at start.
void Dialer::Parts::captureBeforeStart(const std::function<void()>& then) {
  desktop.connect();  // the window active now is the previous one from here on
  desktop.capture().whenModifiersReleased([this, then](bool released) {
    if (loop.shuttingDown()) return;
    selectionAtStart.emplace();
    if (released) {
      CaptureContext context;
      context.captureIndicator =
          store.settingsInFile().HilightMode ? kIconSelectLine : kIconCopySelection;
      selectionAtStart = CaptureNumber(context, desktop.capture(), clipboard).value_or("");
    }
    then();
  });
}

void Dialer::start() {
  Parts& p = *parts_;
  if (p.commandLine.dialSelection && !p.selectionAtStart) {
    p.captureBeforeStart([this] { start(); });
    return;
  }
  p.splash = std::make_unique<LoaderWindow>(p.dir.dataFile("pivdor.lgo"));
  p.splashPlace = std::make_unique<QtPlacedWindow>(p.splash.get());

  StartupParts startup;
  startup.splash = p.splashPlace.get();
  startup.buildKeypad = [&p]() -> PlacedWindow* {
    p.buildKeypad();
    return &p.mainWindow->placement();
  };
  startup.screen = &p.screen;
  startup.clipboard = &p.clipboard;
  startup.settings = &p.store.settings();
  startup.showSplash = [&p] { p.splash->show(); };
  // The settings load only once the splash is on the screen: under a window
  // manager it maps a round trip after show(), and a load finished before
  // then would leave it never seen.
  startup.whenSplashSeen = [&p](std::function<void()> then) {
    WhenFirstPainted(*p.splash, std::chrono::milliseconds(1000), std::move(then));
  };
  startup.loadSettings = [&p] {
    p.store.LoadSettings();
    p.settingsLoaded = true;
  };
  startup.closeSplash = [&p] { p.splash->close(); };
  startup.setKeypadIcons = [&p](int, int) { p.keypad->reset(); };
  startup.showKeypad = [&p] { p.mainWindow->show(); };
  startup.started = [&p] { p.started(); };
  RunStartup(startup);
}

void Dialer::Parts::started() {
  splashPlace.reset();
  splash.reset();
  running = true;
  // Once the keypad is on the screen: the windows' icon (every size decoded,
  // which mapping the keypad does not wait for; the window manager takes it
  // when it is set) and the second connection to the X server.
  WhenFirstPainted(*mainWindow, std::chrono::milliseconds(1000), [this] {
    QApplication::setWindowIcon(ApplicationIcon(dir.dataPath()));
    desktop.connect();
  });
  if (commandLine.numberNotValid) {
    numberNotValid();
  } else if (commandLine.number) {
    dialFromOutside(Windows1252FromUtf8(*commandLine.number));
  } else if (selectionAtStart) {
    dialFromOutside(*selectionAtStart);
    selectionAtStart.reset();
  }
  // Hand-overs that came while the splash showed, now that the settings are
  // loaded and the keypad window is up.
  std::vector<HandOver> waiting = std::move(handOversBeforeStart);
  for (const HandOver& request : waiting) onHandOver(request);
  if (qEnvironmentVariableIsSet("PIVDOR_EXIT_WHEN_SHOWN")) {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  }
}

}  // namespace pivdor
