#include "platform/x11/x11_capture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

#include "core/terminal_emulators.h"
#include "core/windows1252_qt.h"
#include "platform/x11/x11_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pivdor {
namespace {

constexpr Millis kSwitchTimeout{1500};
constexpr Millis kReadTimeout{1000};
// After its keys are handled a program sets its selection at once; this only
// bounds the wait for one that never does.
constexpr Millis kOwnerChangeTimeout{300};

}  // namespace

X11Capture::X11Capture(std::shared_ptr<X11Session> session)
    : session_(std::move(session)), keys_(session_), release_(session_) {}

std::string X11Capture::capture(Mode mode, CaretTo caret) {
  if (!session_->connected()) return {};
  // What the server sent before now (the highlight, the switch to us) is
  // counted before deciding whose text it is: a round trip brings it all in.
  session_->activeWindow();
  session_->pump();
  const XId target = session_->previousWindow();
  if (target == 0 && session_->previousIsWaylandProgram()) {
    std::optional<Taken> taken = takeFromWaylandProgram();
    return taken ? finish(std::move(*taken)) : std::string();
  }
  if (target == 0 || !session_->activate(target, kSwitchTimeout)) return {};

  std::optional<Taken> taken;
  if (isTerminal(target)) {
    if (auto text = readFrom(XA_PRIMARY, target, std::nullopt)) taken = Taken{*text, true};
  } else {
    taken = takeByKeys(mode, caret, target);
  }
  return taken ? finish(std::move(*taken)) : std::string();
}

std::string X11Capture::finish(Taken taken) {
  // A line highlighted in a terminal comes with its line break.
  while (taken.text.endsWith(u'\n') || taken.text.endsWith(u'\r')) taken.text.chop(1);
  if (taken.text.isEmpty()) return {};
  if (taken.fromPrimary) QGuiApplication::clipboard()->setText(taken.text, QClipboard::Clipboard);
  return ToWindows1252(taken.text);
}

std::optional<X11Capture::Taken> X11Capture::takeFromWaylandProgram() {
  // The bridge owns PRIMARY for every Wayland program alike: only the time
  // it took it over says whose text it is. Any other owner is an X
  // program's, not the Wayland program's the user was in.
  if (!session_->primaryChangedDuringPreviousTurn()) return std::nullopt;
  const XId owner = XGetSelectionOwner(session_->display(), XA_PRIMARY);
  if (owner == None || session_->isOwn(owner) || !session_->madeByWindowManager(owner)) {
    return std::nullopt;
  }
  SelectionText read = ReadSelection(*session_, XA_PRIMARY, kReadTimeout);
  if (read.status != SelectionStatus::Ok || read.text.isEmpty()) return std::nullopt;
  return Taken{read.text, true};
}

void X11Capture::whenModifiersReleased(std::function<void(bool released)> then) {
  release_.whenReleased(std::move(then));
}

std::optional<X11Capture::Taken> X11Capture::takeByKeys(Mode mode, CaretTo caret, XId target) {
  // A program that stops answering gets no more keys, and its selection is
  // not waited for again: every step is bounded, and so is the whole.
  std::optional<QString> text;
  if (mode == Mode::SelectLineFirst) {
    const unsigned long before = session_->selectionOwnerChanges(XA_PRIMARY);
    if (!pressAndWait("{home}+{end}")) return std::nullopt;
    awaitOwnerChange(XA_PRIMARY, before);
    text = readFrom(XA_PRIMARY, target, before);
  }
  // Keys that left the selection as it was selected nothing: what the user
  // highlighted is the line they meant.
  if (!text) text = readFrom(XA_PRIMARY, target, std::nullopt);
  const bool fromPrimary = text.has_value();
  if (!text) {
    const XId clipboardAtom = session_->atom("CLIPBOARD");
    const unsigned long before = session_->selectionOwnerChanges(clipboardAtom);
    if (!pressAndWait("^{insert}")) return std::nullopt;
    awaitOwnerChange(clipboardAtom, before);
    text = readFrom(clipboardAtom, target, before);
  }
  pressAndWait(caret == CaretTo::End ? "{end}" : "{home}");
  if (!text) return std::nullopt;
  return Taken{*text, fromPrimary};
}

std::optional<QString> X11Capture::readFrom(XId selection, XId target,
                                            std::optional<unsigned long> changesBefore) {
  if (!session_->connected()) return std::nullopt;
  const XId owner = XGetSelectionOwner(session_->display(), selection);
  // Our own selection is never captured; nor another program's highlight
  // when the user worked in a third one.
  if (owner == None || session_->isOwn(owner) || !session_->sameClient(owner, target)) {
    return std::nullopt;
  }
  if (changesBefore && session_->tracksSelectionOwners() &&
      session_->selectionOwnerChanges(selection) == *changesBefore) {
    return std::nullopt;  // left over from before our keys
  }
  SelectionText read = ReadSelection(*session_, selection, kReadTimeout);
  if (read.status != SelectionStatus::Ok || read.text.isEmpty()) return std::nullopt;
  return read.text;
}

bool X11Capture::isTerminal(XId window) {
  if (!session_->connected()) return false;
  X11Session::ErrorTrap trap(*session_);
  XClassHint hint{};
  const Status ok = XGetClassHint(session_->display(), window, &hint);
  std::string instance, windowClass;
  if (ok != 0) {
    if (hint.res_name != nullptr) instance = hint.res_name;
    if (hint.res_class != nullptr) windowClass = hint.res_class;
  }
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  if (trap.failed()) return false;
  return IsTerminalWindowClass(instance, windowClass);
}

bool X11Capture::pressAndWait(const char* sequence) {
  return keys_.send(ParseKeySequence(sequence).keys) == X11Keystrokes::Sent::All &&
         keys_.awaitProcessed();
}

void X11Capture::awaitOwnerChange(XId selection, unsigned long changesBefore) {
  if (!session_->tracksSelectionOwners()) return;
  session_->waitUntil([&] { return session_->selectionOwnerChanges(selection) != changesBefore; },
                      kOwnerChangeTimeout);
}

}  // namespace pivdor
