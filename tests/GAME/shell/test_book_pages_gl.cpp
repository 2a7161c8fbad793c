// The gallery page of the game's first chapter and the saved-games panel on
// real OpenGL at 1024 x 768 (needs an X display; Mesa's software renderer is
// enough), with the built packs, catalogue and fonts: every thumbnail of the
// page is drawn on its white plate, and the information boxes and the page
// counter are drawn. With JIGSAW_BOOK_SHOT set to a path stem the frames are
// also saved as <stem>_gallery.bmp and <stem>_saves.bmp for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GAME/shell/catalogue.h"
#include "GAME/shell/frame.h"
#include "GAME/shell/frame_group.h"
#include "GAME/shell/save_panel.h"
#include "GAME/ui/shared_assets.h"
#include "tests/support/gl_scene_env.h"
#include "tests/support/test_env.h"

namespace {

constexpr uint32_t kPaper = 0xFFE8DCC0u;  // stands in for the book's pages

class BookPagesGl : public GlScene {
 protected:
  static void SetUpTestSuite() { OpenWindow("book pages test"); }
  void SetUpScene() override {
    game->random.Seed(7.0f);
    docs = testenv::FreshDir("docs");
    setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);

    ASSERT_TRUE(DataBuilt("pzls.xml"));
    C_NAME_PACK_MENU = Pack("menu");
    C_NAME_PACK_IMAGE_PREV = Pack("pre");
    comixFont = LoadFont("PuzzleComix.fnt", FONT_SPACE_SMALL);
    comix = comixFont.get();
    Select(C_NAME_PACK_MENU, C_PAS_MENY);
    shadow = std::make_unique<JSPRITE>(chQShadow, 0);
    white = std::make_unique<JSPRITE>(chWhitePlain, 0);
    rotYes = std::make_unique<JSPRITE>(chROT_YES, 0);
    rotNo = std::make_unique<JSPRITE>(chROT_NO, 0);
    NoPack();
    infoBack = std::make_unique<JSPRITE>("no such image", 0);  // the 8 x 8 white default
    infoBack->SetColor(int(0x88000000u));
    shadowSplain = shadow.get();
    whiteSplain = white.get();
    sprRotPzl = rotYes.get();
    sprNotRotPzl = rotNo.get();
    sprInfoBack = infoBack.get();
  }
  void TearDown() override {
    for (auto* c : chapters) delete c;
    comix = nullptr;
    shadowSplain = whiteSplain = sprRotPzl = sprNotRotPzl = sprInfoBack = nullptr;
    GlScene::TearDown();
  }
  template <class F>
  static plat::Image Frame(F draw) {
    return FrameWith(draw, kPaper);
  }
  // How many pixels of the box differ from the paper.
  static int Inked(const plat::Image& img, int x0, int y0, int x1, int y1) {
    return Unlike(img, kPaper, x0, y0, x1, y1);
  }
  static void Shot(const plat::Image& img, const char* suffix) {
    SaveShot("JIGSAW_BOOK_SHOT", img, std::string(suffix) + ".bmp");
  }
  // The save "<number>.pzl" in `folder`, as the saves panel lists it.
  static void WriteSave(const std::string& folder, int number, const char* thumb, int min, int joins, bool rot) {
    testenv::WriteFile(folder + std::to_string(number) + ".pzl",
                       std::string("<Save ImgAdr=\"a.jpg\" ImgSmAdr=\"") + thumb + "\" Min=\"" + std::to_string(min) +
                           "\" regCg=\"" + std::to_string(joins) + "\" rt=\"" + (rot ? "true" : "false") + "\"/>");
  }

  std::string docs;
  std::unique_ptr<ZOV::JFONT> comixFont;
  std::unique_ptr<JSPRITE> shadow, white, rotYes, rotNo, infoBack;
  std::vector<FRAME_CHOISE_GROUP*> chapters;
};

TEST_F(BookPagesGl, TheFirstChapterFillsItsPage) {
  ASSERT_GT(GAME::ReadCatalogue((std::string(JIGSAW_GAME_DIR) + "/pzls.xml").c_str(), &chapters), 0);
  FRAME_CHOISE_GROUP* g = chapters[0];
  ASSERT_GT(g->frames.size(), 8u) << "the first chapter has a second page";
  g->SetPos(kW / 2, kH / 2);
  ASSERT_GT(g->frames[0]->GetMyTexWidth(1), 8) << "the thumbnail came from the preview pack";
  const plat::Image img = Frame([&] { g->Render(); });
  ASSERT_EQ(img.w, kW);
  Shot(img, "_gallery");
  for (int i = 0; i < 8; ++i) {
    const FRAME* f = g->frames[size_t(i)];
    const int x = int(f->position.x), y = int(f->position.y);
    EXPECT_GT(Inked(img, x - 30, y - 20, x + 30, y + 20), 2000) << "thumbnail " << i;
  }
  EXPECT_GT(Inked(img, g->counter.x, g->counter.y, g->counter.x + 40, g->counter.y + 24), 20) << "the counter";
  EXPECT_GT(Inked(img, int(g->next->position.x) - 20, int(g->next->position.y) - 20, int(g->next->position.x) + 20,
                  int(g->next->position.y) + 20),
            400)
      << "the next-page button";
}

TEST_F(BookPagesGl, TheSavesPanelShowsCompletion) {
  const std::string folder = docs + "/Co/Game/Player/";
  const char* thumbs[] = {"p1_02.png", "p2_01.png", "p3_02.png"};
  for (int i = 0; i < 3; ++i) WriteSave(folder, i + 1, thumbs[i], 4 + i, 7 * i, i % 2 != 0);
  PUZZLE_SAVEPANEL panel;
  std::string dir = folder;
  ASSERT_EQ(panel.Fill(dir.data()), 3);
  panel.SetPos(kW, kH);
  const plat::Image img = Frame([&] { panel.Render(); });
  Shot(img, "_saves");
  for (const FRAME* f : panel.frames) {
    const int x = int(f->position.x), top = int(f->position.y) - f->DrawnH() / 2;
    EXPECT_GT(Inked(img, x + 10, top, x + 60, top + 20), 50) << f->savePath << ": its percent box";
  }
}

// The bin button leaves the eighth thumbnail's information box (its piece
// count and rotation icon) whole in sight, and a click on that box cannot
// reach the bin: neither the bin's drawn pixels nor its hit box meet the box,
// for every shape of the shipped pictures, at the screen sizes a player
// meets. The bin's pixels are found at 1024 x 768 as what its drawing
// changes, and carried to each other size with the bin's position.
TEST_F(BookPagesGl, TheBinLeavesTheEighthThumbnailsInformationBoxInSight) {
  const std::string folder = docs + "/Co/Game/Player/";
  // The shipped thumbnails' three shapes: 4:3, 3:2 and 16:9.
  for (const char* thumb : {"p1_02.png", "p2_01.png", "p3_02.png"}) {
    SCOPED_TRACE(thumb);
    for (int i = 1; i <= 8; ++i) WriteSave(folder, i, thumb, 12, 3, true);
    PUZZLE_SAVEPANEL panel;
    std::string dir = folder;
    ASSERT_EQ(panel.Fill(dir.data()), 8);
    panel.SetPos(kW, kH);
    const plat::Image with = Frame([&] { panel.Render(); });
    Shot(with, "_saves8");
    const float bx = panel.trash->position.x, by = panel.trash->position.y;
    panel.trash->SetPos(-500, -500);
    const plat::Image without = Frame([&] { panel.Render(); });
    std::vector<std::pair<int, int>> bin;  // the bin's pixels, from its position
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(with, x, y) != At(without, x, y)) bin.emplace_back(x - int(bx), y - int(by));
    ASSERT_GT(bin.size(), 300u) << "the bin was drawn";

    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768}, {1440, 900}, {1600, 900}, {1920, 1080}, {2560, 1440}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      panel.SetPos(w, h);
      const FRAME& f = *panel.frames[7];
      // The box's lower right corner, as the information box places it.
      const int ax = int(f.position.x + float(f.DrawnW()) / 2.0f + 10.0f);
      const int ay = int(f.position.y + float(f.DrawnH()) / 2.0f + 48.0f);
      const int left = ax - std::max(f.info->boxW, f.info->boxH), top = ay - f.info->boxH;
      const auto inBox = [&](int x, int y) { return x >= left && x < ax && y >= top && y < ay; };
      const int px = int(panel.trash->position.x), py = int(panel.trash->position.y);
      int covered = 0;
      for (const auto& [dx, dy] : bin) covered += inBox(px + dx, py + dy) ? 1 : 0;
      EXPECT_EQ(covered, 0) << "bin pixels on the box (" << left << ", " << top << ")-(" << ax << ", " << ay << ")";
      const int hw = panel.trash->GetW(), hh = panel.trash->GetHeight();
      const int hl = int(panel.trash->position.x - float(hw / 2)), ht = int(panel.trash->position.y - float(hh / 2));
      EXPECT_TRUE(hl + hw <= left || hl >= ax || ht + hh <= top || ht >= ay)
          << "the bin's hit box (" << hl << ", " << ht << ") " << hw << " x " << hh
          << " meets the box (" << left << ", " << top << ")-(" << ax << ", " << ay << ")";
    }
  }
}

}  // namespace
