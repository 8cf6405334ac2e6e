#pragma once
// The start-up splash: title, version and "Please wait..." over the logo,
// shown while the settings load. It has no controls and no caption; what it
// draws is drawn once into its own picture, which every paint shows again.
// It neither places nor shows itself: the start-up sequence does.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <filesystem>

namespace pivdor {

class LoaderWindow : public QWidget {
  Q_OBJECT
 public:
  // A logo that is missing or unreadable leaves the splash without picture.
  explicit LoaderWindow(const std::filesystem::path& logoFile, QWidget* parent = nullptr);

  // Whole-window sizes, frame included.
  static constexpr int kLoadWidth = 3400;
  static constexpr int kLoadHeight = 2300;
  static constexpr int kActiveWidth = 2610;
  static constexpr int kActiveHeight = 1450;

  // What has been drawn, client area only.
  const QImage& drawing() const { return drawing_; }
  bool hasLogo() const { return !logo_.isNull(); }
  // Where the client area starts inside the frame, in pixels.
  int frameWidth() const { return kFrame; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static constexpr int kFrame = 4;  // a dialog border's width at 96 dpi

  void resizeTwips(int width, int height);
  void drawOnce();
  QPoint cell(double column, double row) const;

  QPixmap logo_;
  QImage drawing_;
};

}  // namespace pivdor
