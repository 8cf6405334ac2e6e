/*
 * Builds the settings dialog from the layout tables and keeps its widgets in step with a
 * SetupPanelModel. User input goes to the model through signal connections, the event filter and
 * the key and close handlers. The model answers through its change callback, which runs refresh()
 * to copy values, enabled states, colours and focus back into the widgets. Its hidden callback
 * ends the modal loop, so the window closes on the model's word. build() must run before
 * setTabOrder() and the first refresh(), since both use the widgets it creates.
 */
#include "ui/setup/setup_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "core/twips.h"
#include "core/windows1252_qt.h"
#include "ui/common/key_code_qt.h"
#include "ui/setup/narrow_list_view.h"
#include "ui/setup/setup_lists.h"

namespace pivdor {
namespace {

const QColor kCaptionRed(255, 0, 0);

// A label paints its Window colour only when autoFillBackground is on; otherwise only the text
// colour has a visible effect.
void SetColours(QWidget* w, const QColor& text, const QColor& background) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, background);
  w->setPalette(p);
}

// Focus that moves because a popup opened or another window became active
// is not the user moving between fields.
bool CountsAsFocusMove(Qt::FocusReason reason) {
  // Tab, mouse and programmatic moves do count, so a setFocus() made by refresh() also reaches the
  // model.
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

std::string PortName(int port) { return "COM" + std::to_string(port); }

// A shown window that belongs to `owner` (help opened from it).
bool OwnsAShownWindow(const QWidget& owner) {
  // The handle is null until the panel has a native window, and without one no other window can
  // name it as transient parent.
  const QWindow* own = owner.windowHandle();
  if (own == nullptr) return false;
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    const QWindow* native = top->windowHandle();
    if (top != &owner && top->isVisible() && native != nullptr &&
        native->transientParent() == own) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The model is kept by reference and is called again in the destructor, so it must outlive the
// window.
SetupWindow::SetupWindow(SetupPanelModel& model, SetupWindowHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      model_(model),
      hooks_(std::move(hooks)) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dpi_ = screen->logicalDotsPerInchY();
  }
  setWindowTitle(kSetupCaption);
  setObjectName("SetUp");
  setModal(true);
  setAutoFillBackground(true);
  SetColours(this, Qt::black, Qt::white);
  setFixedSize(TwipsToPixels(kSetupClientWidth, dpi_), TwipsToPixels(kSetupClientHeight, dpi_));
  // The default dialog font of the original system was this size; the wider
  // toolkit default does not fit the designed widths.
  QFont font("Arial");
  font.setPointSizeF(8.25);
  setFont(font);
  build();
  setTabOrder();
  // Registered once all widgets exist, because refresh() dereferences them. done(0) makes exec()
  // return 0 however the panel was hidden, so that result does not tell OK from Cancel.
  model_.onChanged([this] { refresh(); });
  model_.onHidden([this] { done(0); });
  refresh();
}

SetupWindow::~SetupWindow() {
  // Both callbacks capture this; replacing them with empty ones keeps a model that lives on from
  // calling a destroyed window.
  model_.onChanged({});
  model_.onHidden({});
}

// A width or height of 0 in the layout means the widget's own size hint. Groups and the card cover
// pass an empty QSize, whose sides are -1, so their boxes must give both sizes.
QRect SetupWindow::rect(const TwipRect& box, QSize hint) const {
  return QRect(TwipsToPixels(box.left, dpi_), TwipsToPixels(box.top, dpi_),
               box.width ? TwipsToPixels(box.width, dpi_) : hint.width(),
               box.height ? TwipsToPixels(box.height, dpi_) : hint.height());
}

void SetupWindow::build() {
  const auto& groups = SetupGroups();
  // Groups come first because labels and controls are parented to them by their index in groups_.
  for (std::size_t i = 0; i < groups.size(); ++i) buildGroup(groups[i], static_cast<int>(i));

  for (const LabelLayout& l : SetupLabels()) {
    auto* label = new QLabel(QString::fromLatin1(l.text), groups_.at(l.group));
    label->setObjectName(l.name);
    // List labels are filled because refresh() turns the lit one white on black; without the fill
    // its white text would stand on the white window.
    label->setAutoFillBackground(l.list >= 0);
    SetColours(label, l.grey ? Qt::gray : Qt::black, Qt::white);
    label->adjustSize();
    label->move(TwipsToPixels(l.left, dpi_), TwipsToPixels(l.top, dpi_));
    if (l.list >= 0) {
      listLabels_[l.list] = label;
      listLabelGrey_[l.list] = l.grey;
    }
  }

  // The cover first, so that the card box lies over it.
  cardCover_ = new QLabel(kCardCover, groups_.at(kCardGroup));
  cardCover_->setObjectName("Label3");
  QFont coverFont("MS Sans Serif");
  coverFont.setPointSizeF(9.75);
  cardCover_->setFont(coverFont);
  cardCover_->setGeometry(rect(kCardCoverBox, {}));
  cardCover_->setAccessibleName(QStringLiteral("Credit card number, hidden"));
  // The cover has no entry in fieldOf_, so the filter acts only on its double click and hands its
  // other events to QDialog.
  cardCover_->installEventFilter(this);

  for (const ControlLayout& c : SetupControls()) {
    // A group number past the last group puts the control directly on the window. Positions are
    // relative to whichever parent is chosen.
    QWidget* parent = c.group < static_cast<int>(groups_.size()) ? groups_[c.group] : this;
    QWidget* widget = nullptr;
    const QString caption = QString::fromLatin1(c.caption);
    switch (c.field.kind) {
      case FieldKind::List: {
        auto* combo = new QComboBox(parent);
        // setStyle() does not take ownership, so the one style made for the first list is parented
        // to the window.
        if (!listStyle_) {
          listStyle_ = new NarrowListStyle;
          listStyle_->setParent(this);
        }
        combo->setStyle(listStyle_);
        for (const std::string& item : ListItems(c.field.index)) {
          combo->addItem(QString::fromStdString(item));
        }
        // Adding items to an empty combo box selects the first one; -1 clears that until refresh()
        // sets the model's choice.
        combo->setCurrentIndex(-1);
        // The narrow lists open wide enough to read their items.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) +
                                       TwipsToPixels(150, dpi_));
        lists_[c.field.index] = combo;
        widget = combo;
        break;
      }
      case FieldKind::Text: {
        auto* edit = new QLineEdit(parent);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::white);
        if (c.font.red) p.setColor(QPalette::Text, Qt::red);
        edit->setPalette(p);
        texts_[c.field.index] = edit;
        widget = edit;
        break;
      }
      case FieldKind::Check: {
        auto* box = new QCheckBox(caption, parent);
        checks_[c.field.index] = box;
        widget = box;
        break;
      }
      case FieldKind::Option: {
        auto* option = new QRadioButton(caption, parent);
        options_[c.field.index] = option;
        widget = option;
        break;
      }
      case FieldKind::Button: {
        auto* button = new QPushButton(caption, parent);
        // Push buttons in a QDialog are auto-default, which would let Enter click one of them;
        // with this off, Enter is left to the model's key handling.
        button->setAutoDefault(false);
        buttons_[c.field.index] = button;
        widget = button;
        break;
      }
      case FieldKind::None:
        // Skips the shared steps below, which need a widget.
        continue;
    }
    // The font must be set before the geometry, since the size hint used for a zero width or
    // height depends on it.
    if (c.font.family) {
      QFont font(c.font.family);
      font.setPointSizeF(c.font.points);
      widget->setFont(font);
    }
    widget->setGeometry(rect(c.box, widget->sizeHint()));
    if (c.spoken != nullptr) widget->setAccessibleName(QString::fromLatin1(c.spoken));
    connectControl(c, widget);
  }
  // A list's name is its chosen item; the screen reader finds its label
  // through the label's buddy.
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    if (listLabels_[i] != nullptr && lists_[i] != nullptr) listLabels_[i]->setBuddy(lists_[i]);
  }
}

// The frame starts at half the caption's height: a caption 14 pixels high puts its top at 7 and
// makes it 7 pixels shorter than the group. The caption is raised above it, so its white fill
// interrupts the line behind the text.
void SetupWindow::buildGroup(const GroupLayout& layout, int index) {
  auto* group = new QWidget(this);
  group->setObjectName(QString("Group%1").arg(index));
  group->setGeometry(rect(layout.box, {}));
  // The frame runs through the middle of the caption, as a group box's does.
  auto* caption = new QLabel(QString::fromLatin1(layout.caption), group);
  caption->setObjectName(QString::fromLatin1(layout.caption));
  caption->setAutoFillBackground(true);
  SetColours(caption, Qt::black, Qt::white);
  caption->adjustSize();
  auto* frame = new QFrame(group);
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(0, caption->height() / 2, group->width(),
                     group->height() - caption->height() / 2);
  frame->lower();
  caption->move(TwipsToPixels(120, dpi_), 0);
  caption->raise();
  // The position in this vector is the group number the layout tables refer to, so groups must be
  // built in table order.
  groups_.push_back(group);
  // A caption left out of the map is never recoloured by refresh(), and groupCaption() cannot find
  // it.
  if (layout.group != SetupGroup::None) captions_[layout.group] = caption;
}

// The signals used here fire on user action only: activated, textEdited and clicked are not
// emitted by setCurrentIndex(), setText() or setChecked(). That lets refresh() write to the
// widgets without its values coming back to the model as edits.
void SetupWindow::connectControl(const ControlLayout& layout, QWidget* widget) {
  const SetupField field = layout.field;
  fieldOf_[widget] = field;
  widget->installEventFilter(this);
  const int i = field.index;
  switch (field.kind) {
    case FieldKind::List:
      connect(lists_[i], &QComboBox::activated, this,
              [this, i](int index) { model_.chooseItem(i, index); });
      break;
    case FieldKind::Text:
      connect(texts_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
        // The caret is passed as a position in the converted text: the part left of the cursor is
        // converted with the same substitute and measured, which keeps the two aligned if
        // conversion changes the length.
        const int caret =
            static_cast<int>(ToWindows1252(text.left(texts_[i]->cursorPosition()), '\x7F').size());
        // Characters the settings file cannot hold become DEL, which the model drops.
        model_.editText(i, ToWindows1252(text, '\x7F'), caret);
      });
      break;
    case FieldKind::Check:
      connect(checks_[i], &QCheckBox::clicked, this,
              [this, i](bool checked) { model_.setChecked(i, checked); });
      break;
    case FieldKind::Option:
      // Clicking a radio button can only choose it, so the index alone is passed; refresh()
      // compares the same index with LocalOption.
      connect(options_[i], &QRadioButton::clicked, this,
              [this, i] { model_.chooseLocalOption(i); });
      break;
    case FieldKind::Button:
      // The button's index in the layout doubles as its PanelButton value, so the two numberings
      // must agree.
      connect(buttons_[i], &QPushButton::clicked, this,
              [this, i] { model_.press(static_cast<PanelButton>(i)); });
      break;
    case FieldKind::None:
      break;
  }
}

// Links neighbours pairwise: for a, b, c it ties a to b, then b to c. The QWidget:: prefix is
// needed because this method hides the static function of the same name.
void SetupWindow::setTabOrder() {
  const auto& order = TabOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(control(order[i - 1]), control(order[i]));
  }
}

// An index outside the array throws std::out_of_range, while FieldKind::None gives null, which
// callers have to check for.
QWidget* SetupWindow::control(SetupField field) const {
  const int i = field.index;
  switch (field.kind) {
    case FieldKind::List:
      return lists_.at(i);
    case FieldKind::Text:
      return texts_.at(i);
    case FieldKind::Check:
      return checks_.at(i);
    case FieldKind::Option:
      return options_.at(i);
    case FieldKind::Button:
      return buttons_.at(i);
    case FieldKind::None:
      break;
  }
  return nullptr;
}

QLabel* SetupWindow::groupCaption(SetupGroup group) const {
  const auto it = captions_.find(group);
  return it == captions_.end() ? nullptr : it->second;
}

// The model is opened first, because closeEvent() presses Cancel only on an open model. exec()
// then blocks until the hidden callback calls done().
void SetupWindow::showModal() {
  model_.open();
  exec();
}

// The second refresh is needed because refresh() moves the focus only while the window is visible;
// here it first puts the model's focused field into effect.
void SetupWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (hooks_.makeTopMost) hooks_.makeTopMost(this);
  refreshPortTips();
  refresh();
}

void SetupWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Back on top each time it is active again: help opened from the panel
  // takes it out of the topmost band. Not while that help is open: the
  // window system may hand the activation back and forth as help opens,
  // and the panel would then cover it.
  if (event->type() == QEvent::ActivationChange && QApplication::activeWindow() == this &&
      !OwnsAShownWindow(*this) && hooks_.makeTopMost) {
    hooks_.makeTopMost(this);
  }
}

bool SetupWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cardCover_ && event->type() == QEvent::MouseButtonDblClick) {
    model_.eraseCard();
    return true;
  }
  const auto it = fieldOf_.find(watched);
  if (it == fieldOf_.end()) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Escape is swallowed here, so neither the focused widget nor the model sees it.
      if (key->key() == Qt::Key_Escape) return true;
      // Returning true withholds a consumed key from the widget; a key the model passes on goes to
      // the widget as usual.
      return model_.key(VirtualKeyCode(*key)) == KeyUse::Consumed;
    }
    case QEvent::FocusIn:
      if (CountsAsFocusMove(static_cast<QFocusEvent*>(event)->reason())) {
        model_.focus(it->second);
        // After the line edit's own handling, which selects all on Tab.
        QTimer::singleShot(0, this, [this] { applySelection(); });
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void SetupWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  if (model_.key(VirtualKeyCode(*event)) == KeyUse::PassedOn) QDialog::keyPressEvent(event);
}

void SetupWindow::closeEvent(QCloseEvent* event) {
  // The window has no close box; a close from the window manager cancels.
  event->ignore();
  // The window stays up until Cancel makes the model report itself hidden. A close that arrives
  // when the model is not open does nothing.
  if (model_.isOpen()) model_.press(PanelButton::Cancel);
}

// Runs on each show, so the tips follow what the hook reports at that time. The port number is
// also the item's index in list 0: port 2 labels item 2 with "COM2 = " and the device. Item 0 gets
// no tip.
void SetupWindow::refreshPortTips() {
  if (!hooks_.portDevice) return;
  QStringList lines;
  for (int port = 1; port <= 4; ++port) {
    const QString tip = QString::fromStdString(PortName(port) + " = " + hooks_.portDevice(port));
    lists_[0]->setItemData(port, tip, Qt::ToolTipRole);
    lines << tip;
  }
  lists_[0]->setToolTip(lines.join('\n'));
}

// Runs from a zero timer, by which time the focus may have moved on, so it asks the model for the
// current field. With an empty selection the line edit keeps what it has.
void SetupWindow::applySelection() {
  const SetupField f = model_.focused();
  if (f.kind != FieldKind::Text) return;
  const TextSelection s = model_.selection(f.index);
  if (s.length > 0) texts_[f.index]->setSelection(s.start, s.length);
}

void SetupWindow::refresh() {
  // Setting the focus below can reach the model and come back through its change callback; the
  // nested call returns here.
  if (refreshing_) return;
  refreshing_ = true;
  const Settings& s = model_.settings();
  for (int i = 0; i < kListCount; ++i) lists_[i]->setCurrentIndex(s.*ListSetting(i));
  for (int i = 0; i < kTextBoxCount; ++i) {
    const QString want = FromWindows1252(s.*TextSetting(i));
    // Rewriting equal text would disturb the caret and selection while the user types, so only a
    // text the model has altered is set, with the model's caret.
    if (texts_[i]->text() != want) {
      texts_[i]->setText(want);
      texts_[i]->setCursorPosition(model_.caret(i));
    }
  }
  for (int i = 0; i < kCheckBoxCount; ++i) {
    checks_[i]->setChecked(s.*CheckSetting(i));
    checks_[i]->setEnabled(model_.enabled(i));
  }
  for (int i = 0; i < kLocalOptionCount; ++i) {
    // Among radio buttons sharing a parent, Qt refuses to uncheck the checked one directly;
    // checking the chosen one clears it, so the loop's order does not matter.
    options_[i]->setChecked(s.LocalOption == i);
    // Tab stops at the chosen button only; the arrow keys move in the group.
    options_[i]->setFocusPolicy(s.LocalOption == i ? Qt::StrongFocus : Qt::ClickFocus);
  }
  texts_[kCardBox]->setVisible(model_.cardBoxVisible());
  cardCover_->setVisible(!model_.cardBoxVisible());

  for (const auto& [group, caption] : captions_) {
    SetColours(caption, group == model_.highlightedGroup() ? kCaptionRed : Qt::black, Qt::white);
  }
  // A value that matches no list index leaves all labels unlit.
  const int lit = model_.highlightedListLabel();
  for (int i = 0; i < kListCount; ++i) {
    if (i == lit) {
      SetColours(listLabels_[i], Qt::white, Qt::black);
      listLabelGrey_[i] = false;  // the grey does not come back
    } else {
      SetColours(listLabels_[i], listLabelGrey_[i] ? Qt::gray : Qt::black, Qt::white);
    }
  }

  // Focus the model moved itself (activation, a button's key, the card erase).
  const SetupField f = model_.focused();
  // Acts only when the model's field differs from the last one handled, so an ordinary repaint
  // does not pull the focus back. It comes after the visibility changes above because a hidden
  // card box cannot take the focus.
  if (isVisible() && f != shownFocus_) {
    shownFocus_ = f;
    QWidget* w = control(f);
    if (w && !w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  }
  refreshing_ = false;
}

}  // namespace pivdor
