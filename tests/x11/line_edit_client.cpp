// Another program for the capture tests: one line of text in a QLineEdit.
// Arguments: TEXT START LENGTH. Once its window is active it selects LENGTH
// characters from START (the selection a user highlights with the mouse,
// PRIMARY included) or, with LENGTH 0, puts the caret at START. It prints
// "window ID", then "ready", then "state CURSOR SELECTED" after each change.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextStream>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) return 2;
  const QString text = QString::fromUtf8(argv[1]);
  const int start = atoi(argv[2]);
  const int length = atoi(argv[3]);

  QLineEdit edit(text);
  edit.setWindowTitle("capture client");
  edit.resize(300, 40);
  auto report = [&edit] {
    std::printf("state %d %s\n", edit.cursorPosition(), edit.selectedText().toUtf8().constData());
    std::fflush(stdout);
  };
  bool prepared = false;
  QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&](QWindow* window) {
    if (window == nullptr || prepared) return;
    prepared = true;
    if (length > 0) {
      edit.setSelection(start, length);
      QGuiApplication::clipboard()->setText(edit.selectedText(), QClipboard::Selection);
    } else {
      edit.setCursorPosition(start);
    }
    QObject::connect(&edit, &QLineEdit::cursorPositionChanged, report);
    QObject::connect(&edit, &QLineEdit::selectionChanged, report);
    std::printf("ready\n");
    report();
  });
  edit.show();
  std::printf("window %llu\n", static_cast<unsigned long long>(edit.winId()));
  std::fflush(stdout);
  return app.exec();
}
