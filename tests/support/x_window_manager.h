// A real window manager (openbox, with its defaults) on a test's X server,
// and what it says of a window: shown or minimised (the ICCCM's WM_STATE),
// mapped, focused. For tests of what the game does under one: the focus
// moving to its boxes and back, minimising, the manager's own close keys.
#pragma once

#include <sys/types.h>

#include <string>

namespace testenv {

// openbox on `display`, in a HOME of its own (its default settings); the
// constructor waits until it manages the screen. Stopped at destruction.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // It runs and manages the screen (the EWMH check window is set).
  bool Managing() const { return managing_; }

 private:
  pid_t pid_ = -1;
  bool managing_ = false;
};

// A top-level window as the window manager keeps it (`window` the client's
// X id, decimal or 0x hex).
struct ManagedWindow {
  bool viewable = false;  // mapped, and its parents too
  int wmState = -1;       // WM_STATE: 0 withdrawn, 1 normal, 3 iconic; -1 none
  bool focused = false;   // it has the keyboard focus
  bool active = false;    // the manager's _NET_ACTIVE_WINDOW
};
ManagedWindow Managed(const std::string& display, const std::string& window);

// The client window titled `title` (its UTF-8 _NET_WM_NAME or WM_NAME) among
// the top-level windows; "" when there is none.
std::string WindowTitled(const std::string& display, const std::string& title);

}  // namespace testenv
