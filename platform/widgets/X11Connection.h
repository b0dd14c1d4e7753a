#pragma once
// Qt's own connection to the X server, where the program runs on X11; none elsewhere (Qt's
// headless platform offers an X11 interface too, without a connection).
struct xcb_connection_t;

namespace widgets {

xcb_connection_t* XcbConnection();

// Sends the requests the program has made of the X server now, rather than when its loop next
// runs; nothing elsewhere.
void FlushX11Requests();

} // namespace widgets
