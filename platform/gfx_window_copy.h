// Showing part of a GL window's back buffer without a swap: on X through
// GLX_MESA_copy_sub_buffer, which copies a box of the back buffer onto the
// window and leaves the back buffer as it was, so a frame that changed a
// small part of the picture sends only that part. Only platform/gfx* files
// and their tests include this header.
//
// The window's size is asked of the X server itself: the size SDL reports
// lags behind a window resized from outside (a window manager, xdotool),
// and the GL's own idea of it can be newer than SDL's. A copy of a box the
// GL's buffer does not hold fails with an X error; Xlib's default handler
// would end the program, so every call here runs under a handler of its
// own that takes the errors of the requests the call makes (told by their
// serial numbers), logs them and lets the call report the failure. Other
// errors, such as one of an earlier request by SDL, Mesa or the game that
// comes back while the call waits, pass on to the handler that was in
// place. Called on the drawing thread (the one the GL context is
// current on); the handler may run on whichever thread reads the error,
// and shares only atomics with the calls.
#pragma once

#include <SDL.h>

#include "platform/sys.h"

namespace plat::gfx::detail {

class WindowCopy {
 public:
  // Whether the window's GL context (current on this thread) offers it.
  bool Open(SDL_Window* window);
  bool Available() const { return display_ != nullptr; }
  // The window's size as the X server has it now (a round trip); {0, 0}
  // when the server could not tell.
  IPt WindowSize() const;
  // Copies the box (window pixels, origin at the bottom-left, as in GL)
  // onto the window and waits for the server to have done it. False when
  // the copy failed with an X error (logged): the window may not show the
  // box, and the frame should be shown by a swap.
  bool Copy(int x, int y, int w, int h) const;

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace plat::gfx::detail
