#pragma once
// Keystrokes, clipboard and capture that record what the program asked for.
// Tests set the clipboard text, the text another program would yield to a
// capture, and a hook to play that program's part when keys arrive.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/keystrokes.h"

namespace pivdor {

class SimKeystrokes : public Keystrokes {
 public:
  void sendWaiting(const std::string& sequence) override;
  // Called with each sequence, e.g. to put text on the clipboard at "^{insert}".
  void onSend(std::function<void(const std::string&)> hook) { onSend_ = std::move(hook); }
  const std::vector<std::string>& sent() const { return sent_; }
  void clearRecords() { sent_.clear(); }

 private:
  std::vector<std::string> sent_;
  std::function<void(const std::string&)> onSend_;
};

class SimClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void clear() override {
    text_.clear();
    ++clears_;
  }
  void setText(std::string text) { text_ = std::move(text); }
  int clears() const { return clears_; }

 private:
  std::string text_;
  int clears_ = 0;
};

class SimCapture : public CaptureService {
 public:
  explicit SimCapture(SimClipboard& clipboard) : clipboard_(clipboard) {}
  // What the other program yields, per mode; without it a capture returns the
  // clipboard's text, as when no other program can be reached.
  void setCaptured(Mode mode, std::optional<std::string> text);
  std::string capture(Mode mode, CaretTo caret) override;
  const std::vector<Mode>& requests() const { return requests_; }
  const std::vector<CaretTo>& carets() const { return carets_; }

 private:
  SimClipboard& clipboard_;
  std::optional<std::string> selection_;
  std::optional<std::string> line_;
  std::vector<Mode> requests_;
  std::vector<CaretTo> carets_;
};

}  // namespace pivdor
