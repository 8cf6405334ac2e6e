#pragma once
// The keypad window's widgets over KeypadModel: it builds the controls at
// their designed places, forwards clicks, keys, focus, activation and
// closing to the model, and repaints from it. No rule lives here.
#include <QMainWindow>
#include <array>
#include <map>
#include <memory>

#include "ui/common/menu_actions_qt.h"
#include "ui/common/render_guard.h"
#include "ui/main/keypad_model.h"
#include "ui/main/keypad_pictures_qt.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace pivdor {

class KeypadKeyView;
class QuickEntryView;
class WidgetPlacement;

class MainWindow : public QMainWindow {
 public:
  // Without `pictures` the window shows the shared set's.
  explicit MainWindow(KeypadModel& model, ButtonPictures pictures = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // What the shared routines move and raise. The window's own, unless the
  // program hands it another (one that knows the window system better).
  PlacedWindow& placement() { return *placement_; }
  void usePlacement(PlacedWindow* placement);

  // The end on a termination signal: nothing is asked, the settings are
  // saved and the program ends.
  void closeOrderly();

  // For tests and the program's wiring.
  QAction* action(MenuItem item) const { return actions_.at(item); }
  QWidget* control(KeypadControl control) const;
  // The expanded keypad's controls are built when first asked for: most
  // starts show the keypad collapsed, and nothing pays for them until then.
  KeypadKeyView* key(int digit) const;
  QLabel* dialNumLabel() const { return dialNum_; }
  QLabel* titlePanel() const { return titlePanel_; }
  QWidget* keypadPanel() const;
  QMenu* helpMenu() const { return helpMenu_; }

  void render();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void buildKeypadPanel();
  // The control when it exists, without building the expanded keypad.
  QWidget* builtControl(KeypadControl control) const;
  void buildMenus();
  void watchFocus(QWidget* widget, KeypadControl control);

  KeypadModel& model_;
  ButtonPictures pictures_;
  std::unique_ptr<WidgetPlacement> ownPlacement_;
  PlacedWindow* placement_ = nullptr;

  QWidget* client_ = nullptr;
  QPushButton* dialButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  QPushButton* callModeBut_ = nullptr;
  QFrame* keypadPanel_ = nullptr;
  QuickEntryView* entry_ = nullptr;
  std::array<KeypadKeyView*, 10> keys_{};
  QPushButton* operBut_ = nullptr;
  QPushButton* backButton_ = nullptr;
  QPushButton* clrKey_ = nullptr;
  QLabel* dialNum_ = nullptr;
  QLabel* titlePanel_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  MenuActions<MenuItem> actions_;
  std::map<QObject*, KeypadControl> focusable_;
  RenderGuard renderGuard_;
};

}  // namespace pivdor
