#pragma once
// System facts as a test sets them; counts how often they were read, so that
// a test sees a window read them anew.
#include "core/system_facts.h"

namespace pivdor {

class SimSystemFactsReader : public SystemFactsReader {
 public:
  SystemFacts facts;
  int reads = 0;

  SystemFacts read() override {
    ++reads;
    return facts;
  }
};

}  // namespace pivdor
