#include "ui/timerbar/timer_bar_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "core/light_grey.h"
#include "core/twips.h"
#include "core/windows1252_qt.h"
#include "ui/common/font_face_qt.h"
#include "ui/common/key_code_qt.h"
#include "ui/common/pixel_rect_qt.h"
#include "ui/timerbar/bar_controls_view.h"

namespace pivdor {
namespace {

constexpr int kControlHeight = 300;
constexpr int kLedTop = 40;
constexpr int kLedHeight = 195;
constexpr int kHourLeft = 1740;
constexpr int kMinLeft = 2025;
constexpr int kSecLeft = 2310;
constexpr int kConnectLeft = 2580;
constexpr int kPasteLeft = 2970;
constexpr int kLogLeft = 3360;
// Typing stops at this many characters; a paste may go beyond.
constexpr int kCallNameTyped = 60;

int Index(TimerBarControl which) { return static_cast<int>(which); }

// Focus that the user moved inside the bar; not the focus a window gets back
// when it is activated, nor the one a menu or popup lends and returns.
bool Forwarded(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

// The Alt letters of T, P, L and C.
TimerBarControl AltButton(int keyCode) {
  switch (keyCode) {
    case 'T':
      return TimerBarControl::ConnectBut;
    case 'P':
      return TimerBarControl::PasteBut;
    case 'L':
      return TimerBarControl::LogBut;
    case 'C':
      return TimerBarControl::CloseBut;
    default:
      return TimerBarControl::None;
  }
}

}  // namespace

// What the model asks of the windows around it.
class TimerBarWindow::Bridge : public TimerBarWindows {
 public:
  explicit Bridge(TimerBarWindow& bar) : bar_(bar) {}
  void makeTopMost() override { bar_.makeTopMost(); }
  void moveBarTo(int top) override { bar_.moveBarTo(top); }

 private:
  TimerBarWindow& bar_;
};

// The bar is frameless: its client rectangle is its place. Its topmost change
// shows it and renews the strip it reserves (core/screen.h).
class TimerBarWindow::Placement : public PlacedWindow {
 public:
  explicit Placement(TimerBarWindow& bar) : bar_(bar) {}
  TwipRect geometry() const override {
    const QRect r = bar_.geometry();
    return {PixelsToTwips(r.x(), bar_.dpi_), PixelsToTwips(r.y(), bar_.dpi_),
            PixelsToTwips(r.width(), bar_.dpi_), PixelsToTwips(r.height(), bar_.dpi_)};
  }
  void moveTo(int left, int top) override {
    bar_.move(TwipsToPixels(left, bar_.dpi_), TwipsToPixels(top, bar_.dpi_));
  }
  bool isVisible() const override { return bar_.isVisible(); }
  void setTopMost(bool on) override {
    Qt::WindowFlags flags = bar_.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags != bar_.windowFlags()) {
      // In place on the native window: QWidget::setWindowFlags would hide
      // and re-map it.
      bar_.overrideWindowFlags(flags);
      if (QWindow* native = bar_.windowHandle()) native->setFlags(flags);
    }
    if (!bar_.isVisible()) {
      bar_.setAttribute(Qt::WA_ShowWithoutActivating, true);
      bar_.show();
      bar_.setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    if (on) bar_.raise();
    if (bar_.hooks_.reserveStrip) bar_.hooks_.reserveStrip(bar_);
  }
  void repaintNow() override { bar_.repaint(); }
  void focus() override {
    bar_.activateWindow();
    bar_.focusFromModel();
  }

 private:
  TimerBarWindow& bar_;
};

TimerBarWindow::TimerBarWindow(CallContext& ctx, SettingsStore& store, CallHandling& calls,
                               DialRequests& dials, WindowCommands& commands,
                               TimerBarModel::Services services, ScreenTwips screen,
                               IconPictures icons, TimerBarHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx_(ctx),
      icons_(std::move(icons)),
      hooks_(std::move(hooks)),
      screen_(screen),
      dpi_(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                                            : 96.0),
      origin_(QGuiApplication::primaryScreen()
                  ? QGuiApplication::primaryScreen()->geometry().topLeft()
                  : QPoint()),
      bridge_(std::make_unique<Bridge>(*this)),
      model_(std::make_unique<TimerBarModel>(ctx, store, calls, dials, commands, *bridge_,
                                             std::move(services), screen)),
      placement_(std::make_unique<Placement>(*this)) {
  setWindowTitle(QStringLiteral("Pivdor Pro"));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(kLightGrey));
  grey.setColor(QPalette::Button, QColor(kLightGrey));
  setPalette(grey);
  setAutoFillBackground(true);
  // Arial's metrics (Liberation Sans on Linux) keep the longest hint inside
  // the status field; a stand-in for the classic face is wider.
  QFont font = FontFace({QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")});
  font.setPointSize(8);
  font.setBold(true);
  setFont(font);

  const TimerBarLayout& layout = model_->layout();
  setFixedSize(TwipsToPixels(layout.width, dpi_), TwipsToPixels(layout.height, dpi_));
  move(origin_ + QPoint(0, TwipsToPixels(model_->top(), dpi_)));
  buildControls();
  refresh();
  // A screen that changes size moves the edge the strip is measured from.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    connect(screen, &QScreen::geometryChanged, this, [this] {
      if (isVisible() && hooks_.reserveStrip) hooks_.reserveStrip(*this);
    });
  }
}

TimerBarWindow::~TimerBarWindow() = default;

PlacedWindow& TimerBarWindow::placed() { return *placement_; }

BarButton* TimerBarWindow::addButton(TimerBarControl which, int left, int width, int height) {
  auto* button = new BarButton(this);
  button->setGeometry(PixelRect(TwipRect{left, 0, width, height}, dpi_));
  connect(button, &QAbstractButton::clicked, this, [this, which] {
    model_->click(which);
    refresh();
  });
  controls_[Index(which)] = button;
  return button;
}

void TimerBarWindow::buildControls() {
  const TimerBarLayout& layout = model_->layout();
  using Spoken = BarButton::Spoken;
  addButton(TimerBarControl::Label1, 0, kLabel1Width, kControlHeight)
      ->setPurpose(QStringLiteral("Number"), Spoken::PurposeAndCaption);
  addButton(TimerBarControl::HourBox, kHourLeft, kElapsedWidth, kControlHeight)
      ->setPurpose(QStringLiteral("Hours"), Spoken::PurposeAndCaption);
  addButton(TimerBarControl::MinBox, kMinLeft, kElapsedWidth, kControlHeight)
      ->setPurpose(QStringLiteral("Minutes"), Spoken::PurposeAndCaption);
  addButton(TimerBarControl::SecBox, kSecLeft, kElapsedWidth, kControlHeight)
      ->setPurpose(QStringLiteral("Seconds"), Spoken::PurposeAndCaption);
  // The four buttons fill the bar's height.
  addButton(TimerBarControl::ConnectBut, kConnectLeft, kButtonWidth, layout.height)
      ->setPurpose(QStringLiteral("Start or stop timing"), Spoken::PurposeOnly);
  BarButton* paste = addButton(TimerBarControl::PasteBut, kPasteLeft, kButtonWidth, layout.height);
  paste->setCaption(QStringLiteral("&P"));
  paste->setPurpose(QStringLiteral("Paste the recipient"), Spoken::PurposeOnly);
  BarButton* log = addButton(TimerBarControl::LogBut, kLogLeft, kButtonWidth, layout.height);
  log->setCaption(QStringLiteral("&L"));
  log->setPurpose(QStringLiteral("Log the call now"), Spoken::PurposeOnly);
  BarButton* close =
      addButton(TimerBarControl::CloseBut, kCloseButLeft, kButtonWidth, layout.height);
  close->setCaption(QStringLiteral("&C"));
  close->setPurpose(QStringLiteral("Hang up and close"), Spoken::PurposeOnly);

  callName_ = new QLineEdit(this);
  callName_->setGeometry(
      PixelRect(TwipRect{layout.callNameLeft, 0, layout.callNameWidth, kControlHeight}, dpi_));
  QPalette white = callName_->palette();
  white.setColor(QPalette::Base, Qt::white);
  callName_->setPalette(white);
  callName_->setAccessibleName(QStringLiteral("Recipient"));
  connect(callName_, &QLineEdit::textEdited, this, &TimerBarWindow::callNameEdited);
  controls_[Index(TimerBarControl::CallName)] = callName_;

  led_ = new LedView(this);
  led_->setGeometry(PixelRect(TwipRect{layout.ledLeft, kLedTop, kLedWidth, kLedHeight}, dpi_));

  addButton(TimerBarControl::StatusBar, layout.statusBarLeft, kStatusBarWidth, kControlHeight)
      ->setPurpose(QStringLiteral("Status"), Spoken::PurposeAndCaption);
  BarButton* dock =
      addButton(TimerBarControl::TopBot, layout.topBotLeft, kTopBotWidth, kControlHeight);
  dock->setPicture(DockArrowPicture());
  dock->setPurpose(QStringLiteral("Move the bar to the other screen edge"), Spoken::PurposeOnly);

  for (QWidget* widget : controls_) {
    if (widget != nullptr) widget->installEventFilter(this);
  }
  // Tab runs left to right, as the controls stand.
  QWidget* previous = nullptr;
  for (QWidget* widget : controls_) {
    if (widget == nullptr) continue;
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
}

QWidget* TimerBarWindow::control(TimerBarControl which) const { return controls_[Index(which)]; }

TimerBarControl TimerBarWindow::controlOf(const QObject* object) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] != nullptr && controls_[i] == object) return static_cast<TimerBarControl>(i);
  }
  return TimerBarControl::None;
}

QPixmap TimerBarWindow::icon(int index) const { return icons_ ? icons_(index) : QPixmap(); }

void TimerBarWindow::refresh() {
  const TimerBarState& bar = ctx_.bar;
  auto button = [this](TimerBarControl which) {
    return static_cast<BarButton*>(controls_[Index(which)]);
  };
  button(TimerBarControl::Label1)->setCaption(FromWindows1252(bar.label1));
  button(TimerBarControl::HourBox)->setCaption(FromWindows1252(bar.HourBox));
  button(TimerBarControl::MinBox)->setCaption(FromWindows1252(bar.MinBox));
  button(TimerBarControl::SecBox)->setCaption(FromWindows1252(bar.SecBox));
  button(TimerBarControl::StatusBar)->setCaption(FromWindows1252(bar.StatusBar));
  button(TimerBarControl::ConnectBut)->setCaption(FromWindows1252(bar.ConnectCaption));
  button(TimerBarControl::ConnectBut)->setPicture(icon(bar.ConnectIcon));
  button(TimerBarControl::PasteBut)->setPicture(icon(bar.PasteIcon));
  button(TimerBarControl::LogBut)->setPicture(icon(bar.LogIcon));
  button(TimerBarControl::CloseBut)->setPicture(icon(bar.CloseIcon));

  const QString name = FromWindows1252(bar.CallName);
  if (callName_->text() != name) {
    // Keeps the caret where the user has it when only the case changed.
    const int caret = callName_->cursorPosition();
    callName_->setText(name);
    callName_->setCursorPosition(std::min(caret, static_cast<int>(name.size())));
  }
  led_->setColour(bar.LED == LedColour::Red ? QColor(255, 0, 0) : QColor(255, 255, 0));

  if (bar.Visible && !isVisible()) {
    show();
    raise();
    activateWindow();
  } else if (!bar.Visible && isVisible()) {
    hide();
  }
  focusFromModel();
}

// Moves the toolkit's focus to the control the model says has it, without
// reporting that move back to the model.
void TimerBarWindow::focusFromModel() {
  QWidget* target = ctx_.bar.Focus == TimerBarControl::None ? nullptr : control(ctx_.bar.Focus);
  if (target == nullptr || focusWidget() == target) return;
  syncingFocus_ = true;
  target->setFocus(Qt::OtherFocusReason);
  syncingFocus_ = false;
  if (target == callName_) callName_->selectAll();
}

void TimerBarWindow::makeTopMost() {
  // Never brings back a bar the call has closed.
  if (ctx_.bar.Visible) placement_->setTopMost(true);
}

void TimerBarWindow::moveBarTo(int top) {
  move(origin_ + QPoint(0, TwipsToPixels(top, dpi_)));
  if (hooks_.docked) hooks_.docked(*this);
}

void TimerBarWindow::callNameEdited(const QString& text) {
  const QString before = FromWindows1252(ctx_.bar.CallName);
  if (text.size() > kCallNameTyped && text.size() > before.size()) {
    const int caret = callName_->cursorPosition() - static_cast<int>(text.size() - before.size());
    callName_->setText(before);
    callName_->setCursorPosition(std::max(caret, 0));
    return;
  }
  ctx_.bar.CallName = ToWindows1252(text);
}

bool TimerBarWindow::handleKey(QKeyEvent& event) {
  const int code = VirtualKeyCode(event);
  bool used = model_->key(code);
  if (!used && event.modifiers().testFlag(Qt::AltModifier)) {
    const TimerBarControl button = AltButton(code);
    if (button != TimerBarControl::None) {
      model_->click(button);
      used = true;
    }
  }
  if (used) refresh();
  return used;
}

bool TimerBarWindow::eventFilter(QObject* watched, QEvent* event) {
  const TimerBarControl which = controlOf(watched);
  if (which == TimerBarControl::None) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return handleKey(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (!syncingFocus_ && Forwarded(reason) && ctx_.bar.Focus != which) {
        model_->focus(which);
        refresh();
      }
      if (which == TimerBarControl::CallName && !syncingFocus_) {
        // After the field's own handling, which would place the caret instead.
        QTimer::singleShot(0, callName_, &QLineEdit::selectAll);
      }
      break;
    }
    case QEvent::Enter:
      // Hover gives the focus, whether or not the bar is the active window.
      model_->focus(which);
      refresh();
      break;
    case QEvent::MouseButtonPress:
      if (which == TimerBarControl::PasteBut &&
          static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        model_->rightPressPaste();
        refresh();
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (which == TimerBarControl::CallName) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            callName_->rect().contains(mouse->position().toPoint())) {
          model_->click(which);
          refresh();
        }
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TimerBarWindow::keyPressEvent(QKeyEvent* event) {
  // Keys a control did not use come here too; they were handled there.
  if (QApplication::focusWidget() == this && handleKey(*event)) return;
  QWidget::keyPressEvent(event);
}

bool TimerBarWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    model_->activate();
    refresh();
  }
  return QWidget::event(event);
}

void TimerBarWindow::closeEvent(QCloseEvent* event) {
  // The bar has no close box; a window manager's close (Alt+F4) is taken as
  // C, so that the call is hung up and asked about rather than hidden with
  // its timer running. The program's own close at exit goes through.
  if (!event->spontaneous()) return QWidget::closeEvent(event);
  event->ignore();
  model_->click(TimerBarControl::CloseBut);
  refresh();
}

void TimerBarWindow::resizeEvent(QResizeEvent* event) {
  // The first resize comes with the first show, before the activation that
  // docks the bar at its saved edge; only later ones keep it on its edge.
  if (shownOnce_) model_->resized();
  QWidget::resizeEvent(event);
}

void TimerBarWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  const QPoint docked = origin_ + QPoint(0, TwipsToPixels(model_->top(), dpi_));
  if (pos() == docked) {
    redocks_ = 0;
    return;
  }
  // A window manager that places a new window where it finds room (openbox
  // does, now and then) puts the bar under the strip the bar itself
  // reserves; docked, it belongs at the edge. A few tries, so that one that
  // insists is not fought for ever.
  if (!isVisible() || redocks_ >= 3) return;
  ++redocks_;
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) moveBarTo(model_->top());  // a hidden bar reserves no strip
  });
}

void TimerBarWindow::showEvent(QShowEvent* event) {
  shownOnce_ = true;
  QWidget::showEvent(event);
  if (hooks_.reserveStrip) hooks_.reserveStrip(*this);
}

void TimerBarWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (hooks_.releaseStrip) hooks_.releaseStrip(*this);
}

}  // namespace pivdor
