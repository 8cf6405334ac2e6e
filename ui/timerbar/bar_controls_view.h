#pragma once
// The small controls the timer bar is built from: a 3-D command button that
// shows a picture beside its caption and reacts to clicks and focus like any
// button, and the flash indicator. They draw and nothing else; the bar
// forwards their events to its model.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace pivdor {

// A caption with "&" marks its Alt letter by underlining it; the bar handles
// the Alt keys itself, so the button registers no shortcut of its own.
class BarButton : public QAbstractButton {
 public:
  explicit BarButton(QWidget* parent);

  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }
  // What a screen reader says for the button: its purpose, followed by what
  // it shows when that is a value ("Seconds: 12"); a button with neither
  // purpose nor caption says nothing.
  enum class Spoken { PurposeOnly, PurposeAndCaption };
  void setPurpose(const QString& purpose, Spoken spoken);
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateAccessibleName();

  QString caption_;
  QString purpose_;
  Spoken spoken_ = Spoken::PurposeAndCaption;
  QPixmap picture_;
  struct Fitted {
    QString caption;
    int width = -1;
    QFont base;
    QFont font;
  } fitted_;
};

class LedView : public QWidget {
 public:
  explicit LedView(QWidget* parent);
  void setColour(const QColor& colour);
  const QColor& colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// The docking button's 13 x 15 pixel picture: an arrow to either edge.
QPixmap DockArrowPicture();

}  // namespace pivdor
