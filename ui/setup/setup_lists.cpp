#include "ui/setup/setup_lists.h"

#include <array>

namespace pivdor {
namespace {

std::vector<std::string> PortItems() {
  std::vector<std::string> items = {"None"};
  for (int n = 1; n <= 4; ++n) items.push_back("Comm " + std::to_string(n));
  return items;
}

std::vector<std::string> DataBitItems() {
  std::vector<std::string> items;
  for (int n = 5; n <= 8; ++n) {
    items.push_back(std::to_string(n) + std::string(7, ' ') + std::to_string(n - 5));
  }
  return items;
}

}  // namespace

const std::vector<std::string>& ListItems(int list) {
  static const std::array<std::vector<std::string>, 5> lists = {
      PortItems(),
      {"1200      0", "2400      1", "4800      2", "9600      3", "14400     4"},
      {"None    0", "Odd     1", "Even    2"},
      DataBitItems(),
      {"1     0", "1.5   1", "2     2"},
  };
  return lists.at(list);
}

}  // namespace pivdor
