#include "tests/support/x_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/test_env.h"

namespace testenv {

namespace {

// One property of a window as 32-bit items (empty when it is not set).
std::vector<unsigned long> Property(Display* d, ::Window w, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 64, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    items.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return items;
}

std::string Text(Display* d, ::Window w, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 8)
    text.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return text;
}

// The client windows under the root: the root's children and, for a
// manager that frames them, their children in turn.
void Clients(Display* d, ::Window w, int depth, std::vector<::Window>& out) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(children[i]);
    if (depth > 0) Clients(d, children[i], depth - 1, out);
  }
  if (children) XFree(children);
}

}  // namespace

WindowManager::WindowManager(const std::string& display) {
  const std::string home = FreshDir("wm-home");
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    const int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  // A manager announces itself with a check window on the root, once it
  // has taken the screen.
  for (int i = 0; i < 600 && !managing_; ++i) {
    const std::vector<unsigned long> check =
        Property(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    managing_ = !check.empty() && check[0] != 0;
    if (!managing_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  XCloseDisplay(d);
}

WindowManager::~WindowManager() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

ManagedWindow Managed(const std::string& display, const std::string& window) {
  ManagedWindow m;
  const ::Window id = std::strtoul(window.c_str(), nullptr, 0);
  Display* d = XOpenDisplay(display.c_str());
  if (!d || id == 0) {
    if (d) XCloseDisplay(d);
    return m;
  }
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, id, &a)) m.viewable = a.map_state == IsViewable;
  const Atom wmState = XInternAtom(d, "WM_STATE", False);
  const std::vector<unsigned long> state = Property(d, id, "WM_STATE", wmState);
  if (!state.empty()) m.wmState = int(state[0]);
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  m.focused = focus == id;
  const std::vector<unsigned long> active = Property(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  m.active = !active.empty() && active[0] == id;
  XCloseDisplay(d);
  return m;
}

std::string WindowTitled(const std::string& display, const std::string& title) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return "";
  std::vector<::Window> windows;
  Clients(d, DefaultRootWindow(d), 1, windows);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  std::string found;
  for (::Window w : windows) {
    if (Text(d, w, "_NET_WM_NAME", utf8) == title || Text(d, w, "WM_NAME", XA_STRING) == title) {
      found = std::to_string(w);
      break;
    }
  }
  XCloseDisplay(d);
  return found;
}

}  // namespace testenv
