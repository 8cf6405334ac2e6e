#pragma once
// What the installer's dialogs share: a fixed border with neither minimise
// nor maximise, positions in twips, and the background that the setup
// picture decides (white, or light grey when the picture was loaded).
#include <QColor>
#include <QDialog>
#include <QRect>
#include <functional>

namespace pivdor::installer {

enum class Backdrop { White, LightGrey };

QColor BackdropColour(Backdrop backdrop);
// A twip rectangle in this screen's pixels.
QRect PixelRectOfTwips(const QWidget* widget, int left, int top, int width, int height);
int PixelsOfTwips(const QWidget* widget, int twips);

// A dialog that no key or window-manager command closes: only its buttons
// end it. Its client area is `width` x `height` twips.
class InstallerDialog : public QDialog {
  Q_OBJECT
 public:
  InstallerDialog(Backdrop backdrop, int width, int height, QWidget* parent);

  // Called when the dialog is shown and each time it becomes active (the
  // system menu is emptied then).
  std::function<void(QWidget*)> onActivated;

 protected:
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace pivdor::installer
