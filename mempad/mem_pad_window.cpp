#include "mempad/mem_pad_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "core/light_grey.h"
#include "core/twips.h"
#include "core/windows1252_qt.h"
#include "mempad/mem_pad_layout.h"
#include "mempad/pad_entry.h"
#include "ui/common/designed_client_qt.h"
#include "ui/common/field_text.h"
#include "ui/common/focus_reason_qt.h"
#include "ui/common/pixel_rect_qt.h"
#include "ui/common/window_keys_qt.h"
#include "ui/common/window_placement_qt.h"

namespace pivdor {
namespace {

// What the user typed, in Windows-1252: characters it cannot hold are left
// out (as the settings panel's boxes leave them), and nothing else changes.
// Composed first, so that a letter typed as a base and an accent is kept.
std::string FieldText(const QString& text) {
  // The steps depend on their order. Composing turns "e" plus a combining acute into one
  // character, which Windows-1252 holds as 0xE9; uncomposed, the accent would be lost. A character
  // with no place in the code page becomes 0x7F, itself a control character, so WithoutControls()
  // drops it along with the rest.
  return WithoutControls(ToWindows1252(text.normalized(QString::NormalizationForm_C), '\x7F'));
}

// A caption's "&" is a letter, not a mnemonic.
QString CaptionText(const std::string& caption) {
  // "A&B" becomes "A&&B", which the button draws as "A&B". Undoubled, the B would be underlined
  // and Alt+B would press the cell.
  return FromWindows1252(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// What a screen reader says for a cell: its place, the name it shows and
// the number stored with it ("Cell 1: Dr Brown, 5550199"), which only edit
// mode would otherwise show.
QString CellName(int cell, const std::string& caption, const std::string& entry) {
  if (caption.empty()) return QStringLiteral("Cell %1, empty").arg(cell + 1);
  QString name =
      QStringLiteral("Cell %1: %2").arg(cell + 1).arg(FromWindows1252(caption).trimmed());
  const QString number = FromWindows1252(PadEntryNumber(entry)).trimmed();
  if (!number.isEmpty()) name += QStringLiteral(", ") + number;
  return name;
}

}  // namespace

// The model is held by reference and used again in the destructor, so it must outlive the window.
// CustomizeWindowHint drops the default title bar buttons, leaving those named here: there is no
// maximize button.
MemPadWindow::MemPadWindow(MemPadModel& model, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      model_(model),
      placement_(std::make_unique<WidgetPlacement>(*this)),
      actions_(*this, [this](PadItem item) {
        // Exit goes through close() and so reaches the model in closeEvent(), the same route as
        // the title bar's close button.
        if (item == PadItem::PBExitMenu) {
          close();
        } else {
          model_.choose(item);
        }
      }) {
  setObjectName(QStringLiteral("MemPad"));
  setWindowTitle(QString::fromLatin1(kMemPadTitle));
  build();
  buildMenus();
  model_.setWindow(placement_.get());
  model_.onChanged([this] { render(); });
  render();
}

// The model holds a callback that captures this window and a pointer to placement_. Both are
// withdrawn before the members go, or the model's next change would call into a destroyed window.
MemPadWindow::~MemPadWindow() {
  model_.onChanged({});
  model_.setWindow(nullptr);
}

PlacedWindow& MemPadWindow::placement() { return *placement_; }

// Both halves are needed: without the filter no event arrives, and without the map entry
// eventFilter() passes the event on unread. For controls other than cells the index stays at its
// default of 0.
void MemPadWindow::watch(QWidget* widget, PadControl control, int cell) {
  watched_[widget] = Watched{control, cell};
  widget->installEventFilter(this);
}

void MemPadWindow::build() {
  client_ = AddFixedDesignedClient(*this, TwipsToPixels(kPadClientWidth, logicalDpiY()));

  status_ = new QLabel(client_);
  status_->setObjectName(QStringLiteral("Label4"));
  status_->setTextFormat(Qt::PlainText);
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status_->setGeometry(PixelRect(kStatusLineRect, logicalDpiY()));

  // The cells' text fills their height: no room for the usual margins.
  QFont cellFont = font();
  cellFont.setPointSizeF(7.5);
  for (int i = 0; i < kPadCells; ++i) {
    auto* cell = new QPushButton(client_);
    cell->setObjectName(QStringLiteral("Cell%1").arg(i));
    cell->setFont(cellFont);
    cell->setGeometry(PixelRect(CellRect(i), logicalDpiY()));
    cell->setAutoDefault(false);
    connect(cell, &QPushButton::clicked, this, [this, i] { model_.clickCell(i); });
    watch(cell, PadControl::Cell, i);
    cells_[static_cast<std::size_t>(i)] = cell;
  }
  buildEditRow();

  // Tab order: the cells in index order, then the edit row; which of them
  // are tab stops follows the mode.
  QWidget* previous = cells_[0];
  for (int i = 1; i < kPadCells; ++i) {
    setTabOrder(previous, cells_[static_cast<std::size_t>(i)]);
    previous = cells_[static_cast<std::size_t>(i)];
  }
  for (QWidget* next :
       {static_cast<QWidget*>(name_), static_cast<QWidget*>(phone_), static_cast<QWidget*>(store_),
        static_cast<QWidget*>(close_), static_cast<QWidget*>(clear_)}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void MemPadWindow::buildEditRow() {
  QPalette field;
  field.setColor(QPalette::Base, QColor(kLightGrey));
  field.setColor(QPalette::Text, QColor(255, 0, 0));

  auto panel = [this, &field](const char* name, const char* caption, const TwipRect& place,
                              const char* fieldName, const TwipRect& fieldPlace, int length,
                              PadControl control) {
    auto* frame = new QFrame(client_);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(PixelRect(place, logicalDpiY()));
    auto* label = new QLabel(QString::fromLatin1(caption), frame);
    label->setGeometry(QRect(
        QPoint(3, 0), QSize(TwipsToPixels(fieldPlace.left, logicalDpiY()) - 3, frame->height())));
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(QString::fromLatin1(fieldName));
    edit->setAccessibleName(QString::fromLatin1(caption).remove(QLatin1Char(':')));
    edit->setGeometry(PixelRect(fieldPlace, logicalDpiY()));
    edit->setFrame(false);
    edit->setMaxLength(length);
    edit->setPalette(field);
    edit->setAutoFillBackground(true);
    label->setBuddy(edit);
    watch(edit, control);
    editRow_.push_back(frame);
    return edit;
  };
  name_ = panel("Panel3D1", "Name:", kNamePanelRect, "MemName", kNameFieldRect,
                static_cast<int>(kPadNameLength), PadControl::MemName);
  phone_ = panel("Panel3D2", "Tel:", kPhonePanelRect, "MemPhone", kPhoneFieldRect,
                 static_cast<int>(kPadNumberLength), PadControl::MemPhone);
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.nameEdited(FieldText(text)); });
  connect(phone_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.phoneEdited(FieldText(text)); });

  auto button = [this](const char* name, const char* caption, const TwipRect& place,
                       PadControl control) {
    auto* b = new QPushButton(QString::fromLatin1(caption), client_);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(PixelRect(place, logicalDpiY()));
    b->setAutoDefault(false);
    watch(b, control);
    editRow_.push_back(b);
    return b;
  };
  store_ = button("Command3D1", "&Store", kStoreRect, PadControl::Store);
  close_ = button("CanBut", "&Close", kCloseRect, PadControl::Close);
  clear_ = button("ClearBut", "C&lear", kClearRect, PadControl::Clear);
  connect(store_, &QPushButton::clicked, this, [this] { model_.pressStore(); });
  connect(close_, &QPushButton::clicked, this, [this] { model_.pressClose(); });
  connect(clear_, &QPushButton::clicked, this, [this] { model_.pressClear(); });
}

void MemPadWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("PBFilemenu"));
  actions_.add(*file, PadItem::PBExitMenu, "E&xit");

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("MPEdit"));
  actions_.add(*edit, PadItem::MPMemo, "&Cell", Qt::Key_F5)->setCheckable(true);

  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("MiscMOps"));
  actions_.add(*options, PadItem::MPDialCell, "&Pivdor !", Qt::Key_F4);
  actions_.add(*options, PadItem::MRDSN, "&Redial Stored", Qt::Key_F8);

  QMenu* window = bar->addMenu(QStringLiteral("&Window"));
  window->setObjectName(QStringLiteral("MPWin"));
  actions_.add(*window, PadItem::MPWinLog, "&Log", Qt::Key_F2);
  actions_.add(*window, PadItem::MPWinMain, "&Main", Qt::Key_F3);
  actions_.add(*window, PadItem::MPPSve, "&Save Position");
  actions_.add(*window, PadItem::MPMin, "Mi&nimize on Dial")->setCheckable(true);

  QAction* page = bar->addAction(QStringLiteral("&Page 1"));
  page->setObjectName(QStringLiteral("PBKPage"));
  actions_.remember(PadItem::PBKPage, page);

  // Help at the right end of the menu bar: a bar of its own over the
  // menu bar's right end, whose one item acts when chosen, as a menu-bar item
  // without a menu does. Not the menu bar's corner widget: a screen reader
  // sees a menu bar's items only, never what lies in its corner.
  helpBar_ = new QMenuBar(this);
  helpBar_->setObjectName(QStringLiteral("MPHelpBar"));
  helpBar_->setNativeMenuBar(false);
  QAction* help = helpBar_->addAction(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("MPHelp"));
  actions_.remember(PadItem::MPHelp, help);
  bar->installEventFilter(this);
  placeHelpBar();

  AddWindowKeys<int>(*this, {{Qt::Key_F1, kKeyF1}, {Qt::Key_F7, kKeyF7}, {Qt::Key_F9, kKeyF9}},
                     [this](int key) { model_.windowKey(key); });
}

void MemPadWindow::placeHelpBar() {
  const QRect bar = menuBar()->geometry();
  const int width = helpBar_->sizeHint().width();
  // QRect::right() is the last pixel inside, hence the + 1. With a bar 400 wide at x = 0 and a
  // Help bar 50 wide, 399 + 1 - 50 gives 350, so Help covers 350 to 399. It overlaps its sibling
  // and must be raised to be seen.
  helpBar_->setGeometry(bar.right() + 1 - width, bar.top(), width, bar.height());
  helpBar_->raise();
}

// The index matters for cells alone. A cell out of range, or None, gives nullptr, which render()
// takes as leaving the focus where it is.
QWidget* MemPadWindow::control(PadControl control, int cell) const {
  switch (control) {
    case PadControl::Cell:
      return cell >= 0 && cell < kPadCells ? cells_[static_cast<std::size_t>(cell)] : nullptr;
    case PadControl::MemName:
      return name_;
    case PadControl::MemPhone:
      return phone_;
    case PadControl::Store:
      return store_;
    case PadControl::Close:
      return close_;
    case PadControl::Clear:
      return clear_;
    case PadControl::None:
      break;
  }
  return nullptr;
}

void MemPadWindow::render() {
  renderGuard_.run([this] {
    const bool edit = model_.editMode();
    status_->setText(FromWindows1252(model_.status()));
    // Read as shown: the entry in capitals, or "EMPTY CELL".
    status_->setAccessibleName(status_->text().isEmpty() ? QStringLiteral("Selected cell")
                                                         : status_->text());
    for (int i = 0; i < kPadCells; ++i) {
      QPushButton* cell = cells_[static_cast<std::size_t>(i)];
      const std::string& caption = model_.caption(i);
      cell->setText(CaptionText(caption));
      cell->setAccessibleName(CellName(i, caption, model_.entry(i)));
      cell->setFocusPolicy(model_.cellsInTabOrder() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    const QString name = FromWindows1252(model_.name());
    if (name_->text() != name) name_->setText(name);
    const QString phone = FromWindows1252(model_.phone());
    if (phone_->text() != phone) phone_->setText(phone);
    name_->setFocusPolicy(edit ? Qt::StrongFocus : Qt::ClickFocus);
    phone_->setFocusPolicy(edit ? Qt::StrongFocus : Qt::ClickFocus);
    for (QPushButton* b : {store_, close_, clear_}) b->setEnabled(model_.editButtonsEnabled());
    // Seen only in edit mode: on a tall screen the dial-mode window is a
    // little taller than the cells, and would show the row's top edge. Shown
    // before the focus moves into it, hidden after it has left: a focused
    // widget that is hidden hands the focus to a cell of the toolkit's choice.
    if (edit) {
      for (QWidget* w : editRow_) w->show();
    }

    for (const auto& [item, a] : actions_) a->setEnabled(model_.menuEnabled(item));
    actions_.at(PadItem::MPMemo)->setChecked(edit);
    actions_.at(PadItem::MPMin)->setChecked(model_.minimizeOnDial());
    actions_.at(PadItem::PBKPage)->setText(QString::fromStdString(model_.pageCaption()));

    const int clientHeight = TwipsToPixels(model_.clientHeight(), logicalDpiY());
    if (client_->minimumHeight() != clientHeight || client_->maximumHeight() != clientHeight) {
      client_->setFixedHeight(clientHeight);
      layout()->activate();  // the window takes its new fixed size now
    }

    QWidget* focusTarget = control(model_.focused(), model_.focusedCell());
    if (focusTarget != nullptr && focusWidget() != focusTarget) {
      focusTarget->setFocus(Qt::OtherFocusReason);
    }
    if (!edit) {
      for (QWidget* w : editRow_) w->hide();
    }
  });
}

// Returns true only for Left and Right, which the button would otherwise use to move the focus
// itself. Other events are seen here and still go on to the button.
bool MemPadWindow::cellEvent(int cell, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      model_.hover(PadControl::Cell, cell);
      break;
    // The filter runs before the button handles the release, so isDown() still tells whether the
    // press is live, and releaseCell() reaches the model before clicked leads to clickCell(). A
    // release after dragging off the cell is not reported.
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      QPushButton* widget = cells_[static_cast<std::size_t>(cell)];
      if (mouse->button() == Qt::LeftButton && widget->isDown() &&
          widget->rect().contains(mouse->position().toPoint())) {
        model_.releaseCell(cell);
      }
      break;
    }
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Left || key == Qt::Key_Right) {
        model_.cellArrow(cell, key == Qt::Key_Left ? Arrow::Left : Arrow::Right);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

bool MemPadWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    placeHelpBar();
  }
  const auto it = watched_.find(watched);
  if (it == watched_.end()) return QMainWindow::eventFilter(watched, event);
  const Watched w = it->second;
  if (event->type() == QEvent::FocusIn &&
      FocusMovedByUser(static_cast<QFocusEvent*>(event)->reason())) {
    model_.focus(w.control, w.cell);
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      // After the click that brought the focus, which would place the caret.
      QTimer::singleShot(0, edit, [edit] {
        // The focus may have moved on before this runs, so it is checked again. The field is also
        // the timer's context, so nothing runs once it is destroyed.
        if (edit->hasFocus()) edit->selectAll();
      });
    }
  }
  if (w.control == PadControl::Cell) {
    if (cellEvent(w.cell, event)) return true;
  } else if (event->type() == QEvent::Enter) {
    model_.hover(w.control);
  } else if (event->type() == QEvent::Shortcut) {
    // An Alt letter presses its button at once, where the toolkit would wait
    // a tenth of a second: typing on meanwhile would go into the old cell.
    auto* button = qobject_cast<QPushButton*>(watched);
    // Returning true keeps the button from starting its own delayed click, which would press it
    // twice. A disabled button swallows its letter without acting.
    if (button != nullptr) {
      if (button->isEnabled()) button->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MemPadWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event comes on losing activation as well as on gaining it; only gaining is passed on.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) model_.activated();
}

void MemPadWindow::closeEvent(QCloseEvent* event) {
  // A page that could not be saved keeps the pad open with its entries.
  if (model_.close()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace pivdor
