/*
 * Builds the keypad window's widgets and keeps them in step with KeypadModel. Clicks, menu
 * choices, keys, focus moves, activation, resizing and closing are passed to the model; its change
 * callback runs render(), which writes captions, icons, enabled states, height and focus back to
 * the widgets. The panel of the expanded keypad is made on first need by buildKeypadPanel(), so
 * its widget pointers stay null until then and code that must not build it goes through
 * builtControl().
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

#include "core/twips.h"
#include "ui/common/designed_client_qt.h"
#include "ui/common/focus_reason_qt.h"
#include "ui/common/icon_set_view.h"
#include "ui/common/pixel_rect_qt.h"
#include "ui/common/window_keys_qt.h"
#include "ui/common/window_placement_qt.h"
#include "ui/main/keypad_key_view.h"
#include "ui/main/keypad_layout.h"
#include "ui/main/quick_entry_view.h"
#include "ui/main/spoken_names.h"

namespace pivdor {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Screen readers hear of every change of a name: only real ones are made.
void SetSpokenName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

}  // namespace

// The order matters: render() dereferences the title panel, the buttons and the menu actions, so
// build() and buildMenus() must both have run before the model gets its callback. The last call
// shows the model's present state without waiting for a change. The model is held by reference and
// must outlive the window.
MainWindow::MainWindow(KeypadModel& model, ButtonPictures pictures, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      model_(model),
      pictures_(pictures ? std::move(pictures)
                         : ButtonPictures([](int e) { return IconSet::shared().picture(e); })),
      ownPlacement_(std::make_unique<WidgetPlacement>(*this)),
      placement_(ownPlacement_.get()),
      actions_(*this, [this](MenuItem item) {
        // Exit goes through close(), so it takes the same path as the caption's close button and
        // reaches the model in closeEvent().
        if (item == MenuItem::MExit) {
          close();
        } else {
          model_.choose(item);
        }
      }) {
  setObjectName(QStringLiteral("Main"));
  build();
  buildMenus();
  model_.setWindow(placement_);
  model_.onChanged([this] { render(); });
  render();
}

// The model outlives the window, so it must let go of both things that point into it: the callback
// holding `this`, and the placement, which may be ownPlacement_ and dies with the members.
MainWindow::~MainWindow() {
  model_.onChanged({});
  model_.setWindow(nullptr);
}

// Null goes back to the window's own placement. The pointer is not owned: the caller keeps the
// object alive until it is replaced or the window is gone.
void MainWindow::usePlacement(PlacedWindow* placement) {
  placement_ = placement != nullptr ? placement : ownPlacement_.get();
  model_.setWindow(placement_);
}

// The map entry tells eventFilter() which control a widget stands for; without the filter the
// widget's focus events would never reach it.
void MainWindow::watchFocus(QWidget* widget, KeypadControl control) {
  focusable_[widget] = control;
  widget->installEventFilter(this);
}

void MainWindow::build() {
  // Only the width is given here; render() sets the height. A twip is 1/1440 inch, so at 96 dpi 15
  // twips make one pixel and 1500 twips come to 100 pixels.
  client_ = AddFixedDesignedClient(*this, TwipsToPixels(kMainClientWidth, logicalDpiY()));

  // The caption names the call mode, but a window manager may show no
  // caption at all on a window this narrow: the panel repeats it.
  titlePanel_ = new QLabel(Text(kProductTitleCaption), client_);
  titlePanel_->setObjectName(QStringLiteral("Panel3D3"));
  titlePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  titlePanel_->setAlignment(Qt::AlignCenter);
  titlePanel_->setGeometry(PixelRect(kTitlePanelRect, logicalDpiY()));

  auto button = [this](const char* name, const TwipRect& place, KeypadControl control) {
    auto* b = new QPushButton(client_);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(PixelRect(place, logicalDpiY()));
    b->setAutoDefault(false);
    watchFocus(b, control);
    return b;
  };
  dialButton_ = button("DialButton", kDialButtonRect, KeypadControl::DialButton);
  dialButton_->setAccessibleName(QStringLiteral("Dial"));
  dialButton_->setIcon(QIcon(DialButtonPicture()));
  dialButton_->setIconSize(QSize(20, 15));
  helpButton_ = button("HelpButton", kHelpButtonRect, KeypadControl::HelpButton);
  callModeBut_ = button("CallModeBut", kCallModeButRect, KeypadControl::CallModeBut);
  // clicked() covers the mouse, the keyboard and click() alike, so the model sees one kind of
  // press whatever its source.
  connect(dialButton_, &QPushButton::clicked, this, [this] { model_.pressDialButton(); });
  connect(helpButton_, &QPushButton::clicked, this, [this] { model_.pressHelpButton(); });
  connect(callModeBut_, &QPushButton::clicked, this, [this] { model_.pressCallModeBut(); });

  // The number holder lies below the visible area and is never shown.
  dialNum_ = new QLabel(client_);
  dialNum_->setObjectName(QStringLiteral("DialNum"));
  dialNum_->setGeometry(PixelRect(kDialNumRect, logicalDpiY()));
  dialNum_->setAccessibleName(QStringLiteral("Number to dial"));
  // A child made before its window is shown would appear along with it, hence the explicit hide().
  // render() still keeps the text current.
  dialNum_->hide();

  // Puts the panel beneath its siblings, so that a button sharing its pixels is drawn over it and
  // gets the clicks.
  titlePanel_->lower();
}

// Called by render(), control(), keypadPanel() and key(); the first call builds everything and
// later ones return at once. All ten keys and the four other controls are set when it returns, so
// a non-null keypadPanel_ means that they are too.
void MainWindow::buildKeypadPanel() {
  if (keypadPanel_ != nullptr) return;
  keypadPanel_ = new QFrame(client_);
  keypadPanel_->setObjectName(QStringLiteral("Panel3D2"));
  keypadPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  keypadPanel_->setGeometry(PixelRect(kKeypadPanelRect, logicalDpiY()));
  keypadPanel_->setAccessibleName(QStringLiteral("Keypad"));

  auto* entryFrame = new QFrame(keypadPanel_);
  entryFrame->setObjectName(QStringLiteral("Panel3D5"));
  entryFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  entryFrame->setGeometry(PixelRect(kEntryFrameRect, logicalDpiY()));
  entry_ = new QuickEntryView(model_, entryFrame);
  // This place is relative to the sunken frame, not to the keypad panel.
  entry_->setGeometry(PixelRect(kEntryRect, logicalDpiY()));
  entry_->setAccessibleName(QStringLiteral("Number"));
  watchFocus(entry_, KeypadControl::QuickEntry);

  QFont keyFont = font();
  // At 96 dpi 6.75 points are 9 pixels (6.75 x 96 / 72).
  keyFont.setPointSizeF(6.75);
  for (int digit = 0; digit < 10; ++digit) {
    // The digit is the index both here and in keys_, so the table must hold digit 0 first and then
    // 1 to 9 in order.
    const KeypadKey& k = kKeypadKeys[static_cast<std::size_t>(digit)];
    auto* key = new KeypadKeyView(digit, Text(k.caption), keypadPanel_);
    key->setFont(keyFont);
    key->setGeometry(PixelRect(TwipRect{k.left, k.top, kKeyWidth, kKeyHeight}, logicalDpiY()));
    // Press and release are reported apart. The pressed look is not set here: it comes back from
    // the model through render().
    key->onMouseDown([this](int d) { model_.keyDown(d); });
    key->onMouseUp([this](int d) { model_.keyUp(d); });
    keys_[static_cast<std::size_t>(digit)] = key;
  }

  // Unlike the buttons in build(), these carry a text caption and lie in the panel. An ampersand
  // in the caption makes an Alt shortcut, which eventFilter() handles.
  auto panelButton = [this](const char* name, std::string_view caption, const TwipRect& place,
                            KeypadControl control) {
    auto* b = new QPushButton(Text(caption), keypadPanel_);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(PixelRect(place, logicalDpiY()));
    b->setAutoDefault(false);
    watchFocus(b, control);
    return b;
  };
  operBut_ = panelButton("OperBut", kOperatorCaption, kOperButRect, KeypadControl::OperBut);
  backButton_ = panelButton("BackButton", kBackCaption, kBackButtonRect, KeypadControl::BackButton);
  clrKey_ = panelButton("ClrKey", kClearCaption, kClrKeyRect, KeypadControl::ClrKey);
  connect(operBut_, &QPushButton::clicked, this, [this] { model_.pressOperBut(); });
  connect(backButton_, &QPushButton::clicked, this, [this] { model_.pressBackButton(); });
  connect(clrKey_, &QPushButton::clicked, this, [this] { model_.pressClrKey(); });

  keypadPanel_->setVisible(false);  // render() shows it with the expanded keypad
}

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("MFile"));
  actions_.add(*file, MenuItem::MPad, "&Memory Pad", Qt::Key_F2);
  actions_.add(*file, MenuItem::MLog, "&Log", Qt::Key_F3);
  actions_.add(*file, MenuItem::MDial, "&Pivdor !", Qt::Key_F4);
  // The check mark follows the model: render() sets it from expanded().
  actions_.add(*file, MenuItem::MKpad, "&KeyPad", Qt::Key_F5)->setCheckable(true);
  actions_.add(*file, MenuItem::MSetp, "Set &Up", Qt::Key_F6);
  actions_.add(*file, MenuItem::RDSNUM, "&Redial Stored", Qt::Key_F8);
  actions_.add(*file, MenuItem::MPSve, "&Save Position");
  actions_.add(*file, MenuItem::MExit, "E&xit");

  helpMenu_ = menuBar()->addMenu(QStringLiteral("&Help"));
  helpMenu_->setObjectName(QStringLiteral("MHelp"));
  // F1 shows beside the item; the window-level F1 below acts on it.
  actions_.add(*helpMenu_, MenuItem::Helpt, kHelpCaptionMain, Qt::Key_F1)
      ->setShortcutContext(Qt::WidgetShortcut);
  actions_.add(*helpMenu_, MenuItem::About, "&About...");
  // aboutToShow() comes before the menu is drawn, so a caption changed by this call is in place
  // when the user sees it.
  connect(helpMenu_, &QMenu::aboutToShow, this, [this] { model_.openHelpMenu(); });

  // F7 and F9 have no menu item. All three keys reach the model as its own key codes, not as Qt's.
  AddWindowKeys<int>(*this, {{Qt::Key_F1, kKeyF1}, {Qt::Key_F7, kKeyF7}, {Qt::Key_F9, kKeyF9}},
                     [this](int key) { model_.windowKey(key); });
}

// Builds the panel first when the control lies in it, so a caller gets null only for None. The
// const_cast lets a const accessor build on demand.
QWidget* MainWindow::control(KeypadControl control) const {
  switch (control) {
    case KeypadControl::QuickEntry:
    case KeypadControl::OperBut:
    case KeypadControl::BackButton:
    case KeypadControl::ClrKey:
      const_cast<MainWindow*>(this)->buildKeypadPanel();
      break;
    default:
      break;
  }
  return builtControl(control);
}

// Null for None, and for the four panel controls until the panel is built. render() uses this one
// so that looking up the focused control builds nothing.
QWidget* MainWindow::builtControl(KeypadControl control) const {
  switch (control) {
    case KeypadControl::DialButton:
      return dialButton_;
    case KeypadControl::HelpButton:
      return helpButton_;
    case KeypadControl::CallModeBut:
      return callModeBut_;
    case KeypadControl::QuickEntry:
      return entry_;
    case KeypadControl::OperBut:
      return operBut_;
    case KeypadControl::BackButton:
      return backButton_;
    case KeypadControl::ClrKey:
      return clrKey_;
    case KeypadControl::None:
      break;
  }
  return nullptr;
}

QWidget* MainWindow::keypadPanel() const {
  const_cast<MainWindow*>(this)->buildKeypadPanel();
  return keypadPanel_;
}

KeypadKeyView* MainWindow::key(int digit) const {
  const_cast<MainWindow*>(this)->buildKeypadPanel();
  // at() throws for a digit outside 0 to 9; a negative one turns into a huge index and throws too.
  return keys_.at(static_cast<std::size_t>(digit));
}

// The whole pass runs inside the guard because the setters can lead back here: a new height causes
// resizeEvent(), which calls the model, whose change callback is render().
void MainWindow::render() {
  renderGuard_.run([this] {
    const QString caption = QString::fromStdString(model_.caption());
    setWindowTitle(caption);
    titlePanel_->setText(caption);
    callModeBut_->setToolTip(QStringLiteral("Call mode: %1 (F9: next mode)").arg(caption));
    helpButton_->setIcon(QIcon(pictures_(model_.helpButtonIcon())));
    helpButton_->setIconSize(QSize(20, 13));
    SetSpokenName(*helpButton_, Text(CaptureButtonName(model_.helpButtonIcon())));
    callModeBut_->setIcon(QIcon(pictures_(model_.callModeIcon())));
    callModeBut_->setIconSize(QSize(18, 13));
    // The spoken name follows the picture, not the caption, and the two can differ: after Local
    // and then a keypad key the caption is "KeyPad" while the icon is still 4.
    SetSpokenName(*callModeBut_, Text(CallModeButtonName(model_.callModeIcon())));
    dialButton_->setEnabled(model_.dialEnabled());
    // A disabled action ignores its shortcut as well, so F4 is dead while dialling is off.
    for (const auto& [item, a] : actions_) a->setEnabled(model_.menuEnabled(item));
    // setChecked() does not emit triggered(), so showing the state is not taken for a choice of
    // the item.
    actions_.at(MenuItem::MKpad)->setChecked(model_.expanded());
    actions_.at(MenuItem::Helpt)->setText(QString::fromStdString(model_.helpCaption()));

    // The model's height includes the designed frame, which is taken off first. At 96 dpi a
    // remainder of 375 twips gives 25 pixels; the menu bar comes on top of that.
    const int clientHeight =
        TwipsToPixels(model_.windowHeight() - kDesignedFrameHeight, logicalDpiY());
    // Compared with the fixed size, not the current one: a new widget's
    // default height can equal the wanted one (30 px on a tall screen), and
    // then the window would never be given its size.
    if (client_->minimumHeight() != clientHeight || client_->maximumHeight() != clientHeight) {
      client_->setFixedHeight(clientHeight);
      layout()->activate();  // the window takes its new fixed size now
    }
    // Comes before the null test, so the first expanded pass already shows and fills the panel.
    // Once built, the panel is also updated while collapsed, which is what hides it.
    if (model_.expanded()) buildKeypadPanel();
    if (keypadPanel_ != nullptr) {
      keypadPanel_->setVisible(model_.expanded());
      for (KeypadKeyView* key : keys_) key->setPressed(model_.keyPressed(key->digit()));
      entry_->render();
    }
    dialNum_->setText(QString::fromStdString(model_.dialNum()));

    // Done last, since a widget can take the focus only once it is shown and enabled. Before the
    // window is shown no target is visible, and the focus is left alone.
    QWidget* focusTarget = builtControl(model_.focused());
    if (focusTarget != nullptr && focusTarget->isVisible() && focusWidget() != focusTarget) {
      focusTarget->setFocus(Qt::OtherFocusReason);
    }
  });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // An Alt letter presses its button at once, as a click does. The toolkit
  // presses it a tenth of a second later, so Alt+L then a quick Enter dialled
  // the number just cleared, and digits typed meanwhile were cleared with it.
  if (event->type() == QEvent::Shortcut &&
      (watched == operBut_ || watched == backButton_ || watched == clrKey_)) {
    auto* button = static_cast<QPushButton*>(watched);
    // The focus moves before the click: moved afterwards, it would undo any focus that render()
    // set in answer to the press.
    button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    // Stops the event here; passed on, the button would handle the shortcut too and be pressed
    // twice.
    return true;
  }
  if (event->type() == QEvent::FocusIn) {
    const auto it = focusable_.find(watched);
    // Focus also moves for reasons other than the user's, so the reason is tested before the model
    // is told.
    if (it != focusable_.end() && FocusMovedByUser(static_cast<QFocusEvent*>(event)->reason())) {
      model_.focus(it->second);
    }
  }
  // The widget still gets its focus event: the filter only listens.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // ActivationChange arrives on losing activation as well as on gaining it; only the gain is
  // reported.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) model_.activated();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Also reached when render() itself changes the height.
  model_.resized();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Never cancelled: the question only offers to log the call first.
  model_.close(CloseReason::User);
  event->accept();
}

void MainWindow::closeOrderly() {
  // close() then sends a closeEvent, which calls the model again with CloseReason::User. The
  // Signal call must therefore come first, and the model has to take the second one without asking
  // or ending twice.
  model_.close(CloseReason::Signal);
  close();
}

}  // namespace pivdor
