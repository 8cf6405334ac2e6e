/*
 * Serves the log list to a Qt view as a one-column model that decodes a line only when asked for
 * it. The list has already changed when apply() runs, so the model keeps its own row count and
 * moves it between Qt's begin and end calls. It also tracks the row of the longest line by stored
 * length.
 */
#include "ui/logviewer/log_lines_qt.h"

#include <algorithm>
#include <climits>

#include "core/windows1252_qt.h"
#include "ui/logviewer/log_list_view_qt.h"

namespace pivdor {
namespace {

// Qt numbers rows with int, so a longer list is cut at INT_MAX.
int Rows(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); }

}  // namespace

LogLines::LogLines(const LogList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(Rows(list.size())) {
  takeLongest(0, list.size());
}

void LogLines::takeLongest(std::size_t first, std::size_t count) {
  const PackedLines& lines = list_.lines();
  // The kept row may be past the end of a list that shrank; the search then starts from row 0.
  if (longest_ >= lines.size()) longest_ = 0;
  std::size_t longest = longest_ < lines.size() ? lines[longest_].size() : 0;
  for (std::size_t i = first; i < first + count && i < lines.size(); ++i) {
    if (lines[i].size() > longest) {
      longest = lines[i].size();
      longest_ = i;
    }
  }
}

int LogLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant LogLines::data(const QModelIndex& index, int role) const {
  // The view asks this of the root, an invalid index, so it must come before the check that turns
  // invalid indexes away.
  if (!index.isValid() && role == LogListView::kWidestRowRole) {
    return static_cast<int>(std::min<std::size_t>(longest_, INT_MAX));
  }
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.size()) return {};
  return FromWindows1252(list_.line(static_cast<std::size_t>(index.row())));
}

void LogLines::apply(const LinesChange& change) {
  switch (change.kind) {
    case LinesChange::Kind::Reset:
      beginResetModel();
      rows_ = Rows(list_.size());
      longest_ = 0;
      takeLongest(0, list_.size());
      endResetModel();
      break;
    case LinesChange::Kind::Replaced: {
      // A line that became shorter leaves the width as it was.
      takeLongest(change.first, change.count);
      const QModelIndex first = index(static_cast<int>(change.first));
      const QModelIndex last = index(static_cast<int>(change.first + change.count - 1));
      emit dataChanged(first, last, {Qt::DisplayRole});
      break;
    }
    case LinesChange::Kind::Appended: {
      const int total = Rows(list_.size());
      if (total <= rows_) break;
      // Must precede endInsertRows(), which makes the view work out its width from the longest
      // row.
      takeLongest(change.first, change.count);
      beginInsertRows(QModelIndex(), rows_, total - 1);
      rows_ = total;
      endInsertRows();
      break;
    }
  }
}

}  // namespace pivdor
