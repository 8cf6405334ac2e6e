#pragma once
// The control libraries: the 3-D controls (PIVDOR3D.VBX), the serial
// communications control (PIVDORCM.VBX) and the common dialog control
// (PIVDORDL.VBX), shared libraries the dialer checks at its start and loads
// at their first use. Each exports one C entry point that describes it; the
// loader checks that it is there and that the library is the one its file
// name promises.
#include <cstdint>

#include "platform/qt/port_paths.h"

namespace pivdor {

inline constexpr std::uint32_t kControlLibraryAbi = 1;
inline constexpr const char* kControlLibraryEntry = "pivdor_control_library";

enum class ControlKind : std::uint32_t { ThreeD = 1, Comm = 2, Dialog = 3 };

class SerialPort;
class CommonDialog;

struct ControlLibraryInfo {
  std::uint32_t abi;
  ControlKind kind;
  const char* name;     // "PIVDORCM.VBX"
  const char* version;  // the project's version
  // What each library makes (null in the others); the caller owns it.
  SerialPort* (*createSerialPort)(PortPathLookup lookup);  // the communications control
  CommonDialog* (*createCommonDialog)();                   // the common dialog control
  void (*destroyCommonDialog)(CommonDialog* dialog);
  // The 3-D controls: the light and shadow colours of a raised or sunken
  // edge on a face colour, as 0xRRGGBB.
  void (*edgeColours)(std::uint32_t face, bool sunken, std::uint32_t* light, std::uint32_t* shadow);
};

using ControlLibraryEntryFunction = const ControlLibraryInfo* (*)();

}  // namespace pivdor
