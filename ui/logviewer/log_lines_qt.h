#pragma once
// The viewer's list rows for its view, read from the LogList on demand:
// a million entries cost no widget items and no copies. The row count is
// kept here and follows the model's LinesChange reports, so a view never
// sees rows change without being told; so is the row of the longest line,
// which the view's width follows.
#include <QAbstractListModel>

#include "log/log_list.h"
#include "ui/logviewer/log_viewer_model.h"

namespace pivdor {

class LogLines : public QAbstractListModel {
 public:
  explicit LogLines(const LogList& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  void apply(const LinesChange& change);

 private:
  void takeLongest(std::size_t first, std::size_t count);

  const LogList& list_;
  int rows_ = 0;
  std::size_t longest_ = 0;
};

}  // namespace pivdor
