// Showing part of a GL window's back buffer without a swap (see
// gfx_window_copy.h). Kept apart from the GL device: the X headers it needs
// define names (None, Bool, Status) that nothing else should see.
#include "platform/gfx_window_copy.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/glx.h>

#include <atomic>
#include <string>

namespace plat::gfx::detail {

namespace {

// The display whose X errors are taken while a call below is under way
// (null when none is), the serial number of the call's first request and
// how many it made (kOpen while it may still be making them), the first
// error of those requests (its code, and its request's major and minor
// codes), and the handler that was in place before.
constexpr unsigned long kOpen = ~0ul / 2;
std::atomic<Display*> gTaking{nullptr};
std::atomic<unsigned long> gFirst{0};
std::atomic<unsigned long> gCount{0};
std::atomic<int> gErrorCode{0};
std::atomic<int> gErrorRequest{0};
std::atomic<int> gErrorMinor{0};
std::atomic<XErrorHandler> gPrevious{nullptr};

// Whether the request with this serial number is one of the call's. The
// difference wraps around with the numbers: a request made before the
// call's first gives a difference past kOpen.
bool Ours(unsigned long serial) { return serial - gFirst.load() < gCount.load(); }

// An error of the call's own requests is kept for it; any other (one of a
// request that SDL, Mesa or the game made before the call, whose error comes
// back while the call waits for the server) goes to the handler found.
int TakeError(Display* dpy, XErrorEvent* e) {
  if (dpy == gTaking.load() && Ours(e->serial)) {
    int none = 0;
    if (gErrorCode.compare_exchange_strong(none, int(e->error_code))) {
      gErrorRequest.store(int(e->request_code));
      gErrorMinor.store(int(e->minor_code));
    }
    return 0;
  }
  const XErrorHandler previous = gPrevious.load();
  return previous ? previous(dpy, e) : 0;
}

// Takes the X errors of the requests made on `dpy` from construction until
// the errors of every request made by then have come back (Finish), then
// puts back the handler it found. Our handler left in place by another's
// swap of handlers passes every error that is not ours on, so it can stay
// harmlessly.
class ErrorScope {
 public:
  explicit ErrorScope(Display* dpy) : dpy_(dpy) {
    gErrorCode.store(0);
    gFirst.store(NextRequest(dpy));
    gCount.store(kOpen);
    gTaking.store(dpy);
    found_ = XSetErrorHandler(&TakeError);
    if (found_ != &TakeError) gPrevious.store(found_);
  }
  ~ErrorScope() {
    gTaking.store(nullptr);
    if (found_ != &TakeError) XSetErrorHandler(found_);
  }
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

  // The code of the first X error taken so far, 0 when none was.
  int Error() const { return gErrorCode.load(); }
  // Waits for the server to have answered every request made so far, then
  // as Error. The requests made so far are all the call's: those that come
  // after (another thread's) are not.
  int Finish() const {
    gCount.store(NextRequest(dpy_) - gFirst.load());
    XSync(dpy_, False);
    return Error();
  }
  // The log line for an error taken: what failed, and what is done instead.
  void Log(const std::string& what, int code, const char* instead) const {
    char text[128] = "";
    XGetErrorText(dpy_, code, text, sizeof text);
    PrintLine("Window copy: " + what + " failed with X error " + std::to_string(code) + " (" + text + ", request " +
              std::to_string(gErrorRequest.load()) + "." + std::to_string(gErrorMinor.load()) + "); " + instead);
  }

 private:
  Display* dpy_;
  XErrorHandler found_;
};

}  // namespace

bool WindowCopy::Open(SDL_Window* window) {
  display_ = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* dpy = info.info.x11.display;
  if (!dpy || !glXGetCurrentContext() || !epoxy_has_glx_extension(dpy, DefaultScreen(dpy), "GLX_MESA_copy_sub_buffer"))
    return false;
  display_ = dpy;
  window_ = info.info.x11.window;
  return true;
}

IPt WindowCopy::WindowSize() const {
  if (!display_) return {};
  auto* dpy = static_cast<Display*>(display_);
  ErrorScope scope(dpy);
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  // A request with a reply: its error, and those of the requests before
  // it, have come back when it returns.
  const bool asked = XGetGeometry(dpy, window_, &root, &x, &y, &w, &h, &border, &depth) != 0;
  if (const int code = scope.Error()) {
    scope.Log("asking the window's size", code, "the size SDL reports is taken");
    return {};
  }
  if (!asked) return {};
  return {int(w), int(h)};
}

bool WindowCopy::Copy(int x, int y, int w, int h) const {
  if (!display_) return false;
  auto* dpy = static_cast<Display*>(display_);
  ErrorScope scope(dpy);
  glXCopySubBufferMESA(dpy, window_, x, y, w, h);
  const int code = scope.Finish();
  if (code == 0) return true;
  scope.Log("copying " + std::to_string(w) + " x " + std::to_string(h) + " at (" + std::to_string(x) + ", " +
                std::to_string(y) + ")",
            code, "the frame is shown whole by a swap");
  return false;
}

}  // namespace plat::gfx::detail
