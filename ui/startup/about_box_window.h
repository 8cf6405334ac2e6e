#pragma once
// The about box: the program's name and version over the running system's
// version, display mode, free memory and free resources as they are when it
// opens. Built for one showing: the keypad window's Help menu makes one,
// centres it, shows it modally and destroys it when it closes, so that each
// opening reads the facts anew. It holds nothing between openings.
//
// What the window manager may do with it (move and close only) and the
// topmost band are the platform's: the hooks do them.
#include <QDialog>
#include <filesystem>
#include <functional>

class QLabel;
class QPushButton;

namespace pivdor {

class SystemFactsReader;

struct AboutBoxHooks {
  // Places the box before it shows (the keypad window centres it).
  std::function<void(QWidget*)> place;
  // Each time the box becomes the active window.
  std::function<void(QWidget*)> makeTopMost;
  // Once its native window exists, and again after each topmost change
  // (which lets the toolkit write the window manager's hints anew).
  std::function<void(QWidget*)> trimSystemMenu;
};

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // A logo that is missing or unreadable leaves the picture empty.
  AboutBox(const std::filesystem::path& logoFile, SystemFactsReader& facts,
           AboutBoxHooks hooks = {}, QWidget* parent = nullptr);

  // Returns once the box is closed. The caller centres it first.
  void showModal();

  QLabel* picture() const { return picture_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* addLabel(const char* name, const QString& text, int left, int top, int width);
  void applyHints();

  AboutBoxHooks hooks_;
  double dpi_ = 96.0;
  QLabel* picture_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Builds a box, places it, shows it modally and destroys it once it closes:
// what the keypad window's "About..." does.
void RunAboutBox(const std::filesystem::path& logoFile, SystemFactsReader& facts,
                 const AboutBoxHooks& hooks, QWidget* parent);

}  // namespace pivdor
