#include "platform/qt/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>

#include "core/message_style.h"
#include "core/windows1252_qt.h"

namespace pivdor {
namespace {

// The texts and Alt letters of the system's own boxes. Qt's standard buttons
// have none for Abort, Retry and Ignore, and are placed by their roles in the
// desktop's order (Retry, Ignore, Abort); these keep the style's order.
QString ButtonText(Answer a) {
  switch (a) {
    case Answer::Ok:
      return QStringLiteral("OK");
    case Answer::Cancel:
      return QStringLiteral("Cancel");
    case Answer::Abort:
      return QStringLiteral("&Abort");
    case Answer::Retry:
      return QStringLiteral("&Retry");
    case Answer::Ignore:
      return QStringLiteral("&Ignore");
    case Answer::Yes:
      return QStringLiteral("&Yes");
    case Answer::No:
      return QStringLiteral("&No");
  }
  return QStringLiteral("OK");
}

// What Esc presses: the style's way out, else the cautious answer a box
// closed without a button gives (No, or Abort), as the desktop's roles chose
// before the buttons were placed by hand.
std::optional<Answer> EscapeAnswer(const MessageStyle& s) {
  if (s.hasEscape) return s.escape;
  for (Answer cautious : {Answer::No, Answer::Abort}) {
    if (std::find(s.buttons.begin(), s.buttons.end(), cautious) != s.buttons.end()) return cautious;
  }
  return std::nullopt;
}

QMessageBox::Icon IconFor(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Room in the frame's title bar for the window's icon and close button and
// their margins, at 96 dpi.
constexpr int kTitleButtonsRoom = 80;

// Window managers draw the title in a bold face of about the box's own size;
// a box narrower than that shows it cut ("Pivd..." for "Pivdor Error...").
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont bold = box.font();
  bold.setBold(true);
  const int room = kTitleButtonsRoom * box.logicalDpiX() / 96;
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + room;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// The messages break their lines with CR, as the Windows box reads them; a
// label breaks only at LF and would run the lines together. Shown as plain
// text: a message that names a file shows the name as written.
QString ShownText(const std::string& text) {
  QString shown = FromWindows1252(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

QWidget* QtMessageBoxes::chooseParent() const {
  if (parent_) {
    if (QWidget* chosen = parent_()) return chosen;
  }
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->isWindow()) return w;
  }
  return nullptr;
}

Answer QtMessageBoxes::show(const std::string& text, int style, const std::string& title) {
  const MessageStyle s = DecodeMessageStyle(style);
  QWidget* owner = chooseParent();
  QMessageBox box(owner);
  box.setWindowTitle(FromWindows1252(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(ShownText(text));
  box.setIcon(IconFor(s.icon));
  std::map<QAbstractButton*, Answer> answers;
  const std::optional<Answer> escape = EscapeAnswer(s);
  for (Answer a : s.buttons) {
    // One role for all: the button box keeps them in the order added.
    QPushButton* b = box.addButton(ButtonText(a), QMessageBox::ActionRole);
    answers[b] = a;
    if (a == s.defaultButton) box.setDefaultButton(b);
    if (escape == a) box.setEscapeButton(b);
  }
  // Every style blocks the whole program: the caller waits for the answer.
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  MakeRoomForTitle(box);
  if (prepare_) prepare_(box, owner);

  ++open_;
  box.exec();
  --open_;
  if (open_ == 0 && !deferred_.empty())
    QTimer::singleShot(0, context_.get(), [this] { runDeferred(); });

  const auto found = answers.find(box.clickedButton());
  if (found != answers.end()) return found->second;
  // Closed without a button (the window manager, or the program ending):
  // the way out, and for Yes/No the cautious No, as Esc gives there too.
  if (s.hasEscape) return s.escape;
  for (Answer a : s.buttons) {
    if (a == Answer::No) return Answer::No;
  }
  return s.defaultButton;
}

void QtMessageBoxes::beep() { QApplication::beep(); }

void QtMessageBoxes::whenNoBoxOpen(std::function<void()> task) {
  if (open_ == 0 && deferred_.empty()) {
    task();
    return;
  }
  deferred_.push_back(std::move(task));
}

void QtMessageBoxes::runDeferred() {
  // A task may open a box of its own; the rest then wait for that one.
  while (open_ == 0 && !deferred_.empty()) {
    auto task = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    task();
  }
}

}  // namespace pivdor
