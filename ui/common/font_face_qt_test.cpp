/*
 * Checks the family choice against whatever fonts the machine has, so the expected names are taken
 * from the installed list.
 */
#include "ui/common/font_face_qt.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

namespace pivdor {
namespace {

TEST(FontFace, NamesTheFirstInstalledFamilyElseKeepsTheList) {
  const QStringList installed = QFontDatabase::families();
  // The cases need two different installed families to show that order in the request decides, not
  // order in the database.
  ASSERT_GE(installed.size(), 2);
  const QString first = installed.at(0);
  const QString second = installed.at(1);
  struct Case {
    QStringList asked;
    QStringList named;
  };
  const Case cases[] = {
      {{first, second}, {first}},
      {{"No Such Face", second, first}, {second}},
      {{"No Such Face", first.toUpper()}, {first.toUpper()}},
      {{"No Such Face", "Nor This"}, {"No Such Face", "Nor This"}},
  };
  for (const Case& c : cases) {
    const QFont font = FontFace(c.asked);
    EXPECT_EQ(font.families(), c.named) << c.asked.join(", ").toStdString();
  }
}

}  // namespace
}  // namespace pivdor
