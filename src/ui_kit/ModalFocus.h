#pragma once

// Keeps the keys with an open alert, sheet or prompt. On X11 the window
// manager can hand the focus back to the window a dialog blocks, for instance
// when one alert closes and the next opens at once; Qt then sends every key
// to that blocked window and Enter and Escape do nothing. Once installed,
// such a window passes the focus on to the dialog that blocks it.
namespace ModalFocus {

// Installs the watch once for the whole program.
void install();

} // namespace ModalFocus
