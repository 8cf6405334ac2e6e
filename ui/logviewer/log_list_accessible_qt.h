#pragma once
// What a screen reader reads of the log list (LogListView): a list whose
// rows are list items named by their lines. A row's accessible object is
// made when a client asks for that row and is kept only while it is among
// the last few asked for: a client that walks a million rows makes a
// million objects one after another, never a million at once, and asking
// for a row again gives it again.
#include <QAccessibleWidget>
#include <deque>
#include <unordered_map>

namespace pivdor {

class LogListView;

class LogListAccessible : public QAccessibleWidget {
 public:
  // How many row objects are kept at most.
  static constexpr std::size_t kKeptRows = 256;

  explicit LogListAccessible(LogListView* view);
  ~LogListAccessible() override;

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The model's rows were replaced: the kept row objects name old lines.
  void forgetRows();
  std::size_t keptRows() const { return rows_.size(); }

  // Makes the view's class answer with this interface; once per program.
  static void install();

 private:
  LogListView* view() const;

  mutable std::unordered_map<int, QAccessible::Id> rows_;
  mutable std::deque<int> order_;  // the kept rows, oldest first
};

}  // namespace pivdor
