#pragma once
// The installer's main window: maximised behind its dialogs. Without the
// setup picture it shows the blue gradient and the shadowed title; with it,
// the picture over light grey.
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace pivdor::installer {

class InstallerMainWindow : public QWidget {
  Q_OBJECT
 public:
  // Paints the background of the whole window (the gradient).
  using Background = std::function<void(QPainter&, const QSize&)>;

  explicit InstallerMainWindow(QWidget* parent = nullptr);

  // A null picture means none was loaded.
  void setUp(const QString& title, const QPixmap& setupPicture, Background background);
  bool pictureLoaded() const { return !picture_.isNull(); }
  QLabel* setupLogo() const { return logo_; }
  const QString& titleText() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* logo_;
  QPixmap picture_;
  QString title_;
  Background background_;
};

}  // namespace pivdor::installer
