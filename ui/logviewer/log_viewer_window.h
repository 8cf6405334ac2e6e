#pragma once
// The log viewer's widgets over LogViewerModel: the heading, the list, the
// status bar and the edit bar over it, the menus and the record indicator at
// the right end of the menu bar. It forwards clicks, keys, focus,
// activation, resizing and closing to the model and repaints from it. No
// rule lives here.
#include <QKeySequence>
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "ui/common/menu_actions_qt.h"
#include "ui/common/render_guard.h"
#include "ui/logviewer/log_list_view_qt.h"
#include "ui/logviewer/log_viewer_model.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pivdor {

class LogLines;

class LogViewerWindow : public QMainWindow {
 public:
  explicit LogViewerWindow(LogViewerModel& model, QWidget* parent = nullptr);
  ~LogViewerWindow() override;

  // Called once the window has closed (File > Exit or its close button):
  // the program destroys the viewer then.
  void onClosed(std::function<void()> f) { closed_ = std::move(f); }

  // For tests and the program's wiring.
  QAction* action(ViewerItem item) const { return actions_.at(item); }
  LogListView* listView() const { return list_; }
  QLabel* heading() const { return heading_; }
  QFrame* statusBarPanel() const { return statusBar_; }
  QFrame* editBar() const { return editBar_; }
  QLabel* numberField() const { return number_; }
  QLabel* recipientField() const { return recipient_; }
  QLineEdit* editField(std::size_t i) const { return fields_.at(i); }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  // Its accessible name is the plain text; the text underlines its R.
  QLabel* recordIndicator() const { return indicator_; }
  QWidget* client() const { return client_; }

  void render();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Placement;
  class IndicatorRoom;

  void build();
  void buildMenus();
  QAction* addItem(QMenu* menu, ViewerItem item, const char* name, const char* caption,
                   const QKeySequence& key);
  void layoutParts();
  void placeIndicator();
  bool listHasFocus() const;
  bool editBarKey(QObject* watched, const QKeyEvent& key);
  void listCurrentChanged();
  void resizeToTwips(int width, int height);

  LogViewerModel& model_;
  std::unique_ptr<Placement> placement_;
  LogLines* lines_ = nullptr;
  QWidget* client_ = nullptr;
  QLabel* heading_ = nullptr;
  LogListView* list_ = nullptr;
  QFrame* statusBar_ = nullptr;
  QLabel* number_ = nullptr;
  QLabel* recipient_ = nullptr;
  QFrame* editBar_ = nullptr;
  std::array<QLineEdit*, kEditFieldCount> fields_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  IndicatorRoom* indicatorRoom_ = nullptr;
  QLabel* indicator_ = nullptr;
  MenuActions<ViewerItem> actions_;
  std::function<void()> closed_;
  RenderGuard renderGuard_;
};

}  // namespace pivdor
