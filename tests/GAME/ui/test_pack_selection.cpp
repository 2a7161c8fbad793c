// The one pack-selection guard: it selects a pack for its scope and puts
// back what was selected before, so guards nest. The trap it closes: the
// board's Init selects packs of its own inside the caller's, and a load the
// caller makes after Init must still read the caller's pack.
#include <gtest/gtest.h>

#include <string>

#include "GAME/ui/pack_selection.h"
#include "ST/file.h"
#include "ST/sprite.h"
#include "tests/support/board_env.h"
#include "tests/support/pack_write.h"
#include "tests/support/test_env.h"

namespace {

char kOuter[] = "outer.pack";
char kOuterPass[] = "outer1";
char kInner[] = "inner.pack";
char kInnerPass[] = "inner1";

TEST(PackSelection, EachScopePutsBackWhatWasSelectedBefore) {
  ASSERT_EQ(ZOV::ifile.current_pack, nullptr);
  {
    GAME::PackSelection outer(kOuter, kOuterPass);
    EXPECT_EQ(ZOV::ifile.current_pack, kOuter);
    EXPECT_EQ(ZOV::ifile.current_pass, kOuterPass);
    {
      GAME::PackSelection inner(kInner, kInnerPass);
      EXPECT_EQ(ZOV::ifile.current_pack, kInner);
      EXPECT_EQ(ZOV::ifile.current_pass, kInnerPass);
      {
        GAME::PackSelection plainFiles(nullptr, nullptr);
        EXPECT_EQ(ZOV::ifile.current_pack, nullptr);
        EXPECT_EQ(ZOV::ifile.current_pass, nullptr);
      }
      EXPECT_EQ(ZOV::ifile.current_pack, kInner);
      EXPECT_EQ(ZOV::ifile.current_pass, kInnerPass);
    }
    EXPECT_EQ(ZOV::ifile.current_pack, kOuter);
    EXPECT_EQ(ZOV::ifile.current_pass, kOuterPass);
  }
  EXPECT_EQ(ZOV::ifile.current_pack, nullptr) << "at the top level the end of the scope clears the selection";
  EXPECT_EQ(ZOV::ifile.current_pass, nullptr);
}

class PackAroundTheBoard : public boardtest::BoardEnv {};

TEST_F(PackAroundTheBoard, ALoadAfterTheBoardsInitStillReadsTheCallersPack) {
  packtest::WritePack(kOuter, kOuterPass, {{"in_pack.bmp", 300, 300}, {"after_init.bmp", 120, 80}});
  ASSERT_FALSE(ZOV::ifile.CheckFileExist("after_init.bmp")) << "the picture is only in the pack";
  board = std::make_unique<boardtest::Board>(&game());
  {
    GAME::PackSelection pictures(kOuter, kOuterPass);
    board->Init("in_pack.bmp", 3, 0, nullptr, false, 0.0f, 0);
    EXPECT_EQ(board->ImgPkAdr, kOuter);
    EXPECT_EQ(ZOV::ifile.current_pack, kOuter) << "Init leaves the caller's selection as it found it";
    JSPRITE after("after_init.bmp", 0);
    EXPECT_EQ(after.imageSize.x, 120) << "a load after Init reads the caller's pack";
    EXPECT_EQ(after.imageSize.y, 80);
  }
  EXPECT_EQ(ZOV::ifile.current_pack, nullptr);
}

}  // namespace
