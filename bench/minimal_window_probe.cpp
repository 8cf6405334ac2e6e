// The floor the dialer's start-up is measured against: the smallest Qt
// Widgets program with what a small window of the dialer has (a menu bar,
// a widget, three buttons). It ends once shown, unless --stay is given, when
// it stays until it is ended (for timing its first paint from outside).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Minimal Qt window");
  window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
  auto* central = new QWidget(&window);
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::number(i + 1), central);
    button->setGeometry(4 + 32 * i, 4, 28, 24);
  }
  window.setCentralWidget(central);
  window.resize(110, 65);
  window.show();
  if (!app.arguments().contains("--stay")) QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
