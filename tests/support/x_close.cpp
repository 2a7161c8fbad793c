#include "tests/support/x_close.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace testenv {

bool AskWindowToClose(const std::string& display, const std::string& window) {
  const ::Window id = std::strtoul(window.c_str(), nullptr, 0);
  if (id == 0) return false;
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = id;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(d, id, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return sent != 0;
}

}  // namespace testenv
