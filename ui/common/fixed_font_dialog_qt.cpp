#include "ui/common/fixed_font_dialog_qt.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <cmath>

namespace pivdor {
namespace {

// In the order of the rows of the style list: bold twice, italic once.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

QStringList FixedPitchFaces() {
  QStringList faces;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isFixedPitch(family)) {
      faces << family;
    }
  }
  faces.removeDuplicates();
  return faces;
}

int RowOf(const QListWidget& list, const QString& text) {
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->text().compare(text, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

QListWidget* AddList(QGridLayout& grid, int column, const QString& caption, const QString& name,
                     QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  auto* list = new QListWidget(parent);
  list->setAccessibleName(name);
  label->setBuddy(list);
  grid.addWidget(label, 0, column);
  grid.addWidget(list, 1, column);
  return list;
}

}  // namespace

FixedFontDialog::FixedFontDialog(const QFont& preset, FontSizeRange sizes, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Font"));
  build(sizes);
  this->preset(preset, sizes);
  showSample();
  for (QListWidget* list : {faces_, styles_, sizes_}) {
    connect(list, &QListWidget::currentRowChanged, this, [this] { showSample(); });
    // A double-click chooses, as in the platform's own dialogs.
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  }
}

void FixedFontDialog::build(FontSizeRange sizes) {
  auto* grid = new QGridLayout(this);
  faces_ = AddList(*grid, 0, QStringLiteral("&Font:"), QStringLiteral("Font"), this);
  styles_ = AddList(*grid, 1, QStringLiteral("Font st&yle:"), QStringLiteral("Font style"), this);
  sizes_ = AddList(*grid, 2, QStringLiteral("&Size:"), QStringLiteral("Size"), this);
  faces_->addItems(FixedPitchFaces());
  for (const char* style : kStyles) styles_->addItem(QString::fromLatin1(style));
  for (int size = sizes.smallest; size <= sizes.largest; ++size) {
    sizes_->addItem(QString::number(size));
  }
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000"));
  sizes_->setMaximumWidth(width * 3);

  sample_ = new QLabel(QStringLiteral("AaBbYyZz 555-0199"), this);
  sample_->setAccessibleName(QStringLiteral("Sample"));
  sample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumHeight(fontMetrics().height() * 3);
  grid->addWidget(sample_, 2, 0, 1, 3);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3, 0, 1, 3);
}

void FixedFontDialog::preset(const QFont& font, FontSizeRange sizes) {
  // The face as named where it is installed; else the one the font is drawn
  // in, which fontconfig chose for it.
  int face = -1;
  for (const QString& family : font.families()) {
    face = RowOf(*faces_, family);
    if (face >= 0) break;
  }
  if (face < 0) face = RowOf(*faces_, QFontInfo(font).family());
  if (face < 0 && faces_->count() > 0) face = 0;
  faces_->setCurrentRow(face);

  styles_->setCurrentRow((font.bold() ? 2 : 0) + (font.italic() ? 1 : 0));

  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
  const int size = std::clamp(static_cast<int>(std::lround(points)), sizes.smallest, sizes.largest);
  sizes_->setCurrentRow(size - sizes.smallest);
}

QFont FixedFontDialog::chosen() const {
  QFont font;
  if (faces_->currentItem() != nullptr) font.setFamilies({faces_->currentItem()->text()});
  font.setStyleHint(QFont::Monospace);
  const int style = std::max(styles_->currentRow(), 0);
  font.setBold(style >= 2);
  font.setItalic(style % 2 == 1);
  if (sizes_->currentItem() != nullptr) font.setPointSize(sizes_->currentItem()->text().toInt());
  return font;
}

void FixedFontDialog::showSample() { sample_->setFont(chosen()); }

}  // namespace pivdor
