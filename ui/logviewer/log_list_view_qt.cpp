/*
 * Draws and hit-tests rows of equal height by arithmetic on the scroll bars. The vertical bar
 * counts rows and the horizontal one pixels, so a row's top is its distance from the first visible
 * row times rowHeight(), and painting, hit tests and selection share that rule. The height is
 * measured once and kept until a reset or a font or style change clears it. updateGeometries()
 * derives both bar ranges and has to run again whenever the rows, the widest line, the height or
 * the viewport change.
 */
#include "ui/logviewer/log_list_view_qt.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/logviewer/log_list_accessible_qt.h"

namespace pivdor {

LogListView::LogListView(QWidget* parent) : QAbstractItemView(parent) {
  // The factory has to be in place before a client first asks for this view's interface.
  LogListAccessible::install();
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  setAutoScroll(true);
}

int LogListView::rows() const { return model() != nullptr ? model()->rowCount(rootIndex()) : 0; }

int LogListView::rowHeight() const {
  if (rowHeight_ == 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = rows() > 0 ? model()->index(0, 0, rootIndex()) : QModelIndex();
    const int hinted = first.isValid() ? itemDelegate()->sizeHint(option, first).height() : 0;
    // The first row's hint stands for all rows; an empty list goes by the font alone. The floor of
    // 1 is needed because visibleRows() and rowAtY() divide by this height.
    rowHeight_ = std::max({hinted, fontMetrics().height(), 1});
  }
  return rowHeight_;
}

int LogListView::firstVisibleRow() const { return verticalScrollBar()->value(); }

// Counts whole rows: 105 pixels at 20 a row give 5. A viewport lower than one row still counts as
// 1, which keeps page steps and scroll positions meaningful.
int LogListView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

// With rows 20 pixels high, y = -1 and y = -20 give offset -1 and y = -21 gives -2; plain division
// would put y = -1 on the first visible row. The result can lie outside the list, so callers clamp
// or check it.
int LogListView::rowAtY(int y) const {
  const int h = rowHeight();
  // Rows above the viewport have negative y: round towards minus infinity.
  const int offset = y >= 0 ? y / h : -((-y + h - 1) / h);
  return firstVisibleRow() + offset;
}

int LogListView::contentWidth() const {
  if (model() == nullptr || rows() == 0) return 0;
  const QVariant widest = model()->data(rootIndex(), kWidestRowRole);
  // A model that does not know the role has row 0 measured instead. The clamp keeps a row number
  // from the model inside the list. Just one row is measured, so the cost does not grow with the
  // log.
  const int row = widest.isValid() ? std::clamp(widest.toInt(), 0, rows() - 1) : 0;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return itemDelegate()->sizeHint(option, model()->index(row, 0, rootIndex())).width();
}

QRect LogListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model()) return {};
  const int h = rowHeight();
  // Wide enough to reach the right edge even when scrolled: a viewport of 300 at offset 50 needs
  // 350, running from -50 to 300.
  const int width = std::max(viewport()->width() + horizontalOffset(), contentWidth());
  return QRect(-horizontalOffset(), (index.row() - firstVisibleRow()) * h, width, h);
}

void LogListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  updateGeometries();  // an edited line may be the widest now
}

void LogListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int row = index.row();
  const int top = firstVisibleRow();
  const int shown = visibleRows();
  int newTop = top;
  switch (hint) {
    case EnsureVisible:
      if (row < top) {
        // Moves just far enough for the row to become the last whole one: with 5 rows shown from
        // row 10, row 20 gives a new top of 16, showing rows 16 to 20.
        newTop = row;
      } else if (row >= top + shown) {
        newTop = row - shown + 1;
      }
      break;
    case PositionAtTop:
      newTop = row;
      break;
    case PositionAtBottom:
      newTop = row - shown + 1;
      break;
    case PositionAtCenter:
      newTop = row - shown / 2;
      break;
  }
  // The bar limits the value to its range, so a negative top or one past the end needs no check
  // above.
  verticalScrollBar()->setValue(newTop);
}

QModelIndex LogListView::indexAt(const QPoint& point) const {
  // rowAtY() would give a point above the viewport a row that is scrolled out of sight, so such
  // points are refused here.
  if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) return {};
  const int row = rowAtY(point.y());
  if (row < 0 || row >= rows()) return {};
  return model()->index(row, 0, rootIndex());
}

QModelIndex LogListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = rows();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    // With no current row, End starts at the last row and every other key at the first.
    return model()->index(action == MoveEnd ? count - 1 : 0, 0, rootIndex());
  }
  int row = current.row();
  // One row less than a page, so that a step from the bottom row keeps that row in sight: with 10
  // shown, the move is 9.
  const int page = std::max(1, visibleRows() - 1);
  switch (action) {
    case MoveUp:
    case MovePrevious:
      --row;
      break;
    case MoveDown:
    case MoveNext:
      ++row;
      break;
    case MovePageUp:
      row -= page;
      break;
    case MovePageDown:
      row += page;
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = count - 1;
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

int LogListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

// In pixels, unlike the bar's own value, to match horizontalOffset().
int LogListView::verticalOffset() const { return firstVisibleRow() * rowHeight(); }

bool LogListView::isIndexHidden(const QModelIndex&) const { return false; }

void LogListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const int count = rows();
  if (count == 0 || selectionModel() == nullptr) return;
  // Dragging upwards or to the left can give a rectangle of negative size.
  const QRect r = rect.normalized();
  // Negative y reaches rows scrolled out above, so a selection begun there still takes them in.
  // Beyond either end of the list the nearest row is used.
  const int first = std::clamp(rowAtY(r.top()), 0, count - 1);
  const int last = std::clamp(rowAtY(r.bottom()), 0, count - 1);
  const QItemSelection selection(model()->index(first, 0, rootIndex()),
                                 model()->index(last, 0, rootIndex()));
  selectionModel()->select(selection, command);
}

QRegion LogListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const int top = firstVisibleRow();
  // One past the whole rows, to include a row cut off at the bottom: with top 10 and 5 whole rows,
  // rows 10 to 15 count.
  const int bottom = top + visibleRows();
  const int h = rowHeight();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    const int first = std::max(range.top(), top);
    const int last = std::min(range.bottom(), bottom);
    if (first > last) continue;
    region += QRect(0, (first - top) * h, viewport()->width(), (last - first + 1) * h);
  }
  return region;
}

void LogListView::updateGeometries() {
  const int count = rows();
  const int shown = visibleRows();
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(shown);
  // The highest value puts the last row at the bottom: 501 rows with 20 shown give a range of 0 to
  // 481.
  verticalScrollBar()->setRange(0, std::max(0, count - shown));
  const int width = contentWidth();
  horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  QAbstractItemView::updateGeometries();
}

void LogListView::paintEvent(QPaintEvent* event) {
  if (model() == nullptr) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QModelIndex current = currentIndex();
  const int count = rows();
  // Only rows touching the exposed area are painted, whatever the length of the list. An empty
  // list makes last -1 and the loop does not run.
  const int first = std::max(0, rowAtY(event->rect().top()));
  const int last = std::min(count - 1, rowAtY(event->rect().bottom()));
  const QStyle::State base = option.state;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0, rootIndex());
    option.rect = visualRect(index);
    // Starts afresh for each row, or the selected and focus flags of one row would carry over to
    // the next.
    option.state = base;
    if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
      option.state |= QStyle::State_Selected;
    }
    if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

// Scrolling three rows down arrives as dy = -3 and, at 20 pixels a row, moves the picture by -60.
void LogListView::scrollContentsBy(int dx, int dy) {
  // The vertical bar counts rows; the viewport scrolls by pixels.
  viewport()->scroll(dx, dy * rowHeight());
}

void LogListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  updateGeometries();
  // Only rows now in sight need painting.
  const int top = firstVisibleRow();
  if (end >= top && start <= top + visibleRows()) viewport()->update();
}

void LogListView::reset() {
  QAbstractItemView::reset();
  // The query makes an interface where there is none, so it is left out while accessibility is not
  // active.
  if (QAccessible::isActive()) {
    // The rows a screen reader was given name lines that are gone.
    if (auto* list =
            dynamic_cast<LogListAccessible*>(QAccessible::queryAccessibleInterface(this))) {
      list->forgetRows();
    }
  }
  // Must be cleared before updateGeometries(), which measures the height again from the new first
  // row.
  rowHeight_ = 0;
  verticalScrollBar()->setValue(0);
  updateGeometries();
  viewport()->update();
}

void LogListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // A screen reader follows the current row.
  if (QAccessible::isActive() && current.isValid() && hasFocus()) {
    QAccessibleEvent event(this, QAccessible::Focus);
    // The child number is the row number, as LogListAccessible::child() takes it.
    event.setChild(current.row());
    QAccessible::updateAccessibility(&event);
  }
  QAbstractItemView::currentChanged(current, previous);
}

void LogListView::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  if (QAccessible::isActive()) {
    // One event for the list, not one a row: a Ctrl+A over a million rows
    // must not send a million.
    QAccessibleEvent event(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
  }
}

void LogListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Cleared first, or updateGeometries() would set the ranges from the height of the old font or
    // style.
    rowHeight_ = 0;
    updateGeometries();
  }
  QAbstractItemView::changeEvent(event);
}

void LogListView::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  updateGeometries();
}

}  // namespace pivdor
