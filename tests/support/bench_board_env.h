// What the board benchmarks share: the game object on the recording
// graphics backend with a 1920 x 1080 back buffer and screen centre
// (960, 540), the default configuration with no packs (images come from the
// working folder), a private working folder, and in it "picture.png"
// (WritePicture); boards cut from that picture.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>

#include "GAME/board/board.h"
#include "GAME/config/config.h"
#include "GAME/config/globals.h"
#include "GAME/ui/shared_assets.h"
#include "ST/file.h"
#include "ST/game.h"
#include "ST/input.h"
#include "ST/particles.h"
#include "platform/gfx.h"
#include "platform/gfx_image.h"
#include "tests/support/test_env.h"

namespace benchenv {

// Writes "picture.png", a 1920 x 1080 picture whose every pixel differs from
// its neighbours, as PNG (the game decodes only PNG and JPEG pictures);
// false when it cannot.
inline bool WritePicture() {
  plat::Image img;
  img.w = 1920;
  img.h = 1080;
  img.argb.resize(size_t(img.w) * size_t(img.h));
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      img.argb[size_t(y) * size_t(img.w) + size_t(x)] =
          0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.w, img.h, 32, img.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, "picture.png") == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// Readies the engine once per program; false when it cannot (the benchmark
// then skips with an error).
inline bool BoardEngine(ZOV::ST_GAME* game) {
  if (game->gfx.deviceReady) return true;
  plat::gfx::SetBackendForTests(plat::gfx::Backend::Recording);
  game->app.Window().SetBackBufferSize(1920, 1080);
  if (game->gfx.Init(game->app.Window()) != 0) return false;
  plat::gfx::BeginScene();
  GAME::ApplyConfigDefaults();
  C_NAME_PACK_GUI = C_NAME_PACK_LEVEL = C_NAME_PACK_EFFECTS = C_NAME_PACK_POCKET = nullptr;
  ZOV::ifile.current_pack = nullptr;
  ZOV::ifile.current_pass = nullptr;
  game->middle = JST::iPOINT(960, 540);
  testenv::Isolate();
  return WritePicture();
}

// A board of "picture.png" cut with `min` pieces along its short side, in
// play, every piece where the cut sent it (flying in).
inline std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> CutBoard(ZOV::ST_GAME* game, int min, float distortion) {
  auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>(game);
  board->Init("picture.png", min, 0, nullptr, false, distortion, 0);
  board->state = GAME::PUZZLE_PIECES_SYSTEM::kStateCutPending;
  board->Update(0, 0.0f);
  return board;
}

// Every piece at rest where its fly-in ends.
inline void AtRest(GAME::PUZZLE_PIECES_SYSTEM& board) {
  for (GAME::PUZZLE_PIECES* p : board.gridOrder) p->SetPos(p->destination.x, p->destination.y);
}

// Runs `seconds` of frames of `dt` before a measurement, the board's
// Update and, as the engine's update hook does, the board's particle
// emitters: a scene the frame rules change (parts pushed back into the
// play area, joined where they come to rest) is measured once it rests,
// and the particles of its joins have run out rather than being drawn
// unaged every frame.
inline void RunScene(ZOV::ST_GAME* game, GAME::PUZZLE_PIECES_SYSTEM& board, float seconds, float dt) {
  game->timer.SetDelta(dt);
  for (float t = 0.0f; t < seconds; t += dt) {
    board.Update(0, 0.0f);
    if (partHelp) partHelp->Update(0, 0.0f);
    if (partGlue) partGlue->Update(0, 0.0f);
    if (ePartBullet) ePartBullet->Update(0, 0.0f);
  }
  plat::gfx::ClearRecorded();
}

// One frame of mouse play: the mouse at (x, y) with a left press (1),
// release (-1) or no change (0), the board's Update, the input aged; the
// Update's result.
inline int MouseFrame(ZOV::ST_GAME* game, GAME::PUZZLE_PIECES_SYSTEM& board, int x, int y, int button) {
  ZOV::ST_INPUT& in = game->input;
  in.EventMouseMove(x, y);
  if (button == 1) in.EventMouseLkm(true);
  if (button == -1) in.EventMouseLkm(false);
  const int r = board.Update(0, 0.0f);
  in.Update(0);
  return r;
}

}  // namespace benchenv
