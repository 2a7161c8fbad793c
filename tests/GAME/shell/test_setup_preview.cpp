// The set-up screen's preview as the real game lays it out with its built
// images, at each screen size a player can choose (read back from the
// recording backend): the white plate under the picture lies whole between
// the foot of the menu's top border (where its image stops showing) and the
// top of the strip, for a landscape and a portrait picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GAME/shell/frame_group.h"
#include "GAME/shell/setup_strip.h"
#include "GAME/ui/shared_assets.h"
#include "ST/sprite.h"
#include "platform/gfx.h"
#include "tests/support/draw_record.h"
#include "tests/support/puzzle_env.h"

namespace scenetest {
namespace {

struct SizeCase {
  int code, w, h;
};

class SetupPreview : public PuzzleEnv, public ::testing::WithParamInterface<SizeCase> {
 protected:
  // Where the menu's top border stops showing: its quad along the top edge
  // (as thick as its image is wide) times the share of the image's width
  // up to its last column that shows (alpha above 2%).
  float BorderFoot() const {
    plat::Image img;
    EXPECT_TRUE(plat::gfx::ReadPixels(plat::gfx::Tex(scene->menuBorder->GetTexture()), img));
    int columns = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x)
        if ((img.argb[size_t(y) * size_t(img.w) + size_t(x)] >> 24) > 5) columns = std::max(columns, x + 1);
    for (const drawtest::Quad& q : drawtest::QuadsOf(scene->menuBorder->GetTexture()))
      if (q.y0 <= 0.0f && q.x1 - q.x0 >= float(scene->screenWidth) - 1.0f)
        return (q.y1 - q.y0) * float(columns) / float(std::max(img.w, 1));
    ADD_FAILURE() << "no border along the top";
    return 0.0f;
  }
};

TEST_P(SetupPreview, ThePlateLiesBetweenTheBorderAndTheStrip) {
  const SizeCase c = GetParam();
  // A landscape picture (4:3) and a portrait one.
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  scene->profile->GetSettings()->screen = c.code;
  scene->SetPrefences();
  ASSERT_EQ(scene->screenHeight, c.h);
  // The new screen size resets the device: a scene is begun again.
  plat::gfx::BeginScene();
  for (int picture : {0, 1}) {
    SCOPED_TRACE(picture);
    scene->groups[0]->selected = picture;
    scene->SetPzlOpt();
    ASSERT_NE(scene->setupStrip, nullptr);
    plat::gfx::ClearRecorded();
    player->Frame();
    std::vector<drawtest::Quad> plates = drawtest::QuadsOf(whiteSplain->GetTexture());
    ASSERT_EQ(plates.size(), 1u) << "the preview's plate";
    const float foot = BorderFoot();
    ASSERT_GT(foot, 0.0f);
    const float stripTop = float(c.h - scene->setupStrip->GetWidth());
    EXPECT_GE(plates[0].y0, foot) << "under the top border";
    EXPECT_LE(plates[0].y1, stripTop) << "under the strip";
    Key(27);
    ASSERT_EQ(scene->setupStrip, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SetupPreview,
                         ::testing::Values(SizeCase{ZOV::JENUM::SCREEN_1024X768, 1024, 768},
                                           SizeCase{ZOV::JENUM::SCREEN_1440X900, 1440, 900},
                                           SizeCase{ZOV::JENUM::SCREEN_1920X1080, 1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace scenetest
