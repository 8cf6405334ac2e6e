// The floor the dialer's start-up is measured against: the smallest Qt
// Widgets program with what a small window of the dialer has (a menu bar,
// a widget, three buttons). It ends once shown, unless --stay is given, when
// it stays until it is ended (for timing its first paint from outside).
// With --splash it first shows a splash as the dialer does (a frameless
// dialog of the same name, a line of text painted on it) and builds and
// shows the window only once the splash has been painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

class Splash : public QWidget {
 public:
  explicit Splash(std::function<void()> painted)
      : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), painted_(std::move(painted)) {
    setWindowTitle("Minimal Qt window");
    resize(400, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    QFont font;
    font.setPointSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(rect(), Qt::AlignCenter, "Please wait...");
    if (painted_) QTimer::singleShot(0, this, std::exchange(painted_, nullptr));
  }

 private:
  std::function<void()> painted_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::unique_ptr<QMainWindow> window;
  std::unique_ptr<Splash> splash;
  const auto showWindow = [&] {
    window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Minimal Qt window");
    window->menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    auto* central = new QWidget(window.get());
    for (int i = 0; i < 3; ++i) {
      auto* button = new QPushButton(QString::number(i + 1), central);
      button->setGeometry(4 + 32 * i, 4, 28, 24);
    }
    window->setCentralWidget(central);
    window->resize(110, 65);
    window->show();
    if (splash) splash->close();
    if (!app.arguments().contains("--stay")) QTimer::singleShot(0, &app, &QApplication::quit);
  };
  if (app.arguments().contains("--splash")) {
    splash = std::make_unique<Splash>(showWindow);
    splash->show();
  } else {
    showWindow();
  }
  return app.exec();
}
