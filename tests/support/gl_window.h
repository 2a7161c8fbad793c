// A window on the OpenGL backend for the programs that draw on real OpenGL
// (needs an X display; Mesa's software renderer is enough). Platform only,
// and free of GoogleTest, so that the platform's tests and benchmarks use it
// as they are; the engine's fixture (gl_engine_env.h) opens the game
// object's window through it.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx.h"
#include "platform/window.h"

namespace gltest {

// The window procedure of a test window: it handles no message.
inline long NoProc(plat::Window*, unsigned, uintptr_t, intptr_t) { return 0; }

// Whether an X display is named (the programs that draw skip without one).
inline bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Chooses the OpenGL backend and opens `win` with a client area of w x h;
// false when the window does not open.
inline bool OpenGlWindow(plat::Window& win, const char* title, int w, int h) {
  plat::gfx::SetBackendForTests(plat::gfx::Backend::GL);
  return win.Create(title, w, h, &NoProc);
}

// Ends, for a program whose tests are over, what it would otherwise leave
// at work into its exit: the graphics device (its GL context) and SDL's
// audio (the mixer's thread, which wakes every few milliseconds to mix).
// The exit then tears down the libraries with no thread of ours or SDL's
// running; Mesa's workers, which belong to the X connection, wait idle. The
// X connection stays open: closing it unloads Mesa's driver, and the leak
// check at the exit could then no longer name the driver's own blocks
// (tests/support/lsan.supp).
inline void CloseGl() {
  plat::gfx::DestroyDevice();
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The window's X window id, as xwd and xdotool take it; "" off X.
inline std::string XWindowId(plat::Window& win) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!win.Sdl() || !SDL_GetWindowWMInfo(win.Sdl(), &info) || info.subsystem != SDL_SYSWM_X11) return "";
  return std::to_string(info.info.x11.window);
}

}  // namespace gltest
