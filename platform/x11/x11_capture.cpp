#include "platform/x11/x11_capture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

#include "core/text_codec.h"
#include "platform/x11/x11_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pivdor {
namespace {

constexpr Millis kSwitchTimeout{1500};
constexpr Millis kReadTimeout{1000};
// After its keys are handled a program sets its selection at once; this only
// bounds the wait for one that never does.
constexpr Millis kOwnerChangeTimeout{300};

}  // namespace

X11Capture::X11Capture(std::shared_ptr<X11Session> session, Clipboard& clipboard)
    : session_(std::move(session)), clipboard_(clipboard), keys_(session_) {}

std::string X11Capture::capture(Mode mode) {
  const XId target = session_->connected() ? session_->previousWindow() : 0;
  if (target == 0 || !session_->activate(target, kSwitchTimeout)) return clipboard_.text();

  // A program that stops answering gets no more keys, and its selection is
  // not waited for again: every step is bounded, and so is the whole.
  const XId clipboardAtom = session_->atom("CLIPBOARD");
  std::optional<QString> text;
  if (mode == Mode::SelectLineFirst) {
    const unsigned long before = session_->selectionOwnerChanges(XA_PRIMARY);
    if (!pressAndWait("{home}+{end}")) return clipboard_.text();
    awaitOwnerChange(XA_PRIMARY, before);
    text = readFrom(XA_PRIMARY, target, before);
  } else {
    text = readFrom(XA_PRIMARY, target, std::nullopt);
  }
  const bool fromPrimary = text.has_value();
  if (!text) {
    const unsigned long before = session_->selectionOwnerChanges(clipboardAtom);
    if (!pressAndWait("^{insert}")) return clipboard_.text();
    awaitOwnerChange(clipboardAtom, before);
    text = readFrom(clipboardAtom, target, before);
  }
  pressAndWait("{end}");

  if (!text) return clipboard_.text();
  if (fromPrimary) QGuiApplication::clipboard()->setText(*text, QClipboard::Clipboard);
  return Windows1252FromUtf8(text->toStdString());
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
