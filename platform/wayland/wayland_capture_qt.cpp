#include "platform/wayland/wayland_capture_qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <utility>

#include <wayland-client.h>

#include "core/windows1252_qt.h"

namespace pivdor {
namespace {

constexpr Millis kConnectTimeout{1000};
constexpr Millis kSwitchTimeout{1500};
constexpr Millis kReadTimeout{1000};
// After its keys are handled a program sets its selection at once; this only
// bounds the wait for one that never does (the line was already selected).
constexpr Millis kSelectionTimeout{300};

}  // namespace

std::unique_ptr<WaylandCapture> WaylandCapture::open(std::vector<std::string> ownAppIds) {
  auto connection = WaylandConnection::open(kConnectTimeout);
  if (!connection) return nullptr;
  auto* seat = static_cast<wl_seat*>(connection->bind(&wl_seat_interface, 1, 1));
  if (seat == nullptr) return nullptr;
  std::unique_ptr<WaylandCapture> capture(
      new WaylandCapture(std::move(connection), seat, std::move(ownAppIds)));
  if (!capture->toplevels_ || !capture->selections_) return nullptr;
  // Only now: a keyboard of ours joins the user's seat, which is worth it
  // only where the capture runs this way.
  capture->keys_ = WaylandKeys::bind(*capture->connection_, capture->seat_);
  // The toplevels as they stand and the selections set before us.
  if (!capture->connection_->roundTrip(kConnectTimeout)) return nullptr;
  return capture;
}

WaylandCapture::WaylandCapture(std::unique_ptr<WaylandConnection> connection, wl_seat* seat,
                               std::vector<std::string> ownAppIds)
    : connection_(std::move(connection)), seat_(seat), ledger_(std::move(ownAppIds)) {
  toplevels_ = WaylandToplevels::bind(*connection_, ledger_);
  selections_ = WaylandSelections::bind(*connection_, ledger_, seat_);
}

WaylandCapture::~WaylandCapture() {
  // Everything made on the seat goes before it, and all before the
  // connection.
  keys_.reset();
  selections_.reset();
  toplevels_.reset();
  wl_proxy_destroy(reinterpret_cast<wl_proxy*>(seat_));
  connection_->flush();
}

std::string WaylandCapture::capture(Mode mode, CaretTo caret) {
  // What the compositor has said so far, the user's switch to us included,
  // is in the ledger before it is asked.
  if (!connected() || !connection_->roundTrip(kConnectTimeout)) return {};
  const std::optional<ToplevelLedger::Id> target = ledger_.previous();
  if (!target || !toplevels_->activate(*target, seat_, kSwitchTimeout)) return {};

  const bool byKeys = keys_ && !ledger_.isTerminal(*target);
  std::optional<QString> text;
  if (byKeys && mode == Mode::SelectLineFirst) {
    const unsigned long before = ledger_.changes(SelectionKind::Primary);
    if (keys_->press({WaylandKeys::Key::Home, WaylandKeys::Key::ShiftEnd})) {
      connection_->waitUntil(
          [&] { return ledger_.changes(SelectionKind::Primary) != before || !connected(); },
          kSelectionTimeout);
      text = readFrom(*target, before);
    }
  }
  // Keys that left the selection as it was selected nothing: what the user
  // highlighted is the line they meant.
  if (!text) text = readFrom(*target, std::nullopt);
  if (byKeys) {
    keys_->press({caret == CaretTo::End ? WaylandKeys::Key::End : WaylandKeys::Key::Home});
  }
  if (!text) return {};
  // A line highlighted in a terminal comes with its line break.
  while (text->endsWith(u'\n') || text->endsWith(u'\r')) text->chop(1);
  if (text->isEmpty()) return {};
  QGuiApplication::clipboard()->setText(*text, QClipboard::Clipboard);
  return ToWindows1252(*text);
}

bool WaylandCapture::activatePrevious() {
  if (!connected() || !connection_->roundTrip(kConnectTimeout)) return false;
  const std::optional<ToplevelLedger::Id> target = ledger_.previous();
  return target && toplevels_->activate(*target, seat_, kSwitchTimeout);
}

std::optional<QString> WaylandCapture::readFrom(ToplevelLedger::Id target,
                                                std::optional<unsigned long> changesBefore) {
  // A program may set its selection anew as it becomes active again, and
  // the older one then reads empty: the newer one is read once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!ledger_.selectionFrom(SelectionKind::Primary, target, changesBefore)) return std::nullopt;
    const unsigned long at = ledger_.changes(SelectionKind::Primary);
    const auto changed = [&] { return ledger_.changes(SelectionKind::Primary) != at; };
    std::optional<QString> text = selections_->read(SelectionKind::Primary, kReadTimeout);
    if (text && text->isEmpty() && attempt == 0) {
      connection_->waitUntil([&] { return changed() || !connected(); }, kSelectionTimeout);
    }
    // A selection that changed while it was read is not the one vouched for.
    if (changed()) continue;
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

std::vector<std::string> OwnAppIds() {
  // Qt names an X window's class after the application (else the program's
  // file name, capitalised) and its instance after the program's file name;
  // a Wayland window's app id after the desktop file, else the file name.
  std::vector<std::string> ids;
  const auto add = [&](const QString& id) {
    if (!id.isEmpty()) ids.push_back(id.toStdString());
  };
  const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  add(QCoreApplication::applicationName());
  add(file);
  if (!file.isEmpty()) add(file.at(0).toUpper() + file.mid(1));
  QString desktop = QGuiApplication::desktopFileName();
  if (desktop.endsWith(QLatin1String(".desktop"))) desktop.chop(8);
  add(desktop);
  return ids;
}

}  // namespace pivdor
