// The play panel over the board on real OpenGL (needs an X display; Mesa's
// software renderer is enough) at 1024 x 768, 1440 x 900 and 1920 x 1080,
// with the game's built packs: a 4:3 picture (880 x 660) cut at every count
// the cut takes along its shorter side, its pieces at their places, and the
// panel drawn over them where the scene manager places it. Measured from the
// read-back pixels: how much of the picture's bottom row the panel leaves in
// sight, where the panel's drawn top is, and that every tool is drawn whole
// around the point a click aims at - at rest, grown and raised under the
// mouse with its hint above it, and shown pushed. With JIGSAW_PANEL_SHOT set
// to a path stem, frames are also saved as <stem>_<width>_<what>.png for a
// person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "GAME/board/board.h"
#include "GAME/board/cut_geometry.h"
#include "GAME/shell/play_panel.h"
#include "GAME/ui/shared_assets.h"
#include "ST/button.h"
#include "ST/input.h"
#include "tests/support/gl_scene_env.h"
#include "tests/support/pixel_check.h"

namespace {

using Board = GAME::PUZZLE_PIECES_SYSTEM;

struct Screen {
  int w, h;
};
const Screen kScreens[] = {{1024, 768}, {1440, 900}, {1920, 1080}};

// The picture, its size, and the share of its bottom row that must show.
constexpr const char* kPicture = "p1_01.jpg";
constexpr int kPictureW = 880, kPictureH = 660;
constexpr double kRowShown = 0.7;
// On a screen 768 pixels high the panel's wood starts at this y or lower.
constexpr int kHighestTopAt768 = 700;
// A fine cut: 14 pieces along the shorter side, 14 x 19 = 266 pieces.
constexpr int kFineCut = 14;
constexpr uint32_t kClear = 0xFF000000u;
// A channel difference at most this small is filtering's trace, not drawing.
constexpr int kFaint = 8;

// A box of pixels, [x0, x1) x [y0, y1); empty when nothing was found.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int H() const { return y1 - y0; }
};

std::string Str(const Box& b) {
  return "(" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + ", " +
         std::to_string(b.y1) + ")";
}

// The box of the pixels of columns [x0, x1) where the two frames differ by
// more than `faint` (a single frame against kClear when `b` is null).
Box Differ(const plat::Image& a, const plat::Image* b, int x0, int x1, int faint = 0) {
  if (b != nullptr && (b->w != a.w || b->h != a.h)) {
    ADD_FAILURE() << "frames of " << a.w << " x " << a.h << " and " << b->w << " x " << b->h << " compared";
    return Box{};
  }
  Box out{a.w, a.h, 0, 0};
  x0 = std::max(x0, 0);
  x1 = std::min(x1, a.w);
  for (int y = 0; y < a.h; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = size_t(y) * size_t(a.w) + size_t(x);
      if (pixels::Within(a.argb[i], b ? b->argb[i] : kClear, faint)) continue;
      out.x0 = std::min(out.x0, x);
      out.y0 = std::min(out.y0, y);
      out.x1 = std::max(out.x1, x + 1);
      out.y1 = std::max(out.y1, y + 1);
    }
  return out.x1 > out.x0 ? out : Box{};
}

class PanelOverBoardGl : public GlScene {
 protected:
  static void SetUpTestSuite() { OpenWindow("panel over board test"); }
  void SetUpScene() override {
    game->timer.SetDelta(0.016f);
    ASSERT_TRUE(DataBuilt("DATA/low"));
    pictures = BoardPacks(&plate);
    comixFont = LoadFont("PuzzleComix.fnt", FONT_SPACE_SMALL);
    comixFont->SetColor(C_FONT_MAIN_COLOR);
    Select(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
    panel = std::make_unique<PLAY_PANEL>(chGAME_PLAY_PANEL, comixFont.get());
    NoPack();
  }
  void TearDown() override {
    board.reset();
    panel.reset();
    whiteSplain = nullptr;
    game->gfx.ChangeVideoMode(kW, kH, false);
    game->gfx.SetAdaptScreen(kW, kH);
    GlScene::TearDown();
  }

  // The screen becomes s, the panel placed on it as the scene manager
  // places it while the picture is not finished.
  void UseScreen(const Screen& s) {
    ASSERT_EQ(game->gfx.ChangeVideoMode(s.w, s.h, false), 0);
    game->gfx.SetAdaptScreen(s.w, s.h);
    game->middle = JST::iPOINT(s.w / 2, s.h / 2);
    game->desktop = JST::iPOINT(s.w, s.h);
    screen = s;
    panel->SetPos(s.w / 2, panel->LineFor(s.h));
  }
  // The picture cut with `min` pieces along its shorter side, in play.
  void Cut(int min) {
    board = std::make_unique<Board>(game);
    Select(pictures, C_PAS_IMAGE);
    // No jitter of the corners: the bottom row's upper cut line runs
    // straight between its tabs, (rows - 1) cells below the picture's top.
    board->Init(kPicture, min, 0, nullptr, false, 0.0f, 0);
    NoPack();
    ASSERT_EQ(board->Picture()->imageSize.x, kPictureW);
    ASSERT_EQ(board->Picture()->imageSize.y, kPictureH);
    board->state = Board::kStateCutPending;
    board->Update(0, 0.0f);
    ASSERT_EQ(board->state, Board::kStatePlay);
  }
  // Every piece at its place in the picture, centred on the screen.
  void PiecesHome() {
    board->SetClip(screen.w, screen.h);
    board->Reset(screen.h);
    board->SetPanelTop(panel->TopEdge());
    for (GAME::PUZZLE_PIECES* p : board->gridOrder) {
      const JST::iPOINT home = board->HomePoint(p);
      p->SetPos(home.x, home.y);
    }
  }
  // One panel frame with the mouse at (x, y).
  void MouseFrame(int x, int y) {
    ZOV::ST_INPUT* in = game->GetInput();
    in->EventMouseMove(x, y);
    panel->Update(0, 0.0f);
    in->Update(0);
  }
  // Two frames, so that the tool under the mouse shows its hint too.
  void MouseRests(int x, int y) {
    MouseFrame(x, y);
    MouseFrame(x, y);
  }
  plat::Image BoardFrame(bool withPanel, bool hints = false) {
    const plat::Image img = FramePasses(
        kClear,
        [&] {
          board->Render(0);
          if (withPanel) panel->Render(0);
        },
        [&] {
          if (hints) panel->PostRender();
          board->PostRender();
        });
    EXPECT_EQ(img.w, screen.w);
    return img;
  }
  // The panel alone over kClear with its wood left clear: only the tools
  // draw; with `hints`, their hints too.
  plat::Image ToolsFrame(bool hints = false) {
    panel->SetColor(int(0x00FFFFFFu));
    const plat::Image img = FramePasses(
        kClear, [&] { panel->Render(0); },
        [&] {
          if (hints) panel->PostRender();
        });
    panel->SetColor(int(0xFFFFFFFFu));
    return img;
  }
  bool ScreenSized(const plat::Image& img) const {
    return img.w == screen.w && img.h == screen.h && img.argb.size() == size_t(img.w) * size_t(img.h);
  }
  void Shot(const plat::Image& img, const std::string& what) const {
    SaveShot("JIGSAW_PANEL_SHOT", img, "_" + std::to_string(screen.w) + "_" + what + ".png");
  }

  // A tool's drawn pixels in a tools-only frame: those of the columns
  // around its centre that a neighbour cannot reach, leaving out the
  // faintest traces of its edge's filtering.
  static Box ToolDrawn(const plat::Image& img, const BUTTONACT& t) {
    const int half = int(std::ceil(t.scale.y * float(t.frame.y) / 2.0f)) + 2;
    return Differ(img, nullptr, int(t.position.x) - half, int(t.position.x) + half, kFaint);
  }
  // The tool drawn whole where it stands: as it is drawn with the panel
  // raised to the middle of the screen, where nothing can cut it, moved
  // back down by the panel's rise; and centred where a click aims.
  // `mouseX`, `mouseY`: the mouse of the frames drawn, (-1, -1) for the
  // mouse away from the panel.
  void ExpectWhole(int code, const std::string& what, int mouseX = -1, int mouseY = -1) {
    const BUTTONACT& t = *panel->Button(code);
    const plat::Image here = ToolsFrame();
    const Box drawn = ToolDrawn(here, t);
    ASSERT_FALSE(drawn.Empty()) << what << ": tool " << code << " is not drawn";
    const int line = int(panel->position.y), rise = line - screen.h / 2;
    panel->SetPos(screen.w / 2, screen.h / 2);
    if (mouseX >= 0) MouseRests(mouseX, mouseY - rise);
    const Box open = ToolDrawn(ToolsFrame(), t);
    panel->SetPos(screen.w / 2, line);
    if (mouseX >= 0) MouseRests(mouseX, mouseY);
    // Within a pixel: the view spreads W + 1 logical units over W pixels
    // (and H + 1 over H), so a move by whole units may round an edge
    // either way.
    const Box back{open.x0, open.y0 + rise, open.x1, open.y1 + rise};
    EXPECT_TRUE(std::abs(drawn.x0 - back.x0) <= 1 && std::abs(drawn.y0 - back.y0) <= 1 &&
                std::abs(drawn.x1 - back.x1) <= 1 && std::abs(drawn.y1 - back.y1) <= 1)
        << what << ": tool " << code << " drawn at " << Str(drawn) << ", whole at " << Str(back) << " (line y "
        << line << " on " << screen.w << " x " << screen.h << ")";
    EXPECT_LE(drawn.y1, screen.h - PLAY_PANEL::kFootGap) << what << ": tool " << code << " so near the foot";
    // A click hits the frame-sized box centred on the tool's position, and
    // the mouse's distance from that centre grows the tool: the drawn tool
    // shares the centre.
    EXPECT_NEAR(float(drawn.x0 + drawn.x1) / 2.0f, t.position.x, 2.0f) << what << ": tool " << code;
    EXPECT_NEAR(float(drawn.y0 + drawn.y1) / 2.0f, t.position.y, 2.0f) << what << ": tool " << code;
  }

  char* pictures = nullptr;
  std::unique_ptr<JSPRITE> plate;
  std::unique_ptr<ZOV::JFONT> comixFont;
  std::unique_ptr<PLAY_PANEL> panel;
  std::unique_ptr<Board> board;
  Screen screen{kW, kH};
};

// The pieces of the bottom row at their places: the share of the row's
// height (from its upper cut line to the picture's foot) that shows above
// the panel, in the column where the least does. The panel's drawn top is
// the first row of the screen its drawing changed.
TEST_F(PanelOverBoardGl, TheBottomRowOfEveryCutShowsAboveThePanel) {
  // What was measured, by screen: the panel's place, then the bottom row's
  // pixels shown by count along the shorter side.
  std::string figures[std::size(kScreens)];
  for (int min = GAME::kMinPiecesShortSide; min <= GAME::kMaxPiecesShortSide; ++min) {
    ASSERT_NO_FATAL_FAILURE(Cut(min));
    for (size_t k = 0; k < std::size(kScreens); ++k) {
      ASSERT_NO_FATAL_FAILURE(UseScreen(kScreens[k]));
      SCOPED_TRACE(std::to_string(screen.w) + " x " + std::to_string(screen.h) + ", " + std::to_string(min) +
                   " pieces along the shorter side");
      PiecesHome();
      MouseRests(screen.w / 2, screen.h / 3);
      const plat::Image bare = BoardFrame(false);
      const plat::Image covered = BoardFrame(true);
      // Both frames are read below at the screen's pixels.
      ASSERT_TRUE(ScreenSized(bare) && ScreenSized(covered)) << bare.w << " x " << bare.h << ", " << covered.w
                                                              << " x " << covered.h;
      const Box panelDrawn = Differ(covered, &bare, 0, screen.w);
      ASSERT_FALSE(panelDrawn.Empty()) << "the panel is not drawn";
      EXPECT_GE(panelDrawn.y0, panel->TopEdge()) << "the panel draws above its top edge";
      if (screen.h == 768) {
        EXPECT_GE(panelDrawn.y0, kHighestTopAt768) << "the panel's wood stands too high";
      }
      // The bottom row of the cut at its places.
      const int left = screen.w / 2 - kPictureW / 2, top = screen.h / 2 - kPictureH / 2;
      const int rowTop = top + (board->rows - 1) * board->gridOrder[0]->cellH, foot = top + kPictureH;
      const int height = foot - rowTop;
      int shown = height;
      for (int x = left; x < left + kPictureW; ++x) {
        int y = rowTop;
        while (y < foot && At(covered, x, y) == At(bare, x, y)) ++y;
        shown = std::min(shown, y - rowTop);
      }
      const double share = double(shown) / double(height);
      EXPECT_GE(share, kRowShown) << shown << " of the bottom row's " << height << " px show above the panel";
      if (min == GAME::kMinPiecesShortSide)
        figures[k] = "panel top " + std::to_string(panel->TopEdge()) + " (drawn from y " +
                     std::to_string(panelDrawn.y0) + "), tools' line y " + std::to_string(int(panel->position.y)) +
                     "; the bottom row's px shown, by count:";
      char row[64];
      std::snprintf(row, sizeof row, " %d:%d/%d=%d%%", min, shown, height, int(share * 100.0));
      figures[k] += row;
      if (min == kFineCut) Shot(covered, "bottom_row");
    }
  }
  for (size_t k = 0; k < std::size(kScreens); ++k)
    std::printf("%d x %d: %s\n", kScreens[k].w, kScreens[k].h, figures[k].c_str());
}

// Every tool whole where the panel stands, and centred where a click
// aims: at rest, grown and raised under the mouse (with its hint on the
// screen, reaching above the tool), and shown pushed.
TEST_F(PanelOverBoardGl, EveryToolIsDrawnWholeAtRestRaisedAndPushed) {
  const struct {
    int code;
    const char* name;
  } tools[] = {{PLAY_PANEL::kFly, "fly"},           {PLAY_PANEL::kFrame, "frame"}, {PLAY_PANEL::kMagnifier, "magnifier"},
               {PLAY_PANEL::kBorder, "border"},     {PLAY_PANEL::kHelp, "help"},   {PLAY_PANEL::kSort, "sort"},
               {PLAY_PANEL::kSettings, "settings"}, {PLAY_PANEL::kExit, "exit"}};
  ASSERT_NO_FATAL_FAILURE(Cut(kFineCut));
  for (const Screen& s : kScreens) {
    ASSERT_NO_FATAL_FAILURE(UseScreen(s));
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    PiecesHome();
    const int line = int(panel->position.y);
    MouseRests(s.w / 2, s.h / 3);
    for (const auto& t : tools) ExpectWhole(t.code, "at rest");
    for (const auto& t : tools) {
      SCOPED_TRACE(t.name);
      const BUTTONACT& b = *panel->Button(t.code);
      const int x = int(b.position.x);
      MouseRests(x, line);
      ASSERT_LT(b.position.y, float(line - 30)) << "the tool under the mouse rises";
      ASSERT_TRUE(b.tipShown);
      ExpectWhole(t.code, "raised", x, line);
      const plat::Image unhinted = ToolsFrame();
      const Box hint = Differ(ToolsFrame(true), &unhinted, 0, s.w, kFaint);
      ASSERT_FALSE(hint.Empty()) << "no hint drawn";
      EXPECT_TRUE(hint.x0 > 0 && hint.y0 > 0 && hint.x1 < s.w && hint.y1 < s.h) << "the hint at " << Str(hint);
      EXPECT_LT(hint.y0, ToolDrawn(unhinted, b).y0) << "the hint reaches above the tool";
      Shot(BoardFrame(true, true), std::string("hover_") + t.name);
      MouseRests(s.w / 2, s.h / 3);
    }
    for (const auto& t : tools) panel->PushButton(t.code);
    for (const auto& t : tools) ExpectWhole(t.code, "pushed");
    // The tool switched on under the mouse: pushed, grown and raised.
    const BUTTONACT& frame = *panel->Button(PLAY_PANEL::kFrame);
    const int fx = int(frame.position.x);
    MouseRests(fx, line);
    ExpectWhole(PLAY_PANEL::kFrame, "pushed and raised", fx, line);
    Shot(BoardFrame(true, true), "pushed_raised");
    MouseRests(s.w / 2, s.h / 3);
    Shot(BoardFrame(true, true), "pushed");
    panel->DropButtons();
  }
}

}  // namespace
