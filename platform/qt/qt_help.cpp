#include "platform/qt/qt_help.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "core/help_file.h"
#include "core/window_routines.h"
#include "core/windows1252_qt.h"
#include "platform/qt/qt_placed_window.h"

namespace pivdor {

QtHelp::QtHelp(std::function<std::filesystem::path()> helpFile) : helpFile_(std::move(helpFile)) {}

QtHelp::~QtHelp() { delete window_; }

QWidget* QtHelp::window() const { return window_; }

QString QtHelp::notice() const { return notice_ != nullptr ? notice_->text() : QString(); }

void QtHelp::build() {
  window_ = new QWidget(nullptr, Qt::Window);
  window_->setWindowTitle(QStringLiteral("Pivdor Pro Help"));
  window_->resize(560, 480);
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(4, 4, 4, 4);
  browser_ = new QTextBrowser(window_);
  browser_->setOpenLinks(true);
  notice_ = new QLabel(window_);
  notice_->setWordWrap(true);
  layout->addWidget(browser_, 1);
  layout->addWidget(notice_);
}

void QtHelp::showTopic(const std::string& keyword) {
  if (!window_) build();
  const std::filesystem::path path = helpFile_ ? helpFile_() : std::filesystem::path();
  const QString shownPath = QString::fromStdString(path.string());
  QFile file(shownPath);
  const QString shownKeyword = FromWindows1252(keyword);
  if (path.empty() || !file.open(QIODevice::ReadOnly)) {
    browser_->clear();
    notice_->setText(QStringLiteral("The help file %1 cannot be opened.").arg(shownPath));
  } else {
    const QByteArray bytes = file.readAll();
    const auto topics = ParseHelpTopics(std::string_view(bytes.constData(), bytes.size()));
    const auto id = FindHelpTopic(topics, keyword);
    browser_->setSearchPaths({QString::fromStdString(path.parent_path().string())});
    browser_->setHtml(QString::fromUtf8(bytes));
    if (id) {
      notice_->clear();
      notice_->hide();
      // Layout first, so that the anchor has a place to scroll to.
      browser_->document()->setTextWidth(browser_->viewport()->width());
      browser_->scrollToAnchor(QString::fromStdString(*id));
    } else {
      browser_->verticalScrollBar()->setValue(0);
      notice_->setText(QStringLiteral("There is no help topic for \"%1\"; the contents are shown.")
                           .arg(shownKeyword));
    }
  }
  if (!notice_->text().isEmpty()) notice_->show();
  belongToModalWindow();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtHelp::belongToModalWindow() {
  // Opened from a modal window (the settings panel, a message box), help
  // belongs to it: its modality then leaves help usable, and the window
  // leaves the topmost band so that help does not open beneath it.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == window_) modal = nullptr;
  QWindow* owner = modal != nullptr ? modal->windowHandle() : nullptr;
  window_->winId();  // a native window to hang it on
  QWindow* native = window_->windowHandle();
  if (native != nullptr && native->transientParent() != owner) {
    // The window system takes a new owner when the window is shown anew.
    if (window_->isVisible()) window_->hide();
    native->setTransientParent(owner);
  }
  if (modal != nullptr) {
    QtPlacedWindow placed(modal);
    ClearTopMost(placed);
  }
}

}  // namespace pivdor
