#pragma once
// The toolkit's own xcb connection, for the window properties it does not
// write itself (window type, Motif hints, strut, taskbar states): written on
// its connection, they follow whatever it wrote before, in order.
#include <xcb/xcb.h>

namespace pivdor {

// Null where the program does not run on X11.
xcb_connection_t* QtXcbConnection();

// The atom named `name`, made if the server has none yet; XCB_ATOM_NONE
// when the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

}  // namespace pivdor
