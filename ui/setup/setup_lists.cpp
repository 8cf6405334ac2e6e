/*
 * Copies the five constant item arrays into string vectors once, on the first call.
 */
#include "ui/setup/setup_lists.h"

#include <array>

#include "core/port_lists.h"

namespace pivdor {
namespace {

template <std::size_t N>
std::vector<std::string> Items(const std::array<const char*, N>& items) {
  return {items.begin(), items.end()};
}

}  // namespace

const std::vector<std::string>& ListItems(int list) {
  static const std::array<std::vector<std::string>, 5> lists = {
      Items(kPortItems),     Items(kBaudItems),     Items(kParityItems),
      Items(kDataBitsItems), Items(kStopBitsItems),
  };
  // at() throws std::out_of_range for a list outside 0 to 4, negative numbers included.
  return lists.at(list);
}

}  // namespace pivdor
