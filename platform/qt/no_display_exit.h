#pragma once
// Qt ends a program that can reach no display with an abort (exit 134)
// after lines of its own about platform plugins. While one of these lives,
// such a start says in one line that a graphical session is needed and
// exits with 1; what Qt said meanwhile is passed on once the application
// object stands.
//
//   NoDisplayExit guard("pivsetup");
//   QApplication app(argc, argv);
//   guard.release();
namespace pivdor {

class NoDisplayExit {
 public:
  explicit NoDisplayExit(const char* program);
  ~NoDisplayExit() { release(); }
  NoDisplayExit(const NoDisplayExit&) = delete;
  NoDisplayExit& operator=(const NoDisplayExit&) = delete;

  // The application object stands: Qt's messages go their usual way again.
  void release();

 private:
  bool active_ = false;
};

}  // namespace pivdor
