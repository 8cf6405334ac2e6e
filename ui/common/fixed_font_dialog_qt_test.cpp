/*
 * Checks the font dialog through its lists: what they offer, and which rows a preset font selects.
 * Expected faces come from the dialog itself or from Qt, so no particular font has to be
 * installed. The second test takes an installed face from a probe dialog, runs a table of presets
 * on it, then tries a family that is not installed.
 */
#include "ui/common/fixed_font_dialog_qt.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>

namespace pivdor {
namespace {

// Keeps row order, so the comparisons below check the order of the entries as well as their
// presence.
QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

// With no current row this gives an empty string, so a missing selection fails the comparison
// instead of dereferencing null.
QString Current(const QListWidget& list) {
  return list.currentItem() != nullptr ? list.currentItem()->text() : QString();
}

TEST(FixedFontDialog, OffersFixedPitchFacesAndTheWholeSizesOfItsRangeOnly) {
  FixedFontDialog dialog(QFont(), FontSizeRange{7, 16});
  EXPECT_EQ(Texts(*dialog.sizes()),
            (QStringList{"7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}));
  EXPECT_EQ(Texts(*dialog.styles()), (QStringList{"Regular", "Italic", "Bold", "Bold Italic"}));
  for (const QString& face : Texts(*dialog.faces())) {
    EXPECT_TRUE(QFontDatabase::isFixedPitch(face)) << face.toStdString();
  }
}

TEST(FixedFontDialog, OpensOnTheInstalledFaceInTheFontsStyleAtASizeItOffers) {
  FixedFontDialog probe(QFont(), FontSizeRange{7, 16});
  if (probe.faces()->count() == 0) GTEST_SKIP() << "no fixed-pitch face installed";
  // The last face, not the first: where several are installed, a dialog that merely opened on row
  // 0 would fail.
  const QString installed = probe.faces()->item(probe.faces()->count() - 1)->text();

  const auto font = [](const QString& family, double size, bool bold, bool italic) {
    QFont f;
    f.setFamilies({family});
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
  };
  const struct {
    const char* name;
    QFont preset;
    const char* style;
    const char* size;
  } cases[] = {
      {"as named", font(installed, 12, true, true), "Bold Italic", "12"},
      {"upright unless italic", font(installed, 9, false, false), "Regular", "9"},
      {"below the range", font(installed, 6.75, false, false), "Regular", "7"},
      {"above it", font(installed, 24, true, false), "Bold", "16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedFontDialog dialog(c.preset, FontSizeRange{7, 16});
    EXPECT_EQ(Current(*dialog.faces()), installed);
    EXPECT_EQ(Current(*dialog.styles()), c.style);
    EXPECT_EQ(Current(*dialog.sizes()), c.size);
    const QFont chosen = dialog.chosen();
    EXPECT_EQ(chosen.family(), installed);
    // Compared with the expected row, not the preset's size: 6.75 comes back as 7 and 24 as 16.
    EXPECT_EQ(chosen.pointSize(), QString(c.size).toInt());
    EXPECT_EQ(chosen.italic(), c.preset.italic());
    EXPECT_EQ(chosen.bold(), c.preset.bold());
    EXPECT_EQ(dialog.sample()->font(), chosen) << "the sample shows the choice";
  }

  // A face that is not installed: the one its font is drawn in, when that
  // is on offer; never nothing.
  QFont missing = font(QStringLiteral("No Such Face Mono"), 10, false, false);
  missing.setStyleHint(QFont::Monospace);
  FixedFontDialog dialog(missing, FontSizeRange{7, 16});
  const QString drawnIn = QFontInfo(missing).family();
  // The substitute may be a face the list does not offer; then only some selection is required.
  if (Texts(*dialog.faces()).contains(drawnIn)) {
    EXPECT_EQ(Current(*dialog.faces()), drawnIn);
  }
  EXPECT_FALSE(Current(*dialog.faces()).isEmpty());
  EXPECT_EQ(Current(*dialog.styles()), "Regular");
}

}  // namespace
}  // namespace pivdor
