/*
 * Drives the guard with passes that ask for renders themselves, as widgets reporting back would,
 * and counts how many passes run and how deeply they nest. A second test throws out of a pass and
 * checks that the guard opens again.
 */
#include "ui/common/render_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace pivdor {
namespace {

struct Case {
  const char* what;
  int asksInFirstPass;   // renders asked for while the first pass runs
  int asksInSecondPass;  // and while the second one runs
  int passes;
};

TEST(RenderGuard, RendersAskedForDuringAPassRunOnceAfterItNeverInsideIt) {
  const Case cases[] = {
      {"nobody asks", 0, 0, 1},
      {"one ask", 1, 0, 2},
      {"three asks fold into one pass", 3, 0, 2},
      {"the pass after asks again", 1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderGuard guard;
    int passes = 0;
    int depth = 0;
    int deepest = 0;
    std::function<void()> render;
    render = [&] {
      guard.run([&] {
        ++passes;
        // Depth rises on entry and falls at the end of the pass, so a render run inside another
        // would leave deepest at 2.
        deepest = std::max(deepest, ++depth);
        // Passes after the second ask for nothing, or the guard's loop would not end. With 1 and
        // 1, passes one and two each cause another, giving 3.
        const int asks = passes == 1 ? c.asksInFirstPass : passes == 2 ? c.asksInSecondPass : 0;
        for (int i = 0; i < asks; ++i) render();
        --depth;
      });
    };
    render();
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(guard.running());

    render();  // a later render is a fresh pass
    EXPECT_EQ(passes, c.passes + 1);
  }
}

TEST(RenderGuard, APassThatThrowsDoesNotBlockTheNextRender) {
  RenderGuard guard;
  EXPECT_THROW(guard.run([] { throw std::runtime_error("widget gone"); }), std::runtime_error);
  EXPECT_FALSE(guard.running());
  int passes = 0;
  guard.run([&] { ++passes; });
  EXPECT_EQ(passes, 1);
}

}  // namespace
}  // namespace pivdor
