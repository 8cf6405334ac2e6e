#pragma once
#include "tests/x11/x_server.h"

namespace pivdor::testing {
extern XServer* g_server;  // the suite's private server, set by main
}
