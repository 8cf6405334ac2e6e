#pragma once
// The program's window the user was in last. While a dialog closes no
// window is active until the window manager gives the keyboard back, which
// it does to the owner of whatever opens next: a box opened in that moment
// (the question after Save As) belongs to the window that was active
// before the dialog, so that the keyboard returns there, not to whichever
// window of the program comes first.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QWindow;

namespace pivdor {

class LastActiveWindow {
 public:
  LastActiveWindow();
  ~LastActiveWindow();
  LastActiveWindow(const LastActiveWindow&) = delete;
  LastActiveWindow& operator=(const LastActiveWindow&) = delete;

  // The active window; else the one active last that is still shown and
  // not minimised; else none.
  QWidget* window() const;

 private:
  void activated(QWindow* window);

  std::unique_ptr<QObject> context_;      // the connection dies with it
  std::vector<QPointer<QWidget>> order_;  // the most recent last
};

}  // namespace pivdor
