#pragma once
// The common dialog's font dialog: the installed fixed-pitch faces, their
// four styles and the whole sizes of one range, nothing else. It opens on
// the face a font is drawn in (its first family where installed, else what
// the font matches), in that font's style, at its size brought into the
// range.
#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;

namespace pivdor {

struct FontSizeRange {
  int smallest = 7;
  int largest = 16;
};

class FixedFontDialog : public QDialog {
 public:
  FixedFontDialog(const QFont& preset, FontSizeRange sizes, QWidget* parent = nullptr);

  // The face, style and size chosen.
  QFont chosen() const;

  QListWidget* faces() const { return faces_; }
  QListWidget* styles() const { return styles_; }
  QListWidget* sizes() const { return sizes_; }
  QLabel* sample() const { return sample_; }

 private:
  void build(FontSizeRange sizes);
  void preset(const QFont& font, FontSizeRange sizes);
  void showSample();

  QListWidget* faces_ = nullptr;
  QListWidget* styles_ = nullptr;
  QListWidget* sizes_ = nullptr;
  QLabel* sample_ = nullptr;
};

}  // namespace pivdor
