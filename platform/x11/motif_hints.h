#pragma once
// The Motif window-manager hints (_MOTIF_WM_HINTS), which X11 window managers
// read for what a window offers: its functions (move, resize, minimise,
// maximise, close) and its decorations. The toolkit writes them from its
// window flags, but always allows resizing; a fixed dialog that may only be
// moved and closed needs them written by hand, and again after each change of
// its flags, which lets the toolkit write its own anew.
#include <array>
#include <cstdint>

class QWidget;

namespace pivdor {

struct MotifHints {
  enum Flag : std::uint32_t { kFunctions = 1, kDecorations = 2 };
  enum Function : std::uint32_t {
    kFuncAll = 1,
    kFuncResize = 2,
    kFuncMove = 4,
    kFuncMinimize = 8,
    kFuncMaximize = 16,
    kFuncClose = 32
  };
  enum Decoration : std::uint32_t {
    kDecorAll = 1,
    kDecorBorder = 2,
    kDecorResizeHandle = 4,
    kDecorTitle = 8,
    kDecorMenu = 16,
    kDecorMinimize = 32,
    kDecorMaximize = 64
  };

  std::uint32_t flags = 0;
  std::uint32_t functions = 0;
  std::uint32_t decorations = 0;
  std::int32_t inputMode = 0;
  std::uint32_t status = 0;

  // The property's five 32-bit items, in order.
  std::array<std::uint32_t, 5> items() const {
    return {flags, functions, decorations, static_cast<std::uint32_t>(inputMode), status};
  }
};

// A dialog that may be moved and closed and nothing else: title, border and
// window menu, no resize handles, no minimise or maximise button.
MotifHints MoveAndCloseOnly();

// Writes the hints on the widget's native window. Does nothing (false) when
// the program does not run on X11 or the window has no native window yet.
bool WriteMotifHints(QWidget& window, const MotifHints& hints);

}  // namespace pivdor
