/*
 * Shows the modal about box: a logo, fixed texts, two rules, and lines of system facts read once
 * while the box is built. RunAboutBox() creates the box, lets a hook place it, then blocks until
 * it is closed. Optional hooks handle the topmost state and the system menu; they run from the
 * show and change events, because activation calls for them again.
 */
#include "ui/startup/about_box_window.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/light_grey.h"
#include "core/system_facts.h"
#include "core/twips.h"
#include "core/version.h"
#include "ui/common/font_face_qt.h"
#include "ui/startup/about_box_layout.h"
#include "ui/startup/about_texts.h"

namespace pivdor {
namespace {

const QColor kGrey(kLightGrey);

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AboutBox::AboutBox(const std::filesystem::path& logoFile, SystemFactsReader& facts,
                   AboutBoxHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      hooks_(std::move(hooks)) {
  // Without a screen, dpi_ keeps its initial value. It must be settled before the conversions
  // below.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dpi_ = screen->logicalDotsPerInchY();
  }
  setWindowTitle(QStringLiteral("About Pivdor Pro"));
  setObjectName("AboutBox");
  setModal(true);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kGrey);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  // Set before any label is made: labels inherit this font, and addLabel() measures text with it.
  QFont font = ArialFace();
  font.setPointSizeF(8.25);
  setFont(font);
  // At 96 dpi the client area is 390 by 257 pixels: 5970 - 120 = 5850 twips wide and 4275 - 300 -
  // 120 = 3855 high, at 15 twips a pixel.
  setFixedSize(TwipsToPixels(kAboutClientWidth, dpi_), TwipsToPixels(kAboutClientHeight, dpi_));

  picture_ = new QLabel(this);
  picture_->setObjectName(kAboutImage.name);
  picture_->setAccessibleName(QStringLiteral("Pivdor Pro logo"));
  // Stretches the image to the label's box, 35 by 54 pixels at 96 dpi, whatever its own size or
  // proportions.
  picture_->setScaledContents(true);
  picture_->setGeometry(TwipsToPixels(kAboutImage.left, dpi_), TwipsToPixels(kAboutImage.top, dpi_),
                        TwipsToPixels(kAboutImage.width, dpi_),
                        TwipsToPixels(kAboutImage.height, dpi_));
  // Format by content: the file's suffix names no image type.
  QPixmap logo;
  // If the file cannot be loaded the label stays empty and the box still opens.
  if (logo.load(QString::fromStdString(logoFile.string()))) picture_->setPixmap(logo);

  for (const AboutControl& l : kAboutFixedLabels) {
    addLabel(l.name, QString::fromLatin1(l.text), l.left, l.top, l.width);
  }
  for (const AboutLine& l : kAboutLines) {
    auto* line = new QFrame(this);
    line->setObjectName(l.name);
    line->setAutoFillBackground(true);
    QPalette black = line->palette();
    black.setColor(QPalette::Window, Qt::black);
    line->setPalette(black);
    // The width is the difference of the two rounded edges, so the right end lands on its own
    // rounded position: at 96 dpi from 82 to 378, 296 pixels. The thickness is one pixel at any
    // dpi.
    line->setGeometry(TwipsToPixels(l.left, dpi_), TwipsToPixels(l.top, dpi_),
                      TwipsToPixels(l.right, dpi_) - TwipsToPixels(l.left, dpi_), 1);
  }

  // The facts are a snapshot; the labels do not change while the box is open.
  const AboutTexts texts = AboutTextsFor(facts.read());
  addLabel(kAboutModus.name, Text(texts.modus), kAboutModus.left, kAboutModus.top,
           kAboutModus.width);
  // A width of 0 sizes the label to its text, whose length is known only now.
  addLabel(kAboutMemory.name, Text(texts.memory), kAboutMemory.left, kAboutMemory.top, 0);
  addLabel(kAboutResources.name, Text(texts.resources), kAboutResources.left, kAboutResources.top,
           0);

  ok_ = new QPushButton(QString::fromLatin1(kAboutOk.text), this);
  ok_->setObjectName(kAboutOk.name);
  ok_->setAccessibleName(QStringLiteral("OK"));
  // As the default button, OK also answers Enter.
  ok_->setDefault(true);
  ok_->setGeometry(TwipsToPixels(kAboutOk.left, dpi_), TwipsToPixels(kAboutOk.top, dpi_),
                   TwipsToPixels(kAboutOk.width, dpi_), TwipsToPixels(kAboutOk.height, dpi_));
  ok_->setFocus(Qt::OtherFocusReason);
  // accept() ends the exec() started by showModal().
  connect(ok_, &QPushButton::clicked, this, [this] {
    picture_->clear();
    accept();
  });
  // Esc is the dialog's own close key; OK, the only control that takes the
  // focus, passes it on.
}

// The label is created with its parent so that it has the dialog's font when its size hint is
// taken. Plain text format keeps characters such as < from being read as markup. The height is the
// same for all labels, 13 pixels at 96 dpi.
QLabel* AboutBox::addLabel(const char* name, const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  const int w = width > 0 ? TwipsToPixels(width, dpi_) : label->sizeHint().width();
  label->setGeometry(TwipsToPixels(left, dpi_), TwipsToPixels(top, dpi_), w,
                     TwipsToPixels(kAboutLabelHeight, dpi_));
  return label;
}

void AboutBox::showModal() { exec(); }

void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  applyHints();
}

void AboutBox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    // Some window managers offer minimising whatever the hints say; a
    // hidden modal box would leave every other window of the program
    // waiting for it. Back at once, after the state change is done.
    QTimer::singleShot(0, this, [this] {
      showNormal();
      activateWindow();
    });
  }
  // This event also arrives when the box loses activation, so the check limits the hooks to
  // gaining it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (hooks_.makeTopMost) hooks_.makeTopMost(this);
    applyHints();
  }
}

void AboutBox::applyHints() {
  if (hooks_.trimSystemMenu) hooks_.trimSystemMenu(this);
}

// The placing hook runs on the finished but still hidden box, so it can use the final size and the
// box does not jump. The box lives on the stack and is gone on return, so a hook must not keep the
// pointer.
void RunAboutBox(const std::filesystem::path& logoFile, SystemFactsReader& facts,
                 const AboutBoxHooks& hooks, QWidget* parent) {
  AboutBox box(logoFile, facts, hooks, parent);
  if (hooks.place) hooks.place(&box);
  box.showModal();
}

}  // namespace pivdor
