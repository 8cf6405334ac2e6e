#pragma once
// StatusDlg: the progress window while the files are installed: the source
// and destination file, and the bar. It is shown without waiting.
#include <QLabel>
#include <QWidget>

#include "installer/app/dialog_look_window.h"
#include "installer/app/gauge.h"

namespace pivdor::installer {

// Picture2: shows what the gauge computed (the fill from the left edge and
// the percentage centred), repainted at once.
class GaugeView : public QWidget {
  Q_OBJECT
 public:
  explicit GaugeView(QWidget* parent);
  // Asks `gauge` for its picture at this bar's size and this font's text size.
  void show(const Gauge& gauge, bool logoLoaded);
  const GaugePicture& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GaugePicture picture_;
};

class StatusDialog : public InstallerDialog {
  Q_OBJECT
 public:
  explicit StatusDialog(Backdrop backdrop, QWidget* parent = nullptr);

  QLabel* sourceLabel() const { return source_; }
  QLabel* destinationLabel() const { return destination_; }
  GaugeView* gauge() const { return gauge_; }
  // The hidden `total`: the estimated byte total as decimal text.
  const QString& total() const { return total_; }
  void setTotal(const QString& total) { total_ = total; }

  void showFiles(const QString& source, const QString& destination);

 private:
  QLabel* source_;
  QLabel* destination_;
  GaugeView* gauge_;
  QString total_;
};

}  // namespace pivdor::installer
