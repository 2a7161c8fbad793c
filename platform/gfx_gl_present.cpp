// Putting the GL device's back buffer onto its window (see gfx_gl_present.h).
#include "platform/gfx_gl_present.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gfx_device.h"
#include "platform/screen_fit.h"
#include "platform/sys.h"

namespace plat::gfx::detail {

void GlPresenter::Open(SDL_Window* window) {
  Close();
  win_ = window;
  // Under a software renderer a swap copies the whole window and waits
  // for no vertical blank: there a frame can send only the part of the
  // window that changed (see Present). JIGSAW_WINDOW_COPY=0 switches it
  // off.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (WindowCopyEnabled() && renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe")))
    windowCopy_.Open(win_);
  SDL_AddEventWatch(&GlPresenter::WatchExpose, this);
  watching_ = true;
}

void GlPresenter::Close() {
  if (watching_) SDL_DelEventWatch(&GlPresenter::WatchExpose, this);
  watching_ = false;
}

GlPresenter::Shown GlPresenter::Present(GLuint fbo, IPt back, bool partial) {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(win_, &dw, &dh);
  // Under the window copy the window's size is the X server's: the one SDL
  // reports lags behind a window resized from outside (by a window manager,
  // or xdotool), while the GL may already have learned the new one, and a
  // copy of a box the GL's buffer does not hold fails.
  if (windowCopy_.Available()) {
    const IPt now = windowCopy_.WindowSize();
    if (now.x > 0 && now.y > 0) {
      dw = now.x;
      dh = now.y;
    }
  }
  // A frame that changed no pixel of the back buffer leaves the window
  // showing the last one; once a second it is shown again all
  // the same, for a window system that lost the window's pixels (a
  // window uncovered without a compositor).
  const uint32_t now = TimeMs();
  const bool exposed = exposed_.exchange(false);
  if (partial && !dirty_ && !exposed && dw == shown_.x && dh == shown_.y && now - shownAt_ < kReshowMs)
    return Shown::kNothing;
  const bool kept = kept_ && !exposed && dw == shown_.x && dh == shown_.y && now - shownAt_ < kReshowMs;
  dirty_ = false;
  shown_ = {dw, dh};
  shownAt_ = now;
  // The GL learns the window's size at a swap only (a copy of more than
  // the size it knows fails with an X error, and a frame drawn to the
  // window goes to a back buffer of the size it knows). After frames
  // copied without a swap, and before the first, a window now of another
  // size is swapped as it is first: the back buffer holds the picture the
  // window shows, so nothing changes on the screen.
  if (windowCopy_.Available() && copiedSinceSwap_ && (dw != swapped_.x || dh != swapped_.y) && dw > 0 && dh > 0) {
    SDL_GL_SwapWindow(win_);
    swapped_ = {dw, dh};
    glSize_ = {};
    copiedSinceSwap_ = false;
  }
  // A window of another size than the back buffer shows it whole at its
  // own proportions, centred between black bars; the pointer maps back
  // through the same fit (Window::ToBackBuffer).
  const ScreenFit fit = FitScreen(back, {dw, dh});
  if (partial && windowCopy_.Available() && dw > 0 && dh > 0) {
    // The window's back buffer is never swapped here, so it holds the
    // last frame shown: only the part changed since is drawn into it and
    // copied onto the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    PixRect r{0, 0, dw, dh};
    if (kept) {
      r = ShownBox(fit, back, damage_.Clip(back.x, back.y));
      if (!r.Empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x0, dh - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        DrawShown(fit, back, {dw, dh});
        glDisable(GL_SCISSOR_TEST);
      }
    } else {
      DrawShown(fit, back, {dw, dh});
    }
    // The first draw onto the window after a swap has the GL ask the X
    // server for the window's size and size its buffers by it: asked again
    // now, a size that has not changed since it was asked above is the one
    // the buffers have. A copy is made only while the window and the
    // buffers have the same size, so that it never reaches past the
    // buffers; otherwise the frame is swapped whole, and the GL learns
    // the new size.
    bool copied = true;
    if (!r.Empty()) {
      const IPt after = windowCopy_.WindowSize();
      const bool still = after.x == dw && after.y == dh;
      if (glSize_.x == 0 && still) glSize_ = after;
      copied = still && glSize_.x == dw && glSize_.y == dh &&
               windowCopy_.Copy(r.x0, dh - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    }
    copiedSinceSwap_ = true;
    if (copied) {
      kept_ = true;
      damage_ = {};
      return Shown::kCopied;
    }
  }
  kept_ = false;
  damage_ = {};
  if (dw <= 0 || dh <= 0) return Shown::kNothing;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  DrawShown(fit, back, {dw, dh});
  SDL_GL_SwapWindow(win_);
  swapped_ = {dw, dh};
  glSize_ = {};
  return Shown::kSwapped;
}

// The back buffer's box r (rows top first) as the window shows it (rows
// top first): the same box where the sizes are equal; scaled, and widened
// for the linear filter's reach (a window pixel blends the two back-buffer
// pixels nearest its centre, up to a scale's worth of window pixels off)
// where they differ.
PixRect GlPresenter::ShownBox(const ScreenFit& fit, IPt back, const PixRect& r) {
  if (r.Empty()) return {};
  if (fit.w == back.x && fit.h == back.y)
    return {r.x0 + fit.x, r.y0 + fit.y, r.x1 + fit.x, r.y1 + fit.y};
  const int reach = 1 + int(std::ceil(fit.scale));
  const auto lo = [reach](int v, int shown, int size) { return int(int64_t(v) * shown / size) - reach; };
  const auto hi = [reach](int v, int shown, int size) {
    return int((int64_t(v) * shown + size - 1) / size) + reach;
  };
  PixRect w{fit.x + lo(r.x0, fit.w, back.x), fit.y + lo(r.y0, fit.h, back.y), fit.x + hi(r.x1, fit.w, back.x),
            fit.y + hi(r.y1, fit.h, back.y)};
  w.x0 = std::max(w.x0, fit.x);
  w.y0 = std::max(w.y0, fit.y);
  w.x1 = std::min(w.x1, fit.x + fit.w);
  w.y1 = std::min(w.y1, fit.y + fit.h);
  return w.Empty() ? PixRect{} : w;
}

// Draws the back buffer (bound for reading) onto the window's back buffer
// (bound for drawing, window.x × window.y) through the fit, the right way
// up, with black over the bars; within the scissor box when one is on.
void GlPresenter::DrawShown(const ScreenFit& fit, IPt back, IPt window) {
  const bool same = fit.w == back.x && fit.h == back.y;
  if (fit.x > 0 || fit.y > 0 || fit.x + fit.w < window.x || fit.y + fit.h < window.y) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, back.x, back.y, fit.x, window.y - fit.y, fit.x + fit.w, window.y - fit.y - fit.h,
                    GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
}

// A window uncovered (its pixels lost where nothing keeps them) is shown
// whole at the next present. Called wherever SDL's events are pumped.
int GlPresenter::WatchExpose(void* self, SDL_Event* e) {
  auto* p = static_cast<GlPresenter*>(self);
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED && p->win_ &&
      e->window.windowID == SDL_GetWindowID(p->win_))
    p->exposed_.store(true);
  return 0;
}

}  // namespace plat::gfx::detail
