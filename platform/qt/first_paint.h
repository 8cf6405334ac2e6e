#pragma once
// Runs a step once a window the program just showed has been drawn where the
// user can see it. Under a window manager a new window maps only after the
// manager has framed it, a round trip away: work done before then (a long
// load behind a splash) would leave the window never seen.
#include <chrono>
#include <functional>

class QWidget;

namespace pivdor {

// `then` runs once, from the event loop: after the window's first paint, or
// after `limit` where nothing ever exposes it. The window must outlive the
// wait.
void WhenFirstPainted(QWidget& window, std::chrono::milliseconds limit, std::function<void()> then);

}  // namespace pivdor
