#pragma once
// The log viewer's list: rows of one height, one under another, drawn and
// hit-tested by arithmetic. A QListView lays out every row again on each
// change of the model, which on a log of a million entries makes every
// logged call cost a walk over all of them; here a new row costs the same
// whatever the list holds.
//
// Selection, the current row, keys and mouse are QAbstractItemView's, as in
// any list; what a screen reader reads of it is LogListAccessible.
#include <QAbstractItemView>

namespace pivdor {

class LogListView : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit LogListView(QWidget* parent = nullptr);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

  // The model's data of the root under this role is the row of its widest
  // line: the rows are as wide as that one.
  static constexpr int kWidestRowRole = Qt::UserRole + 1;

  int contentWidth() const;
  // Rows fully in sight.
  int visibleRows() const;
  int firstVisibleRow() const;
  int rowHeight() const;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void reset() override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int rows() const;
  int rowAtY(int y) const;  // y in the viewport, any row number

  mutable int rowHeight_ = 0;  // 0: to be measured
};

}  // namespace pivdor
