// The longest names a player can type, fifteen of the widest letters, as
// the real game shows them at 1024 x 768 with its built fonts and images
// (read back from the recording backend): the menu's greeting stays on the
// upper panel's paper, the player list's rows end before its scroll bar's
// step buttons and inside its background, and the leader board's names
// stay between the place and the score on their plates, even a longer name
// from a folder made outside the game. A name that does not fit ends in
// "…"; a short one is drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GAME/config/profile.h"
#include "GAME/config/profile_manager.h"
#include "GAME/shell/leader_board.h"
#include "GAME/ui/shared_assets.h"
#include "ST/button.h"
#include "ST/button_layout.h"
#include "ST/font.h"
#include "ST/listbox.h"
#include "ST/slider.h"
#include "tests/support/draw_record.h"
#include "tests/support/puzzle_env.h"

namespace scenetest {
namespace {

std::string Repeat(const std::string& letter, int n) {
  std::string name;
  for (int i = 0; i < n; ++i) name += letter;
  return name;
}
std::string Fifteen(const std::string& letter) { return Repeat(letter, 15); }

// A player folder made outside the game may name a player longer than the
// name entry allows (up to 128 bytes): forty letters, the highest score.
const std::string kFolderName = Repeat("Ж", 40);

// The widest letters the name entry takes, Cyrillic and Latin.
const std::vector<std::string> kWidest = {Fifteen("Ж"), Fifteen("Щ"), Fifteen("Ш"), Fifteen("Ю"),
                                          Fifteen("М"), Fifteen("Ы"), Fifteen("W"), Fifteen("M")};

// The horizontal extent of some quads.
struct Span {
  float left = 1e9f, right = -1e9f;
  void Add(const drawtest::Quad& q) {
    left = std::min(left, q.x0);
    right = std::max(right, q.x1);
  }
  bool Empty() const { return right < left; }
};

class LongNames : public PuzzleEnv {
 protected:
  // Players with every widest name, each with a record of its own; the
  // first is the current player.
  // The folder of every player's folder ("playerDir" ends in '/').
  fs::path Root() const { return fs::path(playerDir).parent_path().parent_path(); }
  void MakePlayers() {
    const fs::path root = Root();
    const fs::path record = fs::path(playerDir) / "set.bin";
    int score = 9700;
    std::vector<std::string> names = {kFolderName};
    names.insert(names.end(), kWidest.begin(), kWidest.end());
    for (const std::string& name : names) {
      fs::create_directories(root / name);
      fs::copy_file(record, root / name / "set.bin", fs::copy_options::overwrite_existing);
      GAME::PUZZLE_PLAYER_PROFILE r;
      ASSERT_EQ(GAME::ReadRecordFile((root / name / "set.bin").string(), &r), GAME::RecordRead::kLoaded);
      r.Score = score;
      score -= 700;
      ASSERT_TRUE(GAME::WriteRecordFile((root / name / "set.bin").string(), r));
    }
    testenv::WriteFile((root / "LC.pzl").string(), kWidest[0]);
  }
  unsigned long Page(const ZOV::JFONT* font) const { return font && font->page ? font->page->GetTexture() : 0; }
};

TEST_F(LongNames, TheGreetingStaysOnTheUpperPanel) {
  ASSERT_NO_FATAL_FAILURE(MakePlayers());
  for (const std::string& name : kWidest) {
    SCOPED_TRACE(name);
    testenv::WriteFile((Root() / "LC.pzl").string(), name);
    Load();
    ASSERT_EQ(std::string(scene->profile->GetPlayerName()), name);
    plat::gfx::ClearRecorded();
    player->Frame();
    const JBUTTON& panel = *scene->upperPanel;
    const float panelW = float(panel.GetMyTexWidth(1)), panelH = float(panel.GetMyTexHeight(1));
    // The panel's paper: inside its wooden frame, 16 pixels a side.
    const float left = panel.position.x - panelW / 2 + 16, right = panel.position.x + panelW / 2 - 16;
    Span line;
    for (const drawtest::Quad& q : drawtest::QuadsOf(Page(big)))
      if (q.y1 <= panelH) line.Add(q);
    ASSERT_FALSE(line.Empty()) << "no greeting drawn";
    EXPECT_GE(line.left, left);
    EXPECT_LE(line.right, right);
    Unload();
  }
}

TEST_F(LongNames, ThePlayerListEndsBeforeItsScrollButtons) {
  ASSERT_NO_FATAL_FAILURE(MakePlayers());
  Load();
  scene->profile->AddProfile();
  ASSERT_NE(scene->profile->Dialog(), nullptr);
  player->Frame();
  JLISTBOX& list = *scene->profile->Dialog()->list;
  ASSERT_EQ(list.RowCount(), int(kWidest.size()) + 2);
  ASSERT_LT(list.visibleRows, list.RowCount()) << "the scroll bar shows";
  plat::gfx::ClearRecorded();
  list.Render(0);
  Span arrows;
  for (const JBUTTONMAP4* b : {list.scrollBar->minus, list.scrollBar->plus})
    for (const drawtest::Quad& q : drawtest::QuadsOf(b->GetTexture())) arrows.Add(q);
  ASSERT_FALSE(arrows.Empty()) << "no scroll buttons drawn";
  const float backgroundRight = list.position.x + list.scale.x;
  Span rows;
  int glyphs = 0;
  for (const drawtest::Quad& q : drawtest::QuadsOf(Page(scene->profile->Dialog()->listFont))) {
    rows.Add(q);
    ++glyphs;
  }
  ASSERT_GT(glyphs, list.visibleRows * 3) << "the rows' names are drawn";
  EXPECT_LT(rows.right, arrows.left);
  EXPECT_LE(rows.right, backgroundRight);
}

TEST_F(LongNames, TheLeaderBoardKeepsNamesBetweenPlaceAndScore) {
  ASSERT_NO_FATAL_FAILURE(MakePlayers());
  Load();
  scene->OnOffLiders();
  ASSERT_NE(scene->leaderBoard, nullptr);
  auto& board = *static_cast<GAME::LIDER_BOARD*>(scene->leaderBoard);
  const float px = board.RowPlate().position.x;
  const float plateW = float(board.RowPlate().GetMyTexWidth(1)) * board.RowPlate().scale.x;
  player->Frame();
  plat::gfx::ClearRecorded();
  board.Render(0);
  // Per row, in drawing order: the place's digits, the name, the score's.
  std::vector<std::vector<drawtest::Quad>> byRow;
  float lastY = -1e9f;
  for (const drawtest::Quad& q : drawtest::QuadsOf(Page(comix))) {
    if (byRow.empty() || std::abs(q.y0 - lastY) > 12.0f) byRow.emplace_back();
    byRow.back().push_back(q);
    lastY = q.y0;
  }
  ASSERT_EQ(byRow.size(), size_t(GAME::LIDER_BOARD::kRowsShown));
  for (size_t i = 0; i < byRow.size(); ++i) {
    const GAME::LIDER_OPT& e = board.Entries()[i];
    const size_t placeN = std::to_string(i + 1).size(), scoreN = std::to_string(e.score).size();
    const std::vector<drawtest::Quad>& row = byRow[i];
    ASSERT_GT(row.size(), placeN + scoreN) << e.name;
    Span place, name, score;
    for (size_t k = 0; k < row.size(); ++k) (k < placeN ? place : k + scoreN >= row.size() ? score : name).Add(row[k]);
    EXPECT_GT(name.left, place.right) << e.name;
    EXPECT_LT(name.right, score.left) << e.name;
    EXPECT_GE(name.left, px - plateW / 2) << e.name;
    EXPECT_LE(name.right, px + plateW / 2) << e.name;
  }
}

// A short name is drawn whole, without the mark: the default player's
// greeting draws every glyph of its line.
TEST_F(LongNames, AShortNameIsNotCut) {
  Load();
  const float panelH = float(scene->upperPanel->GetMyTexHeight(1));
  plat::gfx::ClearRecorded();
  player->Frame();
  size_t glyphs = 0;
  for (const drawtest::Quad& q : drawtest::QuadsOf(Page(big))) glyphs += q.y1 <= panelH;
  plat::gfx::ClearRecorded();
  big->Rende(0, 0, scene->profile->HeaderLine().c_str());
  EXPECT_EQ(glyphs, drawtest::QuadsOf(Page(big)).size()) << scene->profile->HeaderLine();
}

}  // namespace
}  // namespace scenetest
