/*
 * Feeds a Qt view from a LogList it does not own, with its own row count that moves only inside
 * apply, between the begin and end calls Qt asks for. The list changes first and apply reports it
 * afterwards. In between, data checks rows against the live list, so a row that is already gone
 * yields an empty value.
 */
#include "ui/logviewer/log_lines_qt.h"

#include <algorithm>
#include <climits>

#include "core/windows1252_qt.h"

namespace pivdor {
namespace {

// Qt counts rows in int, so a longer list shows its first INT_MAX lines.
int Rows(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); }

}  // namespace

LogLines::LogLines(const LogList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(Rows(list.size())) {}

int LogLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant LogLines::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.size()) return {};
  return FromWindows1252(list_.line(static_cast<std::size_t>(index.row())));
}

void LogLines::apply(const LinesChange& change) {
  switch (change.kind) {
    case LinesChange::Kind::Reset:
      beginResetModel();
      rows_ = Rows(list_.size());
      endResetModel();
      break;
    case LinesChange::Kind::Replaced: {
      const QModelIndex first = index(static_cast<int>(change.first));
      const QModelIndex last = index(static_cast<int>(change.first + change.count - 1));
      emit dataChanged(first, last, {Qt::DisplayRole});
      break;
    }
    case LinesChange::Kind::Appended: {
      const int total = Rows(list_.size());
      if (total <= rows_) break;
      // With 3 rows known and 5 in the list, rows 3 to 4 are inserted.
      beginInsertRows(QModelIndex(), rows_, total - 1);
      rows_ = total;
      endInsertRows();
      break;
    }
  }
}

}  // namespace pivdor
