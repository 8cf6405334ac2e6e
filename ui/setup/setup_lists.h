#pragma once
// The items of the five port lists (core/port_lists.h) as the panel's lists
// take them.
#include <string>
#include <vector>

namespace pivdor {

// The items of list `list` (0 port, 1 baud, 2 parity, 3 data bits, 4 stop bits).
const std::vector<std::string>& ListItems(int list);

}  // namespace pivdor
