#pragma once
// The installer's windows as the main sequence drives them: the main window
// and its three dialogs, created when first shown and closed after use.
// Texts from the sequence are Windows-1252, as DOS paths are.
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <memory>

#include "installer/app/installer_main_window.h"
#include "installer/app/installer_services.h"
#include "installer/app/path_answer.h"
#include "installer/app/status_dialog_window.h"

namespace pivdor::installer {

struct WindowRoutines {
  PathCheck checkPath;
  std::function<void(QWidget*)> center;
  std::function<void(QWidget*)> removeSystemMenu;
  InstallerMainWindow::Background gradient;
};

class QtInstallerWindows : public InstallerWindows {
 public:
  explicit QtInstallerWindows(WindowRoutines routines);
  ~QtInstallerWindows() override;

  // Loads the setup picture for the main window; false when it is not one.
  bool loadSetupPicture(const std::filesystem::path& file);

  void showMain(const std::string& title, bool setupPictureLoaded) override;
  void hideMain() override;
  void setWaitCursor(bool wait) override;
  std::optional<std::string> askPath(const PathPrompt& prompt) override;
  void showMessage(const std::string& caption, const std::string& text) override;
  void showStatus(const std::string& title, const std::string& total) override;
  void closeStatus() override;

  // For the file operations while the progress window is up.
  void showProgressFiles(const std::string& source, const std::string& destination);
  void showGauge(const Gauge& gauge);
  StatusDialog* status() const { return status_; }
  InstallerMainWindow& mainWindow() { return main_; }

 private:
  Backdrop backdrop() const;
  void prepare(InstallerDialog& dialog);

  WindowRoutines routines_;
  InstallerMainWindow main_;
  QPixmap picture_;
  StatusDialog* status_ = nullptr;
  bool waiting_ = false;
};

}  // namespace pivdor::installer
