// Asks a window to close as a window manager does when its close button is
// clicked: the WM_DELETE_WINDOW message of the ICCCM's WM_PROTOCOLS, sent
// to the window through the X server. The window stays; its program
// decides what to do (xdotool's windowclose destroys the window instead).
#pragma once

#include <string>

namespace testenv {

// `display` as in DISPLAY (":12"), `window` the X id (decimal or 0x hex).
// False when the display could not be opened or the message not sent.
bool AskWindowToClose(const std::string& display, const std::string& window);

}  // namespace testenv
