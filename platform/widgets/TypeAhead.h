#pragma once
// Keys typed ahead reach the window that has the keyboard when the program reads them, as on
// the desktop the operators come from: a key the operator pressed while the program was busy
// waits in its queue, and a window the program opened meanwhile (a box, a dialog) gets it,
// though the desktop addressed it to the window now behind that one. Qt would drop such a key,
// a window a modal one blocks taking no keys. The application object installs this.

namespace widgets {

void RouteKeysToTheModalWindow();

} // namespace widgets
