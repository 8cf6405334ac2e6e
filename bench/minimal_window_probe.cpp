// The floor the dialer's start-up is measured against: the smallest Qt
// Widgets program that shows a window, then ends once it is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(100, 65);
  window.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
