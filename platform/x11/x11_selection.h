#pragma once
// Reads the text of an X selection (PRIMARY, CLIPBOARD) from its owner,
// waiting a bounded time for the answer. Does not decide whose selection is
// worth reading: the caller checks the owner first.
#include <QString>

#include "platform/x11/x11_session.h"

namespace pivdor {

enum class SelectionStatus {
  Ok,
  NoOwner,   // nobody holds the selection
  Refused,   // the owner offers it neither as UTF-8 nor as Latin-1 text
  TooLarge,  // more than we take, or sent in increments
  NoAnswer,  // the owner did not answer in time, or the connection broke
};

struct SelectionText {
  SelectionStatus status = SelectionStatus::NoAnswer;
  QString text;
};

SelectionText ReadSelection(X11Session& session, XId selection, Millis timeout);

}  // namespace pivdor
