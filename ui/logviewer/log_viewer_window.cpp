#include "ui/logviewer/log_viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "core/twips.h"
#include "core/windows1252_qt.h"
#include "ui/common/designed_client_qt.h"
#include "ui/common/pixel_rect_qt.h"
#include "ui/common/window_keys_qt.h"
#include "ui/common/window_placement_qt.h"
#include "ui/logviewer/log_font_qt.h"
#include "ui/logviewer/log_lines_qt.h"
#include "ui/logviewer/log_viewer_layout.h"

namespace pivdor {
namespace {

// A settings colour: red in the low byte, blue in the high one.
QColor ColourOf(std::uint32_t rgb) {
  // For example 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF. Bits above the low 24 are
  // dropped, so the colour is opaque.
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

}  // namespace

// Room the menu bar keeps free at its right end, of the size asked, for the
// record indicator laid over it.
class LogViewerWindow::IndicatorRoom : public QWidget {
 public:
  using QWidget::QWidget;
  void setRoom(QSize size) {
    room_ = size;
    updateGeometry();
  }
  QSize sizeHint() const override { return room_; }

 private:
  QSize room_;
};

// The window as the model sees it: whole-window twips of the system the
// window was designed on, so the designed frame is added to the client size.
class LogViewerWindow::Placement : public ViewerWindow {
 public:
  // Runs among the window's member initialisers, before client_ has even its null value. The
  // methods that use client_, list_ or fields_ may therefore be called only after build().
  explicit Placement(LogViewerWindow& w) : window_(w), shared_(w) {}

  TwipRect geometry() const override {
    const QPoint at = window_.pos();
    const double dpi = window_.logicalDpiY();
    return {PixelsToTwips(at.x(), dpi), PixelsToTwips(at.y(), dpi),
            PixelsToTwips(window_.client_->width(), dpi) + kLogFrameWidth,
            PixelsToTwips(window_.client_->height(), dpi) + kLogFrameHeight};
  }
  void moveTo(int left, int top) override {
    const double dpi = window_.logicalDpiY();
    window_.move(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi));
  }
  bool isVisible() const override { return window_.isVisible(); }
  void setTopMost(bool on) override { shared_.setTopMost(on); }
  void repaintNow() override { window_.repaint(); }
  void focus() override { shared_.focus(); }
  void resizeTo(int width, int height) override { window_.resizeToTwips(width, height); }
  void minimize() override { window_.showMinimized(); }
  void toggleMaximized() override {
    window_.isMaximized() ? window_.showNormal() : window_.showMaximized();
  }
  void closeWindow() override { window_.close(); }
  void focusList() override { window_.list_->setFocus(Qt::OtherFocusReason); }
  void focusEditField(std::size_t index) override {
    if (index < window_.fields_.size()) window_.fields_[index]->setFocus(Qt::OtherFocusReason);
  }
  void selectOnly(std::size_t row) override {
    const QModelIndex index = window_.lines_->index(static_cast<int>(row));
    // As the list's own plain moves select: the row alone, and the start of
    // any range a Shift key extends from here.
    window_.list_->setCurrentIndex(index);
  }

 private:
  LogViewerWindow& window_;
  WidgetPlacement shared_;
};

LogViewerWindow::LogViewerWindow(LogViewerModel& model, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                              Qt::WindowCloseButtonHint),
      model_(model),
      placement_(std::make_unique<Placement>(*this)),
      // Exit too goes to the model, which closes the window through its placement.
      actions_(*this, [this](ViewerItem item) { model_.choose(item); }) {
  setObjectName(QStringLiteral("TelLog"));
  // No accessible name of its own: a screen reader names the frame by its
  // title, which tells which log is shown.
  build();
  buildMenus();
  resizeToTwips(kLogClientWidth + kLogFrameWidth, kLogClientHeight + kLogFrameHeight);
  model_.setWindow(placement_.get());
  model_.onChanged([this] { render(); });
  model_.onLinesChanged([this](const LinesChange& change) { lines_->apply(change); });
  render();
}

// The callbacks capture this window and the placement belongs to it, so the model has to let go of
// all four while the members still exist. Qt deletes the child widgets later, in the base class
// destructor.
LogViewerWindow::~LogViewerWindow() {
  model_.onChanged({});
  model_.onLinesChanged({});
  model_.setSelection({});
  model_.setWindow(nullptr);
}

void LogViewerWindow::resizeToTwips(int width, int height) {
  const int menu = menuBar() != nullptr ? menuBar()->sizeHint().height() : 0;
  resize(TwipsToPixels(std::max(width - kLogFrameWidth, 0), logicalDpiY()),
         TwipsToPixels(std::max(height - kLogFrameHeight, 0), logicalDpiY()) + menu);
}

void LogViewerWindow::build() {
  client_ = AddDesignedClient(*this);
  client_->setMinimumSize(TwipsToPixels(kLogMinWidth - kLogFrameWidth, logicalDpiY()),
                          TwipsToPixels(kLogMinHeight - kLogFrameHeight, logicalDpiY()));
  client_->installEventFilter(this);

  heading_ = new QLabel(QString::fromLatin1(kLogHeading.data(), kLogHeading.size()), client_);
  heading_->setObjectName(QStringLiteral("Panel3D1"));
  heading_->setAccessibleName(QStringLiteral("Column heading"));
  heading_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  lines_ = new LogLines(model_.list(), this);
  list_ = new LogListView(client_);
  list_->setObjectName(QStringLiteral("List1"));
  list_->setAccessibleName(QStringLiteral("Log entries"));
  list_->setModel(lines_);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setAutoFillBackground(true);
  list_->installEventFilter(this);
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { listCurrentChanged(); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { model_.listEnter(); });
  model_.setSelection([this](std::size_t row) {
    return list_->selectionModel()->isRowSelected(static_cast<int>(row), QModelIndex());
  });

  statusBar_ = new QFrame(client_);
  statusBar_->setObjectName(QStringLiteral("Panel3D3"));
  statusBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  number_ = new QLabel(statusBar_);
  number_->setObjectName(QStringLiteral("LABEL7"));
  number_->setAccessibleName(QStringLiteral("Number"));
  number_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  recipient_ = new QLabel(statusBar_);
  recipient_->setObjectName(QStringLiteral("Panel3D2"));
  recipient_->setAccessibleName(QStringLiteral("Recipient"));
  recipient_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  editBar_ = new QFrame(client_);
  editBar_->setObjectName(QStringLiteral("EditPanel"));
  editBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  editBar_->hide();
  static const char* const kFieldNames[] = {"Date", "Time", "Length", "Number", "Recipient"};
  for (std::size_t i = 0; i < kEditFieldCount; ++i) {
    auto* field = new QLineEdit(editBar_);
    field->setObjectName(QStringLiteral("EditItem%1").arg(i));
    field->setAccessibleName(QString::fromLatin1(kFieldNames[i]));
    field->setMaxLength(static_cast<int>(kEditFieldLengths[i]));
    field->setGeometry(PixelRect(TwipRect{kEditFieldPlaces[i].left, kStatusFieldTop,
                                          kEditFieldPlaces[i].width, kStatusFieldHeight},
                                 logicalDpiY()));
    field->installEventFilter(this);
    field->setAttribute(Qt::WA_Hover);
    connect(field, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { model_.editFieldEdited(i, ToWindows1252(text)); });
    fields_[i] = field;
  }
  ok_ = new QPushButton(QStringLiteral("&OK"), editBar_);
  ok_->setObjectName(QStringLiteral("TEOKBut"));
  ok_->setGeometry(PixelRect(kEditOkRect, logicalDpiY()));
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), editBar_);
  cancel_->setObjectName(QStringLiteral("TECanBut"));
  cancel_->setGeometry(PixelRect(kEditCancelRect, logicalDpiY()));
  for (QPushButton* b : {ok_, cancel_}) {
    b->setAutoDefault(false);
    b->installEventFilter(this);
  }
  connect(ok_, &QPushButton::clicked, this, [this] { model_.editOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { model_.editCancel(); });
  for (std::size_t i = 0; i + 1 < kEditFieldCount; ++i) setTabOrder(fields_[i], fields_[i + 1]);
  setTabOrder(fields_[kEditFieldCount - 1], ok_);
  setTabOrder(ok_, cancel_);

  list_->setFocus();
}

// The action is kept in actions_ under its item, where render() finds it to enable and check it.
// An empty key leaves the item without a shortcut.
QAction* LogViewerWindow::addItem(QMenu* menu, ViewerItem item, const char* name,
                                  const char* caption, const QKeySequence& key) {
  QAction* a = actions_.add(*menu, item, caption, key);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

void LogViewerWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("LGFMenu"));
  addItem(file, ViewerItem::VLGFile, "VLGFile", "&Open", {});
  addItem(file, ViewerItem::LGSaveAs, "LGSaveAs", "Save &As", {});
  addItem(file, ViewerItem::TLPSUP, "TLPSUP", "P&rint Setup", {});
  QMenu* print = file->addMenu(QStringLiteral("&Print"));
  print->setObjectName(QStringLiteral("LGPrint"));
  addItem(print, ViewerItem::LGSelArea, "LGSelArea", "&Selected", {})->setCheckable(true);
  addItem(print, ViewerItem::LGAll, "LGAll", "&All", {})->setCheckable(true);
  addItem(file, ViewerItem::LGClear, "LGClear", "&Clear Log", {});
  addItem(file, ViewerItem::LGExit, "LGExit", "E&xit", {});

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("TLOps"));
  addItem(edit, ViewerItem::EditLogEntry, "EditLogEntry", "&Entry",
          QKeySequence(Qt::CTRL | Qt::Key_E))
      ->setCheckable(true);

  // Its letter is not O: Alt+O is the edit bar's OK.
  QMenu* options = menuBar()->addMenu(QStringLiteral("O&ptions"));
  options->setObjectName(QStringLiteral("MisOps"));
  addItem(options, ViewerItem::TLOpDial, "TLOpDial", "&Pivdor !", Qt::Key_F4);
  addItem(options, ViewerItem::TRSN, "TRSN", "&Redial Stored", Qt::Key_F8);

  QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
  window->setObjectName(QStringLiteral("TLWin"));
  addItem(window, ViewerItem::TLWinMain, "TLWinMain", "&Main", Qt::Key_F2);
  addItem(window, ViewerItem::TLWinPad, "TLWinPad", "Memory &Pad", Qt::Key_F3);
  addItem(window, ViewerItem::TLColor, "TLColor", "&Toggle Color", Qt::Key_F5);
  addItem(window, ViewerItem::TLWfont, "TLWfont", "&Font", {});
  addItem(window, ViewerItem::TLMin, "TLMin", "Mi&nimize on Dial", {})->setCheckable(true);
  addItem(window, ViewerItem::TLPSve, "TLPSve", "&Save Attributes", {});

  QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("TLLHelpMenu"));
  actions_.remember(ViewerItem::TLLHelpMenu, help);

  // Drawn at the right end of the menu bar; choosing it does nothing. Not
  // the menu bar's corner widget, which a screen reader never sees (it sees
  // a menu bar's items only), but a label of the window laid over room the
  // bar keeps in its corner, so that the bar still moves its items out of
  // the way when the window is narrow.
  indicatorRoom_ = new IndicatorRoom(menuBar());
  menuBar()->setCornerWidget(indicatorRoom_, Qt::TopRightCorner);
  indicatorRoom_->installEventFilter(this);
  indicator_ = new QLabel(this);
  indicator_->setObjectName(QStringLiteral("ItemNum"));
  indicator_->setTextFormat(Qt::RichText);
  indicator_->setAlignment(Qt::AlignCenter);
  // Alt+R, its mnemonic, does nothing, as choosing it does.
  auto* mnemonic = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this);
  mnemonic->setObjectName(QStringLiteral("ItemNumMnemonic"));

  AddWindowKeys<int>(
      *this,
      {{Qt::Key_F1, kKeyF1}, {Qt::Key_F6, kKeyF6}, {Qt::Key_F7, kKeyF7}, {Qt::Key_F9, kKeyF9}},
      [this](int key) { model_.windowKey(key); });
}

void LogViewerWindow::layoutParts() {
  const int width = PixelsToTwips(client_->width(), logicalDpiY()) + kLogFrameWidth;
  const int height = PixelsToTwips(client_->height(), logicalDpiY()) + kLogFrameHeight;
  const LogViewerGeometry g = LogViewerLayout(width, height);
  heading_->setGeometry(0, 0, client_->width(), TwipsToPixels(kHeadingHeight, logicalDpiY()));
  list_->setGeometry(PixelRect(g.list, logicalDpiY()));
  // The status bar takes the client's bottom edge exactly.
  const int barHeight = TwipsToPixels(kStatusBarHeight, logicalDpiY());
  const QRect bar(0, client_->height() - barHeight, client_->width(), barHeight);
  statusBar_->setGeometry(bar);
  editBar_->setGeometry(bar);
  number_->setGeometry(PixelRect(g.numberField, logicalDpiY()));
  recipient_->setGeometry(PixelRect(g.recipientField, logicalDpiY()));
}

void LogViewerWindow::render() {
  renderGuard_.run([this] {
    setWindowTitle(QString::fromStdString(model_.title()));
    const std::string indicator = model_.recordIndicator();
    const QString indicatorText = QString::fromStdString(indicator);
    if (indicator_->accessibleName() != indicatorText) {
      // "Record" with its R underlined, as a menu-bar item shows its letter.
      indicator_->setText(indicator.starts_with("Record")
                              ? QStringLiteral("<u>R</u>") + indicatorText.mid(1).toHtmlEscaped()
                              : indicatorText.toHtmlEscaped());
      indicator_->setAccessibleName(indicatorText);
      indicatorRoom_->setRoom(indicator_->sizeHint() + QSize(12, 0));
      // The bar places its corner widget by the size it had: tell it.
      menuBar()->setCornerWidget(indicatorRoom_, Qt::TopRightCorner);
      indicatorRoom_->show();
      placeIndicator();
    }
    for (const auto& [item, a] : actions_) {
      a->setEnabled(model_.enabled(item));
      if (a->isCheckable()) a->setChecked(model_.checked(item));
    }

    const QFont listFont = LogFontFace(model_.font());
    if (list_->font() != listFont) list_->setFont(listFont);
    QFont headingFont = listFont;
    headingFont.setItalic(false);
    if (heading_->font() != headingFont) heading_->setFont(headingFont);
    QPalette palette = list_->palette();
    const QColor back = ColourOf(model_.backColor());
    if (palette.color(QPalette::Base) != back) {
      palette.setColor(QPalette::Base, back);
      list_->setPalette(palette);
    }

    const bool hidden = model_.listHidden();
    list_->setVisible(!hidden);
    number_->setVisible(!hidden);
    recipient_->setVisible(!hidden);
    number_->setText(FromWindows1252(model_.numberField()));
    recipient_->setText(FromWindows1252(model_.recipientField()));
    // What a screen reader says: the field and what it holds, and the
    // record indicator, which the menu bar does not offer it.
    number_->setAccessibleName(QStringLiteral("Number: ") + number_->text());
    recipient_->setAccessibleName(QStringLiteral("Recipient: ") + recipient_->text());
    list_->setAccessibleDescription(QString::fromStdString(indicator));
    editBar_->setVisible(model_.editBarShown());
    statusBar_->setVisible(!model_.editBarShown());
    for (std::size_t i = 0; i < kEditFieldCount; ++i) {
      const QString text = FromWindows1252(model_.editFields()[i]);
      if (fields_[i]->text() != text) fields_[i]->setText(text);
    }

    const std::optional<std::size_t> current = model_.current();
    const QModelIndex shown = list_->selectionModel()->currentIndex();
    if (current && (!shown.isValid() || static_cast<std::size_t>(shown.row()) != *current)) {
      const QModelIndex index = lines_->index(static_cast<int>(*current));
      // The current item moves; the selection stays as the user made it.
      list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
      list_->scrollTo(index);
    }
  });
}

void LogViewerWindow::placeIndicator() {
  indicator_->setGeometry(QRect(indicatorRoom_->mapTo(this, QPoint(0, 0)), indicatorRoom_->size()));
  indicator_->raise();
}

bool LogViewerWindow::listHasFocus() const {
  const QWidget* focused = QApplication::focusWidget();
  return focused != nullptr && (focused == list_ || list_->isAncestorOf(focused));
}

void LogViewerWindow::listCurrentChanged() {
  const QModelIndex index = list_->selectionModel()->currentIndex();
  // The view has no current row, and the model keeps the one it has.
  if (!index.isValid()) return;
  const auto row = static_cast<std::size_t>(index.row());
  // Ends the round trip: when render() moves the row, this slot is called for a row the model
  // already holds. An empty optional equals no row, so with no current entry the row is passed on.
  if (model_.current() == row) return;
  model_.setCurrent(row);
}

bool LogViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == indicatorRoom_ &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    placeIndicator();
  }
  if (watched == client_ && event->type() == QEvent::Resize) {
    layoutParts();
    model_.resized(PixelsToTwips(client_->width(), logicalDpiY()) + kLogFrameWidth,
                   PixelsToTwips(client_->height(), logicalDpiY()) + kLogFrameHeight);
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == list_ && enter) {
      model_.listEnter();
      return true;
    }
    if (editBarKey(watched, *key)) return true;
    // Up and Down from any other control go to the list, once. What the
    // list itself leaves (at its first or last entry, or when it is empty)
    // rises to its parents and must end there: handed to the list again,
    // it would come back for ever.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !listHasFocus()) {
      model_.windowKey(key->key() == Qt::Key_Up ? kKeyUp : kKeyDown);
      if (listHasFocus()) QCoreApplication::sendEvent(list_, event);
      return true;
    }
  }
  if (event->type() == QEvent::Shortcut && (watched == ok_ || watched == cancel_)) {
    // An Alt letter presses its button at once, where the toolkit would wait
    // a tenth of a second and the keys typed meanwhile would reach the bar.
    static_cast<QPushButton*>(watched)->click();
    return true;
  }
  for (QLineEdit* field : fields_) {
    if (watched != field) continue;
    if (event->type() == QEvent::ShortcutOverride) {
      // On X11 a text field binds Ctrl+E to "end of line" and would keep it
      // from Edit > Entry: the menus' shortcuts are not offered to a field.
      const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
      for (const auto& [item, a] : actions_) {
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      // Selected from its start over its whole length, however it got the focus.
      QMetaObject::invokeMethod(
          field, [field] { field->setSelection(0, field->maxLength()); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Enter) {
      field->setFocus(Qt::MouseFocusReason);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Enter on the edit bar's OK or Cancel presses it, and Enter in a field
// presses OK, as in a form; Esc anywhere in the bar is Cancel.
bool LogViewerWindow::editBarKey(QObject* watched, const QKeyEvent& key) {
  if (!editBar_->isVisible() || !editBar_->isAncestorOf(qobject_cast<QWidget*>(watched)))
    return false;
  if (key.key() == Qt::Key_Escape) {
    cancel_->click();
    return true;
  }
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  (watched == cancel_ ? cancel_ : ok_)->click();
  return true;
}

void LogViewerWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends this event when the window loses activation too; only gaining it counts.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // Read before the model is told, as the model can move the focus. The caret step below is for
  // the widget that had it on activation.
  QWidget* focused = focusWidget();
  model_.activated(focused == nullptr || focused == list_);
  // The End key in an edit field: the caret at the end.
  if (auto* field = qobject_cast<QLineEdit*>(focused)) field->end(false);
}

void LogViewerWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // onClosed() need not have been called, and calling an empty std::function throws.
  if (closed_) closed_();
}

}  // namespace pivdor
