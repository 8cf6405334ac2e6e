#pragma once
// Our help window: the HTML help file in a text browser, scrolled to the
// topic a keyword opens. Problems (no file, no such topic) are told in the
// window itself; the program never shows a box for them.
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>

#include "core/help.h"

class QLabel;
class QTextBrowser;
class QWidget;

namespace pivdor {

class QtHelp : public Help {
 public:
  // `helpFile` is asked each time, so a file installed later is found.
  explicit QtHelp(std::function<std::filesystem::path()> helpFile);
  ~QtHelp() override;
  QtHelp(const QtHelp&) = delete;
  QtHelp& operator=(const QtHelp&) = delete;

  void showTopic(const std::string& keyword) override;

  // For tests and for closing with the program.
  QWidget* window() const;
  QTextBrowser* browser() const { return browser_; }
  QString notice() const;  // the line under the text; empty when all went well

 private:
  void build();
  void belongToModalWindow();

  std::function<std::filesystem::path()> helpFile_;
  QPointer<QWidget> window_;
  QTextBrowser* browser_ = nullptr;
  QLabel* notice_ = nullptr;
};

}  // namespace pivdor
