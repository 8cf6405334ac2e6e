// PIVDORCM.VBX: the serial communications control, the modem port on
// QSerialPort.
#include "platform/controls/control_library.h"
#include "platform/serial/qt_serial_port.h"

namespace {

// The caller owns the new port.
pivdor::SerialPort* CreateSerialPort(pivdor::PortPathLookup lookup) {
  return new pivdor::QtSerialPort(std::move(lookup));
}

// The null entries are the functions of the other kinds, so callers must test a pointer or know
// the kind before calling.
const pivdor::ControlLibraryInfo kInfo{pivdor::kControlLibraryAbi,
                                       pivdor::ControlKind::Comm,
                                       "PIVDORCM.VBX",
                                       PIVDOR_VERSION,
                                       &CreateSerialPort,
                                       nullptr,
                                       nullptr,
                                       nullptr};

}  // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by that plain name.
extern "C" [[gnu::visibility("default")]] const pivdor::ControlLibraryInfo*
pivdor_control_library() {
  return &kInfo;
}
