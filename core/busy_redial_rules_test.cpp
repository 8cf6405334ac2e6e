// A busy line redialled again and again sends the first dial string every
// time, whatever calling rules built it, and keeps the card digits out of the
// number that is logged and stored.
#include <gtest/gtest.h>

#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

TEST(BusyRedialRules, EveryRedialSendsTheFirstDialString) {
  struct Case {
    const char* name;
    CallMode mode;
    std::string input;
    std::string dial;
    std::string logNumber;
  };
  const Case cases[] = {
      {"card call", CallMode::CCard, "555-1234", "ATDT9,101233055551234,,,4445556666<CR>",
       "5551234"},
      {"carrier code", CallMode::ProductTitle, "^5551234", "ATDT9,101235551234,,,4445556666<CR>",
       "^5551234"},
      {"operator", CallMode::Local, "OPERATOR", "ATDT9,0<CR>", "5550000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallRig rig;
    rig.store.set(&Settings::AreaCode, "305");
    rig.store.set(&Settings::LongDistancePrefix, "1");
    rig.store.set(&Settings::LongDistanceCarrier, "10123");
    rig.store.set(&Settings::OutsideAccessCode, "9");
    rig.store.set(&Settings::PauseOption, true);
    rig.store.set(&Settings::CardNumber, "4445556666");
    rig.store.set(&Settings::CreditCardPause, "6");
    rig.store.set(&Settings::RedialInterval, "2");
    rig.ctx.callMode = c.mode;
    rig.ctx.LogNumber = "5550000";  // the operator keeps the number before it
    rig.port.onWrite([&rig](const std::string& bytes) {
      if (bytes.rfind("ATD", 0) == 0) rig.port.receiveAfter(Millis(500), "BUSY\r\n");
    });
    rig.dial(c.input);
    // Each round: 1 s init pause, 0.5 s to BUSY, 1 s hang-up, 2 s pause.
    rig.run(Millis(4500) * 200);

    const std::vector<std::string> dials = rig.dialCommands();
    ASSERT_GE(dials.size(), 200u);
    for (const std::string& dial : dials) ASSERT_EQ(dial, c.dial);
    EXPECT_EQ(rig.ctx.LogNumber, c.logNumber);
    EXPECT_EQ(rig.store.settings().ReDialNumber, c.logNumber);
    EXPECT_LE(rig.loop.maxWaitDepth(), 1);
  }
}

}  // namespace
}  // namespace pivdor
