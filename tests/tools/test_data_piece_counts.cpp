// The built catalogue as the player meets it: every picture of build/game's
// "pzls.xml" is read by the game's own gallery code from the built preview
// pack, and the count its box shows must be the number of pieces the cut of
// its full picture (from the built picture pack, at the pieces along the
// shorter side the gallery chose) makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GAME/board/cut_geometry.h"
#include "GAME/shell/catalogue.h"
#include "GAME/shell/frame.h"
#include "GAME/shell/frame_group.h"
#include "ST/sprite.h"
#include "tests/support/book_page_env.h"

namespace fs = std::filesystem;

namespace {

class BuiltCatalogue : public booktest::BookPageEnv {
 protected:
  void TearDown() override {
    for (auto* c : chapters) delete c;
    chapters.clear();
    Select(nullptr, nullptr);
    BookPageEnv::TearDown();
  }
  static void Select(char* pack, char* password) {
    ZOV::ifile.ZipSetCurrentPack(pack);
    ZOV::ifile.ZipSetCurrentPass(password);
  }
  std::vector<FRAME_CHOISE_GROUP*> chapters;
};

TEST_F(BuiltCatalogue, EveryBoxShowsTheNumberOfPiecesTheCutMakes) {
  const fs::path dir(JIGSAW_GAME_DIR);
  ASSERT_TRUE(fs::exists(dir / "pzls.xml")) << "build the game data first (no pzls.xml in " << dir << ")";
  std::string pre = (dir / "DATA" / "pre").string(), low = (dir / "DATA" / "low").string();
  C_NAME_PACK_IMAGE_PREV = pre.data();
  ASSERT_GT(GAME::ReadCatalogue((dir / "pzls.xml").c_str(), &chapters), 0);

  int pictures = 0;
  for (size_t c = 0; c < chapters.size(); ++c) {
    for (const FRAME* f : chapters[c]->frames) {
      SCOPED_TRACE("chapter " + std::to_string(c + 1) + ", " + f->thumbName);
      ++pictures;
      ASSERT_GT(f->GetMyTexWidth(1), 8) << "the thumbnail came from the preview pack";
      // The full picture as the board opens it, from the picture pack.
      Select(low.data(), C_PAS_IMAGE);
      JSPRITE full(f->imageName.c_str(), 0);
      Select(nullptr, nullptr);
      const JST::iPOINT size = game().GetGfx()->GetTextureWH(full.GetTexture());
      ASSERT_GT(size.x, 8) << f->imageName << " came from the picture pack";
      const GAME::CUT_LAYOUT cut = GAME::LayoutCut(size.x, size.y, f->min, 0.0f);
      EXPECT_EQ(cut.min, f->min) << "the cut takes the gallery's pieces along the shorter side as they are";
      EXPECT_EQ(f->info->count, cut.grid.cols * cut.grid.rows)
          << "the box shows " << f->info->count << ", the cut of " << size.x << "x" << size.y << " at " << f->min
          << " along the shorter side makes " << cut.grid.cols << " x " << cut.grid.rows;
    }
  }
  EXPECT_GT(pictures, 8);
}

}  // namespace
