// The leader board at 1024 x 768 on the recording backend: the ranking
// order, where the picture, plates, highlights and entries stand, five
// entries shown and scrolled, names drawn as written, closing by OK and
// Enter but not Escape, and filling from the players' records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GAME/config/globals.h"
#include "GAME/config/profile.h"
#include "GAME/shell/leader_board.h"
#include "ST/slider.h"
#include "tests/support/modal_window_env.h"
#include "tests/support/text_record.h"

namespace {

using GAME::LIDER_BOARD;
using GAME::LIDER_OPT;
using windowtest::Point;

class LeaderBoard : public windowtest::ModalWindowEnv {
 protected:
  void SetUp() override {
    ModalWindowEnv::SetUp();
    Image(&chLIDERPIC, "leader_picture.png", 300, 120);
    Image(&chLIDERTABLE, "leader_plate.png", 500, 40);
    Image(&chLIDERUNDER, "leader_under.png", 520, 50);
    chTEXT_LIDER_BOARD_HEADER = header;
  }
  void TearDown() override {
    chTEXT_LIDER_BOARD_HEADER = nullptr;
    ModalWindowEnv::TearDown();
  }
  std::unique_ptr<LIDER_BOARD> Make() { return std::make_unique<LIDER_BOARD>(comixFont.get(), kit); }
  void Draw(LIDER_BOARD& b) {
    plat::gfx::ClearRecorded();
    EXPECT_EQ(b.Render(0), 1);
  }
  // The y centres of the quads drawn with the sprite's texture.
  static std::vector<int> CentresY(const JSPRITE& s) {
    std::vector<int> out;
    for (const auto& q : drawtest::QuadsOf(s.GetTexture())) out.push_back(int((q.y0 + q.y1) / 2.0f));
    return out;
  }
  // The comix glyphs drawn on the line centred on y, left to right, as
  // runs: the x of each text's first glyph.
  static std::vector<int> TextStartsOnLine(const ZOV::JFONT& f, int y) {
    std::vector<int> xs;
    for (const auto& q : drawtest::QuadsOf(f.page->GetTexture()))
      if (int(q.y0) == y - 12) xs.push_back(int(q.x0));
    std::sort(xs.begin(), xs.end());
    std::vector<int> starts;
    for (size_t i = 0; i < xs.size(); ++i)
      if (i == 0 || xs[i] - xs[i - 1] > 15) starts.push_back(xs[i]);
    return starts;
  }

  // The names in the board's order.
  static std::vector<std::string> Names(const LIDER_BOARD& b) {
    std::vector<std::string> names;
    for (const LIDER_OPT& e : b.Entries()) names.push_back(e.name);
    return names;
  }

  char header[8] = "Leaders";
};

// The ranking rule, entry by entry: after each addition, for each place i
// and each later place j in order, the two are exchanged when the entry now
// at i scores lower than the one at j. Equal scores are never exchanged
// with each other directly, so their order is what the exchanges with
// other scores leave: neither a stable sort, nor one by name.
std::vector<std::string> RankedByExchanges(const std::vector<LIDER_OPT>& added) {
  std::vector<LIDER_OPT> ranked;
  for (const LIDER_OPT& e : added) {
    ranked.push_back(e);
    for (size_t i = 0; i < ranked.size(); ++i)
      for (size_t j = i + 1; j < ranked.size(); ++j)
        if (ranked[i].score < ranked[j].score) std::swap(ranked[i], ranked[j]);
  }
  std::vector<std::string> names;
  for (const LIDER_OPT& e : ranked) names.push_back(e.name);
  return names;
}

TEST_F(LeaderBoard, RanksByScoreHighestFirstListingEachEntryOnce) {
  struct Row {
    const char* what;
    std::vector<LIDER_OPT> added;
    std::vector<std::string> order;
  };
  const Row rows[] = {
      {"rising scores", {{"a", 1}, {"b", 2}, {"c", 3}}, {"c", "b", "a"}},
      {"falling scores", {{"a", 3}, {"b", 2}, {"c", 1}}, {"a", "b", "c"}},
      // The exchange sort runs after each addition; the last one moves "a"
      // behind "c" of the same score.
      {"mixed with a tie", {{"a", 5}, {"b", 9}, {"c", 5}, {"d", 0}, {"e", 12}}, {"e", "b", "c", "a", "d"}},
      {"negative and large", {{"a", -7}, {"b", 2147483647}, {"c", 0}}, {"b", "c", "a"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto b = Make();
    for (const LIDER_OPT& e : r.added) b->AddLider(e);
    std::vector<std::string> names;
    for (const LIDER_OPT& e : b->Entries()) names.push_back(e.name);
    EXPECT_EQ(names, r.order);
    EXPECT_FLOAT_EQ(b->ScrollBar().maximum, float(int(r.added.size()) - 5));
  }
}

// Equal totals: the names were added in an order that is not alphabetical,
// so a stable sort, a reversed tie-break and a sort by name each give
// another order in at least one row.
TEST_F(LeaderBoard, EqualTotalsKeepTheOrderTheExchangesLeave) {
  struct Row {
    const char* what;
    std::vector<LIDER_OPT> added;
    std::vector<std::string> order;
  };
  const Row rows[] = {
      {"two tied", {{"Vera", 2}, {"Anna", 2}}, {"Vera", "Anna"}},
      // Oleg's exchange with Vera puts Vera behind Anna.
      {"two tied, then a higher", {{"Vera", 2}, {"Anna", 2}, {"Oleg", 3}}, {"Oleg", "Anna", "Vera"}},
      {"three tied", {{"Vera", 4}, {"Anna", 4}, {"Oleg", 4}}, {"Vera", "Anna", "Oleg"}},
      {"three tied, then a higher",
       {{"Vera", 4}, {"Anna", 4}, {"Oleg", 4}, {"Ivan", 9}},
       {"Ivan", "Anna", "Oleg", "Vera"}},
      {"three tied among others",
       {{"Vera", 1}, {"Anna", 5}, {"Oleg", 5}, {"Ivan", 7}, {"Boris", 5}, {"Dina", 0}},
       {"Ivan", "Oleg", "Anna", "Boris", "Vera", "Dina"}},
      {"tied across places 3 and 4",
       {{"Vera", 8}, {"Oleg", 3}, {"Ivan", 9}, {"Anna", 3}, {"Boris", 3}, {"Dina", 2}},
       {"Ivan", "Vera", "Oleg", "Anna", "Boris", "Dina"}},
      {"four tied behind the first",
       {{"Vera", 6}, {"Oleg", 6}, {"Anna", 6}, {"Ivan", 6}, {"Boris", 10}},
       {"Boris", "Oleg", "Anna", "Ivan", "Vera"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto b = Make();
    for (const LIDER_OPT& e : r.added) b->AddLider(e);
    EXPECT_EQ(Names(*b), r.order);
    EXPECT_EQ(RankedByExchanges(r.added), r.order) << "the row follows the rule";
  }
}

// Over many boards of few distinct totals (ties everywhere), filled one
// player at a time, the board after each addition is the exchanges' order,
// and sorting again changes nothing.
TEST_F(LeaderBoard, RandomBoardsWithManyTiesFollowTheExchangesAfterEachAddition) {
  std::mt19937 rng(20261211);
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    auto b = Make();
    std::vector<LIDER_OPT> added;
    const int players = 1 + int(rng() % 9);
    const int totals = 1 + int(rng() % 4);
    for (int p = 0; p < players; ++p) {
      added.push_back({"p" + std::to_string(p), int(rng() % unsigned(totals)) * 100});
      b->AddLider(added.back());
      ASSERT_EQ(Names(*b), RankedByExchanges(added)) << "after " << added.size() << " players";
    }
    b->SortVect();
    EXPECT_EQ(Names(*b), RankedByExchanges(added)) << "a second sort keeps the order";
  }
}

// Four players tie behind the first: the two of them that the exchanges
// leave first take places 2 and 3 on the highlighted plates, the other two
// places 4 and 5 below them.
TEST_F(LeaderBoard, TiesAtTheThirdPlaceDrawTheExchangesOrderOnTheHighlightedRows) {
  texttest::WriteFont("rows.fnt");
  ZOV::JFONT rows("rows.fnt", 0);
  auto b = std::make_unique<LIDER_BOARD>(&rows, kit);
  for (const LIDER_OPT& e : std::vector<LIDER_OPT>{{"Vera", 6}, {"Oleg", 6}, {"Anna", 6}, {"Ivan", 6}, {"Boris", 10}})
    b->AddLider(e);
  Draw(*b);
  EXPECT_EQ(CentresY(b->Highlight()), (std::vector<int>{274, 319, 364}));
  // Each row's place, name and score, left to right (the reader joins the
  // three texts of a line).
  std::map<int, std::string> lines;
  for (const texttest::Drawn& d : texttest::Texts(rows.page->GetTexture())) lines[d.y] += d.text;
  std::vector<std::string> shown;
  for (const auto& [y, text] : lines) shown.push_back(text);
  EXPECT_EQ(shown, (std::vector<std::string>{"1Boris10", "2Oleg6", "3Anna6", "4Ivan6", "5Vera6"}));
}

TEST_F(LeaderBoard, OnePlayerIsFirstAndHighlightedAmongFivePlates) {
  testing::internal::CaptureStdout();
  auto b = Make();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("LIDER_BARD::LIDER_BARD() \nLIDER_BARD::LIDER_BARD() OK\n"), std::string::npos) << out;
  b->AddLider({"Anna", 345});
  Draw(*b);
  EXPECT_EQ(DrawnCentre(*b), (Point{512, 384}));
  // Picture at (x + 55, y - 0.35 x 600), the plate 100 below it.
  EXPECT_EQ(DrawnCentre(b->Picture()), (Point{567, 174}));
  EXPECT_EQ(DrawnCentre(b->OkButton()), (Point{512, 672}));
  // Header "Leaders", 7 letters of 15, centred on (512, 164).
  EXPECT_EQ(FirstGlyph(*bigFont), (Point{460, 152}));
  // Five plates 45 apart (40 high + 5), the first three highlighted.
  EXPECT_EQ(CentresY(b->RowPlate()), (std::vector<int>{274, 319, 364, 409, 454}));
  EXPECT_EQ(CentresY(b->Highlight()), (std::vector<int>{274, 319, 364}));
  // Place "1" centred on 252, "Anna" (60 wide) on 434, "345" (45 wide) on 702.
  EXPECT_EQ(TextStartsOnLine(*comixFont, 274), (std::vector<int>{245, 404, 680}));
  for (int y : {319, 364, 409, 454}) EXPECT_TRUE(TextStartsOnLine(*comixFont, y).empty()) << y;
  EXPECT_TRUE(drawtest::QuadsOf(b->ScrollBar().GetTexture()).empty()) << "no scroll bar for one entry";
}

TEST_F(LeaderBoard, SevenPlayersScrollToPlacesThreeToSeven) {
  auto b = Make();
  for (int i = 1; i <= 7; ++i) b->AddLider({"p" + std::to_string(i), i * 10});
  EXPECT_FLOAT_EQ(b->ScrollBar().maximum, 2.0f);
  JBUTTONMAP4& plus = *b->ScrollBar().plus;
  auto update = [&] { return b->Update(0, 0.0f); };
  for (int i = 0; i < 3; ++i) Click(int(plus.position.x), int(plus.position.y), update);
  EXPECT_EQ(b->FirstRow(), 2);
  Draw(*b);
  EXPECT_FALSE(drawtest::QuadsOf(b->ScrollBar().GetTexture()).empty());
  EXPECT_EQ(CentresY(b->Highlight()), (std::vector<int>{274})) << "only place 3 is highlighted";
  EXPECT_EQ(CentresY(b->RowPlate()).size(), 5u);
  // Place "3" then "7": one glyph each, centred on 252; the names "p5"
  // (30 wide) on 434.
  for (int y : {274, 319, 364, 409, 454}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(TextStartsOnLine(*comixFont, y), (std::vector<int>{245, 419, 687}));
  }
  EXPECT_EQ(b->Entries()[2].name, "p5");
}

TEST_F(LeaderBoard, NamesAreDrawnAsWritten) {
  auto b = Make();
  b->AddLider({"%s%n%x", 1});
  Draw(*b);
  // Six letters for the name, one for the place, one for the score.
  EXPECT_EQ(drawtest::QuadsOf(comixFont->page->GetTexture()).size(), 8u);
}

TEST_F(LeaderBoard, ClosesByOkOrEnterWithTheClickButNotByEscape) {
  ExpectAnswers([&] { return Make(); }, {{"OK", {512, 672}, 0, LIDER_BOARD::kClosed, 1},
                                         {"Enter", {}, plat::VK_RETURN, LIDER_BOARD::kClosed, 1},
                                         {"Escape", {}, plat::VK_ESCAPE, LIDER_BOARD::kNothing, 0}});
}

TEST_F(LeaderBoard, DrawsTheSlotsUnderTheEntries) {
  auto b = Make();
  b->AddLider({"a", 1});
  Draw(*b);
  const std::map<unsigned long, std::string> names = {
      {dim->GetTexture(), "dim"},           {b->GetTexture(), "window"},
      {b->Picture().GetTexture(), "picture"}, {bigFont->page->GetTexture(), "header"},
      {b->OkButton().GetTexture(), "ok"},   {b->Highlight().GetTexture(), "under"},
      {b->RowPlate().GetTexture(), "plate"}, {comixFont->page->GetTexture(), "entries"}};
  EXPECT_EQ(DrawOrder(names),
            (std::vector<std::string>{"dim", "window", "picture", "header", "ok", "under", "plate", "under", "plate",
                                      "under", "plate", "entries"}));
}

TEST_F(LeaderBoard, IsFilledWithEveryPlayerThatHasARecord) {
  const std::string docs = testenv::FreshDir("docs");
  setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
  {
    GAME::PROFILE profile(nullptr, &game());
    profile.GetGameProfileDir();
    profile.CreateDefault();
    ASSERT_EQ(profile.ChoosePlayer("Boris"), 0);
    profile.GetSettings()->Score = 120;
    ASSERT_TRUE(profile.SaveSettings());
    ASSERT_EQ(profile.ChoosePlayer("Anna"), 0);
    profile.GetSettings()->Score = 300;
    ASSERT_TRUE(profile.SaveSettings());
    // A player folder without a record is left out.
    std::filesystem::create_directory(std::string(profile.GetGameProfileDir()) + "Clara");
    auto b = Make();
    GAME::FillLeaderBoard(*b, profile);
    std::vector<std::string> names;
    for (const LIDER_OPT& e : b->Entries()) names.push_back(e.name + "=" + std::to_string(e.score));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Anna=300"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Boris=120"), 1);
    for (const std::string& n : names) EXPECT_EQ(n.find("Clara"), std::string::npos) << n;
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "Anna=300");
    EXPECT_EQ(names[1], "Boris=120");
  }
  unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace
