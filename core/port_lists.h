#pragma once
// The items of the settings panel's five port lists, exactly as shown. A
// setting holds the index of its item; the modem command layer reads the port
// parameters back from the item's text.
#include <array>

namespace pivdor {

inline constexpr std::array<const char*, 5> kPortItems = {"None", "Comm 1", "Comm 2", "Comm 3",
                                                          "Comm 4"};
inline constexpr std::array<const char*, 5> kBaudItems = {
    "1200      0", "2400      1", "4800      2", "9600      3", "14400     4"};
inline constexpr std::array<const char*, 3> kParityItems = {"None    0", "Odd     1", "Even    2"};
inline constexpr std::array<const char*, 4> kDataBitsItems = {"5       0", "6       1", "7       2",
                                                              "8       3"};
inline constexpr std::array<const char*, 3> kStopBitsItems = {"1     0", "1.5   1", "2     2"};

}  // namespace pivdor
