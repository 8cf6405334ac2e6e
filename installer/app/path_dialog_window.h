#pragma once
// PathDlg: the installer's path prompt, with "&Continue" and "&Exit Setup".
// A path the check refuses gives "Not a valid path." and the prompt stays.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "installer/app/dialog_look_window.h"
#include "installer/app/path_answer.h"

namespace pivdor::installer {

class PathDialog : public InstallerDialog {
  Q_OBJECT
 public:
  // `check` is the path check (on Windows-1252 text); `tellInvalid` shows
  // the installer's message for a refused path.
  PathDialog(Backdrop backdrop, PathCheck check, std::function<void(const QString&)> tellInvalid,
             QWidget* parent = nullptr);

  QLabel* prompt() const { return prompt_; }
  QLabel* fieldCaption() const { return caption_; }
  QLineEdit* field() const { return field_; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* exitButton() const { return exit_; }

  void setTexts(const QString& title, const QString& prompt, const QString& caption,
                const QString& defaultPath);
  // The checked path (UTF-8 of what the check rewrote), or nothing for Exit Setup.
  std::optional<QString> answer() const { return answer_; }

 private:
  void onContinue();

  PathCheck check_;
  std::function<void(const QString&)> tellInvalid_;
  QLabel* prompt_;
  QLabel* caption_;
  QLineEdit* field_;
  QPushButton* continue_;
  QPushButton* exit_;
  std::optional<QString> answer_;
};

}  // namespace pivdor::installer
