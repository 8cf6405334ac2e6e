#pragma once
// A window repaints from its model in one pass. Setting a widget can make the
// toolkit report back to the model (focus moved, text edited), and the
// model's change notice asks for a render while one is running: that render
// runs after the current pass, never inside it, so no pass starts on widgets
// another pass has half set, and however many ask meanwhile, one more pass
// follows.
namespace pivdor {

class RenderGuard {
 public:
  template <typename Pass>
  void run(Pass&& pass) {
    if (running_) {
      again_ = true;
      return;
    }
    running_ = true;
    // A pass that throws leaves the guard open for the next render.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{running_};
    do {
      again_ = false;
      pass();
    } while (again_);
  }

  bool running() const { return running_; }

 private:
  bool running_ = false;
  bool again_ = false;
};

}  // namespace pivdor
