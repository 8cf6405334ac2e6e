/*
 * Presents the log list to assistive technology as a list whose row objects are made on demand.
 * The factory gives a LogListView its LogListAccessible, and childAt() and focusChild() both go
 * through child(), which finds or makes a row object. rows_ maps row numbers to ids registered
 * with QAccessible, and order_ remembers the order in which they were made. A row object holds
 * just the view and its number, and reads text, place and state from the view when asked.
 */
#include "ui/logviewer/log_list_accessible_qt.h"

#include <QPointer>
#include <QScrollBar>
#include <QWindow>
#include <climits>

#include "ui/logviewer/log_list_view_qt.h"

namespace pivdor {
namespace {

class LogRowAccessible : public QAccessibleInterface {
 public:
  LogRowAccessible(LogListView* view, int row) : view_(view), row_(row) {}

  int row() const { return row_; }

  // index() uses the view and its model unchecked, so callers test this first. It turns false when
  // the view is destroyed, which clears the QPointer, or when the model shrinks below this row.
  bool isValid() const override {
    return view_ && view_->model() != nullptr &&
           row_ < view_->model()->rowCount(view_->rootIndex());
  }
  // A row has no QObject behind it; it is found again through the id that child() registers.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return index().data(Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid() || !inSight()) return {};
    // A row can be wider than the viewport, so it is cut to the part in sight before being moved
    // to screen coordinates.
    const QRect local = view_->visualRect(index()).intersected(view_->viewport()->rect());
    return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
  }

  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    const QModelIndex i = index();
    s.selected = view_->selectionModel() != nullptr && view_->selectionModel()->isSelected(i);
    s.focused = view_->hasFocus() && view_->currentIndex() == i;
    if (!inSight()) {
      s.invisible = true;
      s.offscreen = true;
    }
    return s;
  }

 private:
  QModelIndex index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }
  bool inSight() const {
    const int top = view_->firstVisibleRow();
    return view_->isVisible() && row_ >= top && row_ < top + view_->visibleRows();
  }

  QPointer<LogListView> view_;
  int row_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Null lets Qt try other factories. The name comes from the meta-object because it includes the
  // namespace.
  if (className != QLatin1String(LogListView::staticMetaObject.className())) return nullptr;
  auto* view = qobject_cast<LogListView*>(object);
  return view != nullptr ? new LogListAccessible(view) : nullptr;
}

}  // namespace

LogListAccessible::LogListAccessible(LogListView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

// The row objects belong to QAccessible's registry, not to this map of ids, so they have to be
// deleted through it.
LogListAccessible::~LogListAccessible() { forgetRows(); }

void LogListAccessible::install() {
  // The static's initializer runs once, so many views still install a single factory.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

LogListView* LogListAccessible::view() const { return static_cast<LogListView*>(widget()); }

QAccessible::Role LogListAccessible::role() const { return QAccessible::List; }

QString LogListAccessible::text(QAccessible::Text t) const { return QAccessibleWidget::text(t); }

int LogListAccessible::childCount() const {
  const LogListView* v = view();
  if (v->model() == nullptr) return 0;
  return v->model()->rowCount(v->rootIndex());
}

QAccessibleInterface* LogListAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (const auto kept = rows_.find(index); kept != rows_.end()) {
    // The id may no longer lead to an object; the entry is then dropped and the row made anew.
    if (QAccessibleInterface* row = QAccessible::accessibleInterface(kept->second)) return row;
    rows_.erase(kept);
  }
  // Rows go in the order they were made; asking for a kept row does not renew its turn. With 256
  // kept, asking for row 256 after rows 0 to 255 deletes row 0.
  while (rows_.size() >= kKeptRows && !order_.empty()) {
    const int oldest = order_.front();
    order_.pop_front();
    const auto gone = rows_.find(oldest);
    // order_ can name a row that rows_ no longer holds. Skipping it frees nothing, so the loop
    // goes on to the next.
    if (gone == rows_.end()) continue;
    QAccessible::deleteAccessibleInterface(gone->second);
    rows_.erase(gone);
  }
  auto* row = new LogRowAccessible(view(), index);
  rows_[index] = QAccessible::registerAccessibleInterface(row);
  order_.push_back(index);
  return row;
}

int LogListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* row = dynamic_cast<const LogRowAccessible*>(child);
  // A child of another kind, or a row past the end of the model, has no place in the list.
  if (row == nullptr || !row->isValid()) return -1;
  return row->row();
}

QAccessibleInterface* LogListAccessible::childAt(int x, int y) const {
  const LogListView* v = view();
  // The point comes in screen coordinates, while indexAt() works in those of the viewport.
  const QModelIndex index = v->indexAt(v->viewport()->mapFromGlobal(QPoint(x, y)));
  return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* LogListAccessible::focusChild() const {
  const LogListView* v = view();
  if (!v->hasFocus() || !v->currentIndex().isValid()) return nullptr;
  return child(v->currentIndex().row());
}

void LogListAccessible::forgetRows() {
  for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
  rows_.clear();
  order_.clear();
}

}  // namespace pivdor
