/*
 * Tracks the seat's two selections and fetches their text through a pipe. An offer is announced
 * first, then its text types one by one, and then a selection event makes it current, which
 * replace() reports to the ledger. read() picks a type, hands the write end of a pipe to the
 * offering program and lets PipeReader collect the bytes while the connection's wait runs the
 * event loop. The connection and the ledger are held by reference and must outlive the object.
 */
#include "platform/wayland/wayland_selections_qt.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <cerrno>

#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace pivdor {
namespace {

// A number with its line is a few dozen bytes; a whole document highlighted
// is not something to dial.
constexpr std::size_t kMaxBytes = 64 * 1024;

// Text types in the order taken: UTF-8 first; STRING is Latin-1.
constexpr const char* kUtf8Types[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                      "TEXT"};
constexpr const char* kLatin1Type = "STRING";

// Reads a pipe to its end in the event loop's steps, never waiting in read.
class PipeReader {
 public:
  // The pipe is not part of the compositor's socket, so its progress has to be announced with
  // recheck(). Without that, a wait on finished() could last until its timeout although all the
  // text is there.
  PipeReader(int fd, WaylandConnection& connection)
      : fd_(fd), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this, &connection] {
      take();
      connection.recheck();
    });
  }
  ~PipeReader() { close(fd_); }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // stop() sets `ended_` on failure too, so finished() ends the wait in either case, and only
  // complete() tells whole text from a cut or oversized one.
  bool finished() const { return ended_ || failed_; }
  bool complete() const { return ended_ && !failed_; }
  const std::string& bytes() const { return bytes_; }

 private:
  // Drains what the pipe holds now. EAGAIN leaves the notifier enabled, so the next data calls
  // this again; a read of 0 means that every write end is closed and the text is whole.
  void take() {
    std::array<char, 4096> chunk{};
    for (;;) {
      const ssize_t got = ::read(fd_, chunk.data(), chunk.size());
      if (got > 0) {
        bytes_.append(chunk.data(), static_cast<std::size_t>(got));
        // The limit is tested after the append: 16 full chunks of 4096 bytes make exactly 65536
        // and pass, one byte more fails the whole read.
        if (bytes_.size() > kMaxBytes) return stop(true);
        continue;
      }
      if (got == 0) return stop(false);
      if (errno == EINTR) continue;
      if (errno != EAGAIN) stop(true);
      return;
    }
  }
  void stop(bool failed) {
    failed_ = failed;
    ended_ = true;
    // A pipe at its end stays readable, so an enabled notifier would keep firing.
    notifier_.setEnabled(false);
  }

  int fd_;
  QSocketNotifier notifier_;
  std::string bytes_;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<WaylandSelections> WaylandSelections::bind(WaylandConnection& connection,
                                                           ToplevelLedger& ledger, wl_seat* seat) {
  if (seat == nullptr) return nullptr;
  auto* manager = static_cast<zwlr_data_control_manager_v1*>(
      connection.bind(&zwlr_data_control_manager_v1_interface, 2, 2));
  if (manager == nullptr) return nullptr;
  auto* device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
  return std::unique_ptr<WaylandSelections>(
      new WaylandSelections(connection, ledger, manager, device));
}

WaylandSelections::WaylandSelections(WaylandConnection& connection, ToplevelLedger& ledger,
                                     zwlr_data_control_manager_v1* manager,
                                     zwlr_data_control_device_v1* device)
    : connection_(connection), ledger_(ledger), manager_(manager), device_(device) {
  static const zwlr_data_control_device_v1_listener kListener{
      &WaylandSelections::onDataOffer, &WaylandSelections::onSelection,
      &WaylandSelections::onFinished, &WaylandSelections::onPrimarySelection};
  zwlr_data_control_device_v1_add_listener(device_, &kListener, this);
}

WaylandSelections::~WaylandSelections() {
  // The map's keys are all the offers still alive, the two current ones and those announced but
  // not yet selected, so each is destroyed once.
  for (auto& [offer, types] : types_) zwlr_data_control_offer_v1_destroy(offer);
  if (device_ != nullptr) zwlr_data_control_device_v1_destroy(device_);
  zwlr_data_control_manager_v1_destroy(manager_);
  connection_.flush();
}

void WaylandSelections::onDataOffer(void* data, zwlr_data_control_device_v1*,
                                    zwlr_data_control_offer_v1* offer) {
  static const zwlr_data_control_offer_v1_listener kListener{&WaylandSelections::onOffer};
  auto* self = static_cast<WaylandSelections*>(data);
  // Makes the empty entry that onOffer() looks up; the types arrive in events of their own
  // afterwards.
  self->types_[offer];
  zwlr_data_control_offer_v1_add_listener(offer, &kListener, self);
}

void WaylandSelections::onOffer(void* data, zwlr_data_control_offer_v1* offer,
                                const char* mimeType) {
  auto* self = static_cast<WaylandSelections*>(data);
  const auto it = self->types_.find(offer);
  if (it != self->types_.end() && mimeType != nullptr) it->second.emplace_back(mimeType);
}

void WaylandSelections::onSelection(void* data, zwlr_data_control_device_v1*,
                                    zwlr_data_control_offer_v1* offer) {
  static_cast<WaylandSelections*>(data)->replace(SelectionKind::Clipboard, offer);
}

void WaylandSelections::onPrimarySelection(void* data, zwlr_data_control_device_v1*,
                                           zwlr_data_control_offer_v1* offer) {
  static_cast<WaylandSelections*>(data)->replace(SelectionKind::Primary, offer);
}

void WaylandSelections::onFinished(void* data, zwlr_data_control_device_v1* device) {
  auto* self = static_cast<WaylandSelections*>(data);
  zwlr_data_control_device_v1_destroy(device);
  // Cleared so that the destructor does not destroy the device a second time. Dropping both offers
  // below makes later reads return nothing.
  self->device_ = nullptr;
  for (SelectionKind kind : {SelectionKind::Primary, SelectionKind::Clipboard}) {
    self->replace(kind, nullptr);
  }
}

// The first event of a kind with an offer describes a selection that was there before us, so the
// ledger hears that its owner is unknown. If the first event is empty, it counts as a plain
// change, and so does the offer that follows it. The old offer is dropped only if it differs from
// the new one, which would otherwise be destroyed just as it is stored.
void WaylandSelections::replace(SelectionKind kind, zwlr_data_control_offer_v1* offer) {
  Current& now = current(kind);
  if (now.offer != nullptr && now.offer != offer) dropOffer(now.offer);
  now.offer = offer;
  if (!now.seenFirst) {
    now.seenFirst = true;
    if (offer != nullptr) {
      ledger_.selectionOfUnknownOwner(kind);
      return;
    }
  }
  ledger_.selectionChanged(kind, offer != nullptr);
}

void WaylandSelections::dropOffer(zwlr_data_control_offer_v1* offer) {
  // The key is a bare pointer. An entry left behind would be destroyed again by the destructor, or
  // would lend its old types to a new offer at the same address.
  types_.erase(offer);
  zwlr_data_control_offer_v1_destroy(offer);
}

// The wait handles compositor events, so the offer may be replaced and destroyed meanwhile; it is
// not touched after the request is sent. The text is then that of the older selection, which a
// caller can notice by comparing the ledger's change count before and after. An empty but complete
// text comes back as an empty string, not as nullopt, and WaylandCapture::readFrom() relies on
// that to try again.
std::optional<QString> WaylandSelections::read(SelectionKind kind, Millis timeout) {
  zwlr_data_control_offer_v1* offer = current(kind).offer;
  if (offer == nullptr || !connection_.connected()) return std::nullopt;
  const std::vector<std::string>& offered = types_[offer];
  const auto has = [&](const char* type) {
    return std::find(offered.begin(), offered.end(), type) != offered.end();
  };
  const char* type = nullptr;
  // Our order decides, not the program's: with "TEXT" offered before "UTF8_STRING", the latter is
  // taken.
  for (const char* candidate : kUtf8Types) {
    if (type == nullptr && has(candidate)) type = candidate;
  }
  if (type == nullptr && has(kLatin1Type)) type = kLatin1Type;
  if (type == nullptr) return std::nullopt;

  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return std::nullopt;
  zwlr_data_control_offer_v1_receive(offer, type, fds[1]);
  connection_.flush();
  // While our own write end is open the pipe never reports its end, and each read would run into
  // the timeout.
  close(fds[1]);  // the request carries its own copy
  PipeReader reader(fds[0], connection_);
  connection_.waitUntil([&] { return reader.finished(); }, timeout);
  if (!reader.complete()) return std::nullopt;
  const std::string& bytes = reader.bytes();
  const auto size = static_cast<qsizetype>(bytes.size());
  // Comparing pointers is enough here, because `type` was set from these constants and not from
  // the offered strings.
  return type == kLatin1Type ? QString::fromLatin1(bytes.data(), size)
                             : QString::fromUtf8(bytes.data(), size);
}

}  // namespace pivdor
