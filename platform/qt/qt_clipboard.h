#pragma once
// The system clipboard in the model's Windows-1252 text.
#include "core/keystrokes.h"

namespace pivdor {

class QtClipboard : public Clipboard {
 public:
  // Characters Windows-1252 cannot hold come back as '?'.
  std::string text() const override;
  void clear() override;
};

}  // namespace pivdor
