#pragma once
// The memory pad's widgets over MemPadModel: the 40 cells, the status line
// and the edit row at their designed places, the menu bar with the page item
// and Help at its right end. It forwards clicks, keys, hover, focus,
// activation and closing to the model and repaints from it. No rule lives
// here.
#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "mempad/mem_pad_model.h"
#include "ui/common/menu_actions_qt.h"
#include "ui/common/render_guard.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace pivdor {

class WidgetPlacement;

class MemPadWindow : public QMainWindow {
 public:
  explicit MemPadWindow(MemPadModel& model, QWidget* parent = nullptr);
  ~MemPadWindow() override;

  // What the shared routines move and raise.
  PlacedWindow& placement();

  // For tests and the program's wiring.
  QPushButton* cell(int index) const { return cells_.at(static_cast<std::size_t>(index)); }
  QWidget* control(PadControl control, int cell = 0) const;
  QLabel* statusLine() const { return status_; }
  QAction* action(PadItem item) const { return actions_.at(item); }
  QMenuBar* helpBar() const { return helpBar_; }

  void render();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Watched {
    PadControl control;
    int cell;
  };

  void build();
  void buildEditRow();
  void buildMenus();
  void placeHelpBar();
  void watch(QWidget* widget, PadControl control, int cell = 0);
  bool cellEvent(int cell, QEvent* event);

  MemPadModel& model_;
  std::unique_ptr<WidgetPlacement> placement_;

  QWidget* client_ = nullptr;
  QLabel* status_ = nullptr;
  std::array<QPushButton*, kPadCells> cells_{};
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QPushButton* store_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* clear_ = nullptr;
  QMenuBar* helpBar_ = nullptr;
  std::vector<QWidget*> editRow_;  // the two panels and three buttons
  MenuActions<PadItem> actions_;
  std::map<QObject*, Watched> watched_;
  RenderGuard renderGuard_;
};

}  // namespace pivdor
