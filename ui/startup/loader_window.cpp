/*
 * Paints the start-up splash from a picture made once in the constructor. The window is first
 * sized in twips, then the logo, texts and line are drawn into an image of the client area, and
 * each paint puts that image inside a hand-drawn border. Becoming active shrinks the window
 * without redrawing the image, so the smaller window shows only its top-left part. Sizes and cell
 * positions both go through the screen's dots per inch, which keeps them in step.
 */
#include "ui/startup/loader_window.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "core/light_grey.h"
#include "core/twips.h"
#include "core/version.h"
#include "ui/common/font_face_qt.h"
#include "ui/common/sharp_picture_qt.h"

namespace pivdor {
namespace {

const QColor kGrey(kLightGrey);
const QColor kDarkCyan(0, 128, 128);

// Drawing coordinates are character cells of 120 twips across, 240 down.
constexpr int kCellWidth = 120;
constexpr int kCellHeight = 240;

// Position is in character cells, size in points; fractions of a cell are allowed.
struct SplashText {
  const char* text;
  double column;
  double row;
  double points;
  bool bold;
  bool italic;
  QColor colour;
};

}  // namespace

LoaderWindow::LoaderWindow(const std::filesystem::path& logoFile, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  // The opaque-paint attribute tells Qt not to clear the background first, so paintEvent must
  // cover every pixel of the window itself.
  setWindowTitle(QString::fromLatin1(kProductTitle));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Format by content: the file's suffix names no image type.
  logo_.load(QString::fromStdString(logoFile.string()));
  // The size must be set before drawOnce, which takes the image's size from the window's.
  resizeTwips(kLoadWidth, kLoadHeight);
  drawOnce();
}

// Without a screen 96 dpi is assumed, or 15 twips to a pixel: 3400 x 2300 twips become 227 x 153
// pixels.
void LoaderWindow::resizeTwips(int width, int height) {
  const QScreen* s = screen();
  const double dpiX = s != nullptr ? s->logicalDotsPerInchX() : 96.0;
  const double dpiY = s != nullptr ? s->logicalDotsPerInchY() : 96.0;
  resize(TwipsToPixels(width, dpiX), TwipsToPixels(height, dpiY));
}

// Goes from cells to twips to pixels, relative to the client area: cell (14, 3.5) is 1680 x 840
// twips, which is pixel (112, 56) at 96 dpi.
QPoint LoaderWindow::cell(double column, double row) const {
  const QScreen* s = screen();
  const double dpiX = s != nullptr ? s->logicalDotsPerInchX() : 96.0;
  const double dpiY = s != nullptr ? s->logicalDotsPerInchY() : 96.0;
  return {TwipsToPixels(static_cast<int>(column * kCellWidth), dpiX),
          TwipsToPixels(static_cast<int>(row * kCellHeight), dpiY)};
}

void LoaderWindow::drawOnce() {
  // At the screen's density, so that the text stays sharp on a dense screen.
  const qreal scale = PictureScale();
  drawing_ = QImage((size() - QSize(2 * kFrame, 2 * kFrame)) * scale, QImage::Format_RGB32);
  // Set before the painter starts, so that the drawing below can use the same logical pixels as
  // the window whatever the scale.
  drawing_.setDevicePixelRatio(scale);
  drawing_.fill(kGrey);
  QPainter p(&drawing_);
  if (!logo_.isNull()) p.drawPixmap(0, 0, logo_);

  static const SplashText kTexts[] = {
      {kVersionText, 14, 3.5, 20, true, false, kDarkCyan},
      {kProductTitle, 10, 1.2, 18, true, false, Qt::black},
      {"for Windows", 18, 2.55, 8.25, false, true, Qt::black},
      {"Please wait...", 12, 7.5, 9.75, true, false, Qt::black},
  };
  for (const SplashText& t : kTexts) {
    QFont font = ArialFace();
    font.setPointSizeF(t.points);
    font.setBold(t.bold);
    font.setItalic(t.italic);
    p.setFont(font);
    p.setPen(t.colour);
    const QPoint at = cell(t.column, t.row);
    // The rectangle only fixes the top-left corner; with clipping off, its generous size does not
    // matter.
    p.drawText(QRect(at, QSize(drawing_.width(), drawing_.height())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromLatin1(t.text));
  }
  p.setPen(QPen(Qt::black, 2));
  const QPoint from = cell(9, 7);
  const QPoint to = cell(26, 7);
  p.drawLine(from, QPoint(to.x(), from.y()));
}

void LoaderWindow::paintEvent(QPaintEvent*) {
  if (windowState() & Qt::WindowMaximized) {
    // Never shown maximised; back to normal once this paint is done.
    QTimer::singleShot(0, this, [this] { showNormal(); });
  }
  QPainter p(this);
  p.fillRect(rect(), kGrey);
  // The dialog border: a dark outline, then a raised edge.
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  p.setPen(Qt::black);
  p.drawRect(outer);
  p.setPen(Qt::white);
  p.drawLine(1, 1, outer.right() - 1, 1);
  p.drawLine(1, 1, 1, outer.bottom() - 1);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(outer.right() - 1, 1, outer.right() - 1, outer.bottom() - 1);
  p.drawLine(1, outer.bottom() - 1, outer.right() - 1, outer.bottom() - 1);
  // Clipping to the client area keeps the drawing off the right and bottom border once the window
  // is smaller than the drawing.
  const QRect client = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
  p.setClipRect(client);
  p.drawImage(client.topLeft(), drawing_);
}

// The same event also arrives when the window stops being active, hence the second test.
void LoaderWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The top-left corner stays: only the size changes.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    resizeTwips(kActiveWidth, kActiveHeight);
  }
}

}  // namespace pivdor
