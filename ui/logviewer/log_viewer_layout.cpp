/*
 * Computes the parts' rectangles from the outer window size, with sizes and the status bar's top
 * held at zero or more.
 */
#include "ui/logviewer/log_viewer_layout.h"

#include <algorithm>

namespace pivdor {

LogViewerGeometry LogViewerLayout(int width, int height) {
  LogViewerGeometry g;
  const int clientWidth = std::max(width - kLogFrameWidth, 0);
  const int clientHeight = std::max(height - kLogFrameHeight, 0);
  // At 9720 by 3840, the designed window with its frame, the list is 9620 by 2400 and ends at
  // 2745, where the status bar begins.
  g.list = {0, kHeadingHeight, std::max(width - 100, 0),
            std::max(height - kStatusBarHeight - 1050, 0)};
  g.statusBar = {0, std::max(clientHeight - kStatusBarHeight, 0), clientWidth, kStatusBarHeight};
  g.numberField = {kNumberFieldLeft, kStatusFieldTop, kNumberFieldWidth, kStatusFieldHeight};
  g.recipientField = {kNumberFieldLeft + kNumberFieldWidth + kRecipientFieldGap, kStatusFieldTop,
                      std::max(width - 1775, 0), kStatusFieldHeight};
  return g;
}

}  // namespace pivdor
