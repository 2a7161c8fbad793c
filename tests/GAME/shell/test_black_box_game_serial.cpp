// The whole game played by the real program from outside, as a person at
// the mouse and keyboard would: first start, a picture cut on the set-up
// strip, every tool of the play panel, the puzzle solved with the mouse, the
// win, the files it writes, the three information windows, a puzzle saved,
// the program quit and started again, the save resumed and finished. Moves
// are decided from the scene's test-only state file (scene_dump.h); the
// files are read with the game's own readers. Runs alone: it drives the X
// server's pointer.
//
// With JIGSAW_RUN_SHOT set to a path stem, frames of the board with each
// tool on, the win dialog and the score board are saved as
// "<stem>_<name>.png" for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GAME/board/piece.h"
#include "GAME/config/player_record.h"
#include "tests/support/game_run.h"
#include "tests/support/test_env.h"
#include "tests/support/xdo_player.h"
#include "tests/support/xdo_solver.h"
#include "tests/support/xwd_shot.h"
#include "tests/support/outside_tool.h"
#include "tests/support/pixel_check.h"

namespace fs = std::filesystem;

namespace {

using xdo::SceneState;

using xdo::Pt;

// The two numbers after `key` on the line `line`.
Pt PointOf(const SceneState& s, const std::string& line, const std::string& key) {
  auto it = s.words.find(line);
  if (it == s.words.end()) return {};
  const std::vector<std::string>& w = it->second;
  for (size_t i = 0; i + 2 < w.size(); ++i)
    if (w[i] == key) return {std::atoi(w[i + 1].c_str()), std::atoi(w[i + 2].c_str())};
  return {};
}

// The player's folder: the one holding "set.bin".
fs::path PlayerDir(const std::string& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home + "/Documents", ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == "set.bin") return it->path().parent_path();
  return {};
}

std::vector<std::string> SavesIn(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".pzl") out.push_back(e.path().filename().string());
  return out;
}

// One finished puzzle of "Progress.xml", as written.
struct Entry {
  std::string face, rotata;
  int score = 0, count = 0;
  double time = 0;
};

std::vector<Entry> ReadProgress(const fs::path& file) {
  std::vector<Entry> out;
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str())) return out;
  for (pugi::xml_node e : doc.child("root").children("element"))
    out.push_back({e.attribute("face").value(), e.attribute("rotata").value(), e.attribute("score").as_int(),
                   e.attribute("count").as_int(), e.attribute("time").as_double()});
  return out;
}

// The bytes of the file's first "element".
std::string FirstElement(const std::string& text) {
  const size_t from = text.find("<element");
  const size_t to = text.find("/>", from);
  return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from, to + 2 - from);
}

// The game played: the program, the scripted player, and the frames saved.
class BlackBox {
 public:
  BlackBox(gamerun::GameRun& run, const std::string& display)
      : run_(run), display_(display), state_(run.StatePath()), player_(display, state_) {
    const char* stem = std::getenv("JIGSAW_RUN_SHOT");
    shotStem_ = stem ? stem : "";
  }
  // Starts the program (again) and finds its window.
  ::testing::AssertionResult Start() {
    std::error_code ec;
    fs::remove(state_, ec);
    run_.DumpState();
    player_ = xdo::Player(display_, state_);
    const ::testing::AssertionResult started = xdo::StartGame(run_, display_, player_);
    if (!started) return started;
    if (!player_.WaitFor([](const SceneState& s) { return s.Get("state", "") == 0; }))
      return ::testing::AssertionFailure() << "no menu";
    return ::testing::AssertionSuccess();
  }
  const xdo::Player& P() const { return player_; }
  SceneState S() const { return player_.State(); }
  const std::string& StatePath() const { return state_; }

  // The window's frame now; saved as "<stem>_<name>.png" when asked for.
  plat::Image Shot(const std::string& name) {
    plat::Image img;
    xwdshot::Capture(display_, player_.Window(), img);
    if (!shotStem_.empty()) xwdshot::SavePng(img, shotStem_ + "_" + name + ".png");
    return img;
  }
  bool Shooting() const { return !shotStem_.empty(); }

  // The help windows, a piece's drag, and the whole puzzle solved.
  const xdo::Solver& Play() const { return solver_; }

 private:
  gamerun::GameRun& run_;
  std::string display_, state_, shotStem_;
  xdo::Player player_;
  xdo::Solver solver_{player_, state_};
};

// The frame is a 1024 x 768 picture with something in it.
void ExpectDrawn(const plat::Image& img, const std::string& what) {
  EXPECT_EQ(img.w, 1024) << what;
  EXPECT_EQ(img.h, 768) << what;
  EXPECT_GE(xwdshot::Colours(img), 32) << what << ": a blank or uniform frame";
}

bool Pushed(const SceneState& s, const std::string& tool) {
  auto it = s.named.find("tool " + tool);
  return it != s.named.end() && it->second.size() > 2 && it->second[2] == 1;
}

TEST(BlackBoxGame, EveryToolTheWinTheFilesAndASavedPuzzleFinishedAfterARestart) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  ASSERT_TRUE(testenv::ToolInstalled("xwd", "x11-apps"));
  gamerun::XServer x(1024, 768);
  ASSERT_FALSE(x.Display().empty());
  gamerun::GameRun run;
  BlackBox g(run, x.Display());
  const xdo::Player& p = g.P();
  ASSERT_TRUE(g.Start());

  // First start: the player dialog, when it opens, takes the offered name.
  if (g.S().Get("slots", "dialog") == 1) {
    p.Key("Return");
    ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "dialog") == 0; })) << run.Out();
  }
  EXPECT_EQ(g.S().named.at("button scores")[2], 0) << "no finished puzzle yet";

  // The second chapter, its first picture (4:3), the set-up strip.
  ASSERT_TRUE(p.ClickTab(2));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("category", "") == 2; }));
  ASSERT_TRUE(p.ClickPicture(0));
  ASSERT_TRUE(p.ClickButton("cut"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "strip") == 1 && s.Get("state", "") == 1; }));
  // The count's arrows move it and the preview is cut again; back to 3
  // along the short side, rotation ticked.
  ASSERT_TRUE(p.ClickAt("stripctl", "plus"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("strip", "count") == 4 && s.Get("grid", "min") == 4; }));
  ASSERT_TRUE(p.ClickAt("stripctl", "minus"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("strip", "count") == 3 && s.Get("grid", "min") == 3; }));
  ASSERT_TRUE(p.ClickAt("stripctl", "box"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("strip", "rotation") == 1 && s.Get("grid", "rotation") == 1; }));
  ASSERT_TRUE(p.ClickAt("stripctl", "ok"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  })) << run.Out();
  const int cols = g.S().Get("grid", ""), rows = std::atoi(g.S().words["grid"][1].c_str());
  EXPECT_EQ(std::min(cols, rows), 3);
  EXPECT_EQ(cols * rows, 12) << "3 along the shorter side of a 4:3 picture";
  const int pieces = cols * rows;

  // The mouse help, then the pocket help at the first piece touched.
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "help") == 1; }));
  g.Play().CloseHelp();
  ASSERT_TRUE(p.PiecesAtRest());
  ASSERT_TRUE(g.Play().DragPiece(0, 700, 300));

  int bottomPiece = -1;
  // A piece of the picture's bottom row put down 15 pixels below its place
  // (where, at 768 pixels high, the play panel's side of the play area cuts
  // through a 4:3 picture's bottom row) rests level with its row.
  {
    const SceneState s = g.S();
    const int firstX = s.Get("place", ""), lastX = std::atoi(s.Text("place", 2).c_str());
    const int lastY = std::atoi(s.Text("place", 3).c_str());
    ASSERT_GT(lastX, firstX) << "the picture's place in the state";
    // A bottom-row piece that can be taken (the scatter may cover some).
    int column = -1;
    for (int c = 0; c < cols && column < 0; ++c)
      if (s.pieces.at((rows - 1) * cols + c)[4] >= 0) column = c;
    ASSERT_GE(column, 0) << "a bottom-row piece to take";
    bottomPiece = (rows - 1) * cols + column;
    const int piece = bottomPiece;
    const int placeX = firstX + column * (lastX - firstX) / (cols - 1);
    const int areaFoot = std::atoi(s.Text("area", 3).c_str());
    EXPECT_GT(lastY, areaFoot - s.Get("cell", "") / 2)
        << "the bottom row's places lie below the line the play area keeps other pieces above";
    ASSERT_TRUE(g.Play().DragPiece(piece, placeX, lastY + 15));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(p.PiecesAtRest());
    const std::vector<int> v = g.S().pieces.at(piece);
    EXPECT_EQ(v[1], lastY) << "level with its row";
    EXPECT_EQ(v[0], placeX);
    EXPECT_EQ(v[2], 0) << "alone";
  }

  // A piece held over the play panel is drawn over it: about its centre the
  // frame shows the piece as it showed while held above the panel, not the
  // panel's wood that shows there while nothing is held; so too with the
  // pocket open, where a piece taken up is one the pocket could take. The
  // first time, the quit question (Escape) takes the button's release and
  // is answered No: the piece is put down where it was let go and comes up
  // off the panel to rest within two seconds.
  for (const bool pocketOpen : {false, true}) {
    SCOPED_TRACE(pocketOpen ? "the pocket open" : "the pocket shut");
    if (pocketOpen) {
      ASSERT_TRUE(p.ClickAt("pocket", "button"));
      ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("pocket", "open") == 1 && s.Get("pocket", "motion") == 0; }));
    }
    const SceneState s = g.S();
    const int top = s.Get("panel", "top");
    const Pt outer = pocketOpen ? PointOf(s, "pocket", "outer") : Pt{0, 0};
    int piece = -1;
    for (const auto& [i, v] : s.pieces)
      if (piece < 0 && i != bottomPiece && v[2] == 0 && v[4] >= 0 && (v[4] > outer.x + 10 || v[5] > outer.y + 10))
        piece = i;
    ASSERT_GE(piece, 0) << "a loose piece to take";
    const std::vector<int> v = s.pieces.at(piece);
    const Pt above{800, top - 180}, over{800, top + 10};
    const plat::Image bare = g.Shot(pocketOpen ? "panel_bare_pocket" : "panel_bare");
    p.Move(v[4], v[5]);
    p.Frames(2);
    p.MouseDown();
    p.Frames(2);
    p.Move(above.x + v[4] - v[0], above.y + v[5] - v[1]);
    p.Frames(6);
    const plat::Image high = g.Shot(pocketOpen ? "held_above_panel_pocket" : "held_above_panel");
    p.Move(over.x + v[4] - v[0], over.y + v[5] - v[1]);
    p.Frames(6);
    const plat::Image low = g.Shot(pocketOpen ? "held_over_panel_pocket" : "held_over_panel");
    // The tools under the held piece stay at rest, all on the panel's line.
    std::set<int> toolLines;
    for (const auto& [name, at] : g.S().named)
      if (name.rfind("tool ", 0) == 0 && at.size() > 1) toolLines.insert(at[1]);
    EXPECT_EQ(toolLines.size(), 1u) << "a tool rose under the held piece";
    if (pocketOpen) {
      p.MouseUp();
      p.Frames(3);
    } else {
      p.Key("Escape");
      ASSERT_TRUE(p.WaitFor([](const SceneState& t) { return t.Get("slots", "quit") == 1; })) << "the quit question";
      p.MouseUp();
      p.Frames(10);
      p.Key("Escape");
      ASSERT_TRUE(p.WaitFor([](const SceneState& t) { return t.Get("slots", "quit") == 0; })) << "answered No";
      std::this_thread::sleep_for(std::chrono::seconds(2));
      const SceneState t = g.S();
      if (g.Shooting()) g.Shot("let_go_under_the_quit_question");
      EXPECT_EQ(t.Get("hand", "held"), 0) << "nothing in hand";
      EXPECT_EQ(t.Get("hand", "raised"), 0) << "no piece left raised";
      const std::vector<int> w = t.pieces.at(piece);
      const int foot = std::atoi(t.Text("area", 3).c_str()), lastY = std::atoi(t.Text("place", 3).c_str());
      EXPECT_LE(w[1], std::max(foot - t.Get("cell", "") / 2, lastY)) << "come up off the panel";
      EXPECT_LT(w[1], top) << "its centre above the panel's top";
      ASSERT_TRUE(p.PiecesAtRest(2));
    }
    ASSERT_EQ(high.w, 1024);
    ASSERT_EQ(low.w, 1024);
    ASSERT_EQ(bare.w, 1024);
    auto px = [](const plat::Image& img, int x, int y) { return img.argb[size_t(y) * size_t(img.w) + size_t(x)]; };
    // No tool's hint beside the held piece: about the pointer and the tools
    // near it, nothing of a hint box's border colour
    // (button_hint_color_border).
    constexpr uint32_t kHintBorder = 0xFFFFCC00u;
    int hintBorder = 0;
    for (int y = top - 70; y < top + 30; ++y)
      for (int x = over.x - 200; x < std::min(over.x + 200, low.w); ++x)
        hintBorder += pixels::Within(px(low, x, y), kHintBorder, 8);
    EXPECT_EQ(hintBorder, 0) << "a tool's hint shows beside the held piece";
    // A box on the piece, 10 pixels each way about a point left of and below
    // its centre, clear of the pointer: the same pixels as the held piece
    // showed there above the panel (within a little filtering), and mostly
    // others than the bare panel's.
    int asHeld = 0, asPanel = 0, all = 0;
    for (int dy = 20; dy <= 40; ++dy)
      for (int dx = -90; dx <= -70; ++dx, ++all) {
        const uint32_t shown = px(low, over.x + dx, over.y + dy);
        asHeld += pixels::Within(shown, px(high, above.x + dx, above.y + dy), 12);
        asPanel += pixels::Within(shown, px(bare, over.x + dx, over.y + dy), 12);
      }
    EXPECT_GE(asHeld * 10, all * 9) << "the held piece shows over the panel as above it";
    EXPECT_LE(asPanel * 10, all * 2) << "the panel does not show through the held piece";
    if (pocketOpen) {
      ASSERT_TRUE(p.ClickAt("pocket", "button"));
      ASSERT_TRUE(p.WaitFor([](const SceneState& t) { return t.Get("pocket", "open") == 0 && t.Get("pocket", "motion") == 0; }));
      ASSERT_TRUE(p.PiecesAtRest());
    }
  }

  // The hint: two grid neighbours of different parts.
  ASSERT_TRUE(p.ClickTool("help"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "hint") == 1; }));
  {
    const SceneState s = g.S();
    const int a = s.Get("tools", "hintA"), b = s.Get("tools", "hintB");
    EXPECT_EQ(std::abs(a / cols - b / cols) + std::abs(a % cols - b % cols), 1) << a << " " << b;
    EXPECT_EQ(s.Get("tools", "hints"), 1);
    EXPECT_TRUE(Pushed(s, "help"));
    if (g.Shooting()) g.Shot("hint");
  }

  // The sort: the loose pieces glide into the four quarters around the
  // play area's centre, the corner pieces into its corners; the area ends
  // above the play panel.
  ASSERT_TRUE(p.ClickTool("sort"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "sorted") == 1; }));
  EXPECT_EQ(g.S().Get("tools", "hint"), 0) << "another tool ends the hint";
  EXPECT_FALSE(Pushed(g.S(), "help")) << "and releases the hint tool";
  ASSERT_TRUE(p.PiecesAtRest());
  {
    const SceneState s = g.S();
    const Pt areaTopLeft{s.Get("area", ""), std::atoi(s.Text("area", 1).c_str())};
    const Pt areaFoot{std::atoi(s.Text("area", 2).c_str()), std::atoi(s.Text("area", 3).c_str())};
    EXPECT_EQ(areaTopLeft.x, 50);
    EXPECT_EQ(areaTopLeft.y, 50);
    EXPECT_EQ(areaFoot.x, 974);
    EXPECT_EQ(areaFoot.y, s.Get("panel", "top") - 50) << "the play area ends above the play panel";
    const Pt middle{(areaTopLeft.x + areaFoot.x) / 2, (areaTopLeft.y + areaFoot.y) / 2};
    // Every quarter gets pieces (with 12 pieces the lower right one only
    // its corner piece: a quarter's share is 12 / 4 + 1).
    int quarter[4] = {0, 0, 0, 0};
    for (const auto& [i, v] : s.pieces) quarter[(v[0] > middle.x ? 1 : 0) + (v[1] > middle.y ? 2 : 0)]++;
    for (int q = 0; q < 4; ++q) EXPECT_GE(quarter[q], 1) << "quarter " << q;
    const int cw = s.Get("cell", "");
    // A glide ends within PUZZLE_PIECES::kGlideStop pixels of its goal,
    // which is held half a cell inside the area.
    const int stop = GAME::PUZZLE_PIECES::kGlideStop;
    const int lowest = areaFoot.y - cw / 2;
    EXPECT_NEAR(s.pieces.at(0)[0], areaTopLeft.x + cw, stop) << "the top-left corner piece in the top-left corner";
    EXPECT_NEAR(s.pieces.at(0)[1], std::min(areaTopLeft.y + cw, lowest), stop);
    EXPECT_NEAR(s.pieces.at(pieces - 1)[0], areaFoot.x - cw, stop) << "the bottom-right corner piece";
    EXPECT_NEAR(s.pieces.at(pieces - 1)[1], std::max(areaFoot.y - cw, areaTopLeft.y + cw / 2), stop);
    if (g.Shooting()) g.Shot("sorted");
  }

  // Edges only: the inner pieces fade, the edge pieces stay; off again.
  ASSERT_TRUE(p.ClickTool("border"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    return s.Get("tools", "edges") == 1 && s.Get("tools", "innerAlpha") < 50;
  }));
  EXPECT_EQ(g.S().Get("tools", "edgeAlpha"), 100);
  EXPECT_TRUE(Pushed(g.S(), "border"));
  if (g.Shooting()) g.Shot("edges");
  ASSERT_TRUE(p.ClickTool("border"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    return s.Get("tools", "edges") == 0 && s.Get("tools", "innerAlpha") == 100;
  }));
  EXPECT_FALSE(Pushed(g.S(), "border"));

  // The faded picture under the pieces, on and off.
  ASSERT_TRUE(p.ClickTool("frame"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "faded") == 1; }));
  EXPECT_TRUE(Pushed(g.S(), "frame"));
  if (g.Shooting()) g.Shot("faded");
  // A press on the pushed tool where a loose piece lies under it (back up
  // level with the bottom row, a part of it under the panel), dragged up
  // over the board and let go there, is the tool's alone: the piece stays
  // where it lay, nothing is in hand, no band is drawn, and the tool,
  // pressed but not clicked, stays on.
  {
    p.Move(512, 300);
    p.Frames(5);
    const SceneState s = g.S();
    const int tapX = s.named.at("tool frame")[0], tapY = s.Get("panel", "top") + 18;
    const int under = g.Play().LayUnder(tapX, tapY);
    ASSERT_GE(under, 0) << "no loose piece came to rest under the tool\n" << testenv::ReadFile(g.StatePath());
    const std::vector<int> lay = g.S().pieces.at(under);
    p.Drag(tapX, tapY, tapX + 60, tapY - 240);
    const SceneState t = g.S();
    EXPECT_EQ(t.pieces.at(under)[0], lay[0]) << "the press on the tool took the piece";
    EXPECT_EQ(t.pieces.at(under)[1], lay[1]) << "the press on the tool took the piece";
    EXPECT_EQ(t.Get("hand", "held"), 0);
    EXPECT_EQ(t.Get("hand", "band"), 0);
    EXPECT_EQ(t.Get("tools", "faded"), 1) << "a press dragged off the tool clicked it";
    ASSERT_TRUE(p.PiecesAtRest());
  }
  ASSERT_TRUE(p.ClickTool("frame"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "faded") == 0; }));

  // The preview frame: dragged away from its first place, its three sizes, closed
  // by its close button at size 2 and by its tool at size 3.
  ASSERT_TRUE(p.ClickTool("fly"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "preview") == 1; }));
  EXPECT_TRUE(Pushed(g.S(), "fly"));
  {
    const SceneState s = g.S();
    const int x = s.Get("preview", "x"), y = s.Get("preview", "y");
    const int w = s.Get("preview", "w"), h = s.Get("preview", "h");
    p.Drag(x + w / 2, y + h / 2, x + w / 2 + 200, y + h / 2 + 120);
    ASSERT_TRUE(p.WaitFor([&](const SceneState& t) { return t.Get("preview", "x") >= x + 150; }))
        << testenv::ReadFile(g.StatePath());
  }
  int widths[4] = {0, 0, 0, 0};
  for (int size : {1, 2}) {
    ASSERT_TRUE(p.ClickAt("preview", "size" + std::to_string(size))) << size;
    ASSERT_TRUE(p.WaitFor([&](const SceneState& s) { return s.Get("preview", "factor") == 30 * size; }))
        << size << "\n" << testenv::ReadFile(g.StatePath());
    widths[size] = g.S().Get("preview", "w");
  }
  if (g.Shooting()) g.Shot("preview");
  ASSERT_TRUE(p.ClickAt("preview", "close"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "preview") == 0; }));
  EXPECT_FALSE(Pushed(g.S(), "fly")) << "closing the frame releases its tool";
  ASSERT_TRUE(p.ClickTool("fly"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "preview") == 1; }));
  ASSERT_TRUE(p.ClickAt("preview", "size3"));
  ASSERT_TRUE(p.WaitFor([&](const SceneState& s) { return s.Get("preview", "factor") == 90; }));
  widths[3] = g.S().Get("preview", "w");
  if (g.Shooting()) g.Shot("preview_large");
  ASSERT_TRUE(p.ClickTool("fly"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "preview") == 0; }));
  EXPECT_LT(widths[1], widths[2]);
  EXPECT_LT(widths[2], widths[3]);
  EXPECT_NEAR(widths[3], 3 * widths[1], 3);

  // The magnifier: on from its tool, off at the next click.
  ASSERT_TRUE(p.ClickTool("magnifier"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "magnifier") == 1; }));
  EXPECT_TRUE(Pushed(g.S(), "magnifier"));
  p.Move(520, 300);
  p.Frames(3);
  if (g.Shooting()) g.Shot("magnifier");
  p.Click(520, 300);
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "magnifier") == 0; }));
  EXPECT_FALSE(Pushed(g.S(), "magnifier"));

  // The pocket: opened, a piece from outside it dropped in, taken out
  // again, closed.
  ASSERT_TRUE(p.ClickAt("pocket", "button"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("pocket", "open") == 1 && s.Get("pocket", "motion") == 0; }));
  {
    const SceneState s = g.S();
    const Pt outer = PointOf(s, "pocket", "outer");
    int out = -1;
    for (const auto& [i, v] : s.pieces)
      if (out < 0 && v[4] >= 0 && (v[4] > outer.x + 10 || v[5] > outer.y + 10) && v[5] < 620) out = i;
    ASSERT_GE(out, 0) << testenv::ReadFile(g.StatePath());
    ASSERT_TRUE(g.Play().DragPiece(out, outer.x / 3, outer.y / 3));
    ASSERT_TRUE(p.WaitFor([&](const SceneState& t) { return t.Get("pocketed", "") == out; }))
        << testenv::ReadFile(g.StatePath());
    EXPECT_EQ(g.S().Get("pocket", "pieces"), 1);
    if (g.Shooting()) g.Shot("pocket");
    ASSERT_TRUE(g.Play().DragPiece(out, 820, 560));
    ASSERT_TRUE(p.WaitFor([](const SceneState& t) { return t.Get("pocket", "pieces") == 0; }));
  }
  ASSERT_TRUE(p.ClickAt("pocket", "button"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("pocket", "open") == 0 && s.Get("pocket", "motion") == 0; }));

  // The puzzle solved with the mouse alone, its last piece (the bottom-right
  // corner) dropped 10 pixels below its place: where the play panel's side
  // of the play area cuts through the bottom row, the push back brings it
  // up into its place and it joins there, as a hand expects. At 1024 x 768
  // the finished picture reaches below the play panel's top, so the panel
  // steps below the screen's foot while the win shows.
  ASSERT_TRUE(g.Play().Solve(true, 10));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    const std::vector<int> t = s.Widget("tool frame");
    return t.size() >= 2 && t[1] > 768;
  }, 10)) << testenv::ReadFile(g.StatePath());

  // The win: the sparkles, then the dialog with the puzzle's record, the
  // result appended once.
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("win", "open") == 1; }, 30)) << run.Out();
  ASSERT_TRUE(run.WaitFor("Saving score...", 10)) << run.Out();
  const SceneState won = g.S();
  const int score = won.Get("win", "score");
  EXPECT_GT(score, 0);
  EXPECT_EQ(won.Get("win", "pieces"), pieces);
  EXPECT_EQ(won.Get("win", "rotation"), 1);
  EXPECT_GT(won.Get("win", "minutes") * 60 + won.Get("win", "seconds"), 0);
  EXPECT_EQ(won.Get("win", "hints"), 1);
  EXPECT_EQ(won.Get("panel", "active"), 0) << "the play panel is off once solved";
  const Pt icon = PointOf(won, "win", "icon0");
  if (icon.Valid()) p.Move(icon.x, icon.y);  // its hint shows
  p.Frames(20);
  ExpectDrawn(g.Shot("win"), "the win dialog");
  p.Frames(10);
  EXPECT_EQ(testenv::Count(run.Out(), "Saving score..."), 1);
  EXPECT_EQ(testenv::Count(run.Out(), "Level win OK"), 1);

  // The files: the player's record with the counters and trophies moved,
  // one progress entry, no save left.
  const fs::path dir = PlayerDir(run.Home());
  ASSERT_FALSE(dir.empty());
  GAME::PUZZLE_PLAYER_PROFILE rec;
  ASSERT_EQ(GAME::ReadRecordFile((dir / "set.bin").string(), &rec), GAME::RecordRead::kLoaded);
  EXPECT_EQ(rec.Puzzles, 1);
  EXPECT_EQ(rec.Pieces, pieces);
  EXPECT_EQ(rec.Score, score);
  EXPECT_GE(rec.PlayTime, won.Get("win", "minutes") * 60 + won.Get("win", "seconds"));
  const char* kinds[] = {"collector", "master", "endurance", "meditation", "inconstancy", "sage", "lord"};
  int trophies = 0;
  for (int k = 0; k < GAME::PUZZLE_PLAYER_PROFILE::kTrophies; ++k) {
    const int level = won.Get("win", kinds[k]);
    if (level != 0) {
      ++trophies;
      EXPECT_EQ(rec.trofei[k], level) << kinds[k];
    }
  }
  EXPECT_EQ(won.Get("win", "icons"), trophies);
  EXPECT_GE(trophies, 1) << "the first puzzle solved moves the inconstancy counter";
  const fs::path progress = dir / "Progress.xml";
  const std::vector<Entry> first = ReadProgress(progress);
  ASSERT_EQ(first.size(), 1u) << testenv::ReadFile(progress);
  EXPECT_EQ(first[0].face, "p2_01.png");
  EXPECT_EQ(first[0].score, score);
  EXPECT_EQ(first[0].count, pieces);
  EXPECT_EQ(first[0].rotata, "true");
  EXPECT_GT(first[0].time, 0.0);
  EXPECT_TRUE(SavesIn(dir).empty());
  const std::string firstBytes = FirstElement(testenv::ReadFile(progress));
  ASSERT_FALSE(firstBytes.empty());

  // Enter closes the dialog: back to the menu, whose scores button is on.
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("state", "") == 0; })) << run.Out();
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.named.at("button scores")[2] == 1; }));

  // The score board lists the puzzle; OK closes it.
  ASSERT_TRUE(p.ClickButton("scores"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("scoreboard", "rows") >= 0; }));
  EXPECT_EQ(g.S().Get("scoreboard", "rows"), 1);
  p.Frames(5);
  ExpectDrawn(g.Shot("scores"), "the score board");
  ASSERT_TRUE(p.ClickAt("scoreboard", "ok"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "scores") == 0; }));

  // The trophy window, closed by OK; the leader board, closed by Enter.
  ASSERT_TRUE(p.ClickButton("trophies"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "trophies") == 1; }));
  if (g.Shooting()) {
    p.Frames(5);
    g.Shot("trophies");
  }
  ASSERT_TRUE(p.ClickAt("trophywindow", "ok"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "trophies") == 0; }));
  ASSERT_TRUE(p.ClickButton("leaders"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "leaders") == 1; }));
  if (g.Shooting()) {
    p.Frames(5);
    g.Shot("leaders");
  }
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "leaders") == 0; }));

  // A second puzzle, the chapter's third picture at 3 along the short side
  // without rotation: one join, left with a save.
  ASSERT_TRUE(p.ClickTab(2));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("category", "") == 2; }));
  ASSERT_TRUE(p.ClickPicture(2));
  ASSERT_TRUE(p.ClickButton("cut"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "strip") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  })) << run.Out();
  EXPECT_EQ(g.S().Get("grid", "rotation"), 0);
  g.Play().CloseHelp();
  ASSERT_TRUE(p.PiecesAtRest());
  {
    // Piece 0 on its home place, so that the picture built on it later
    // lies inside the play area.
    const Pt home = g.Play().Home();
    ASSERT_TRUE(g.Play().DragPiece(0, home.x, home.y));
    const SceneState s = g.S();
    const int cw = s.Get("cell", "");
    ASSERT_TRUE(g.Play().DragPiece(1, s.pieces.at(0)[0] + cw, s.pieces.at(0)[1]));
  }
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("state", "regCg") == 1; }, 10))
      << testenv::ReadFile(g.StatePath());
  p.Key("Escape");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "save") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(run.WaitFor("Puzzle quit +1", 10));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("state", "") == 0 && s.Get("category", "hasSaves") == 1; }));
  ASSERT_EQ(SavesIn(dir).size(), 1u);

  // Ctrl+Q ends the program cleanly.
  p.Chord("ctrl", "q");
  EXPECT_EQ(run.Finish(0, 30), 0) << run.Err();
  ASSERT_EQ(SavesIn(dir).size(), 1u) << "the save stays for later";

  // Started again: the save resumed from the saves tab and finished.
  ASSERT_TRUE(g.Start());
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("category", "hasSaves") == 1; }));
  ASSERT_TRUE(p.ClickTab(10));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("category", "") == 10; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && s.Get("state", "regCg") == 1;
  })) << run.Out();
  g.Play().CloseHelp();
  ASSERT_TRUE(g.Play().Solve(false));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("win", "open") == 1; }, 30)) << run.Out();
  ASSERT_TRUE(run.WaitFor("Saving score...", 10)) << run.Out();
  const int score2 = g.S().Get("win", "score");
  EXPECT_TRUE(SavesIn(dir).empty()) << "the save is deleted at the win";
  const std::vector<Entry> both = ReadProgress(progress);
  ASSERT_EQ(both.size(), 2u) << testenv::ReadFile(progress);
  EXPECT_EQ(both[1].face, "p2_03.png");
  EXPECT_EQ(both[1].score, score2);
  EXPECT_EQ(both[1].count, pieces);
  EXPECT_EQ(both[1].rotata, "false");
  EXPECT_GT(both[1].time, 0.0);
  EXPECT_EQ(FirstElement(testenv::ReadFile(progress)), firstBytes) << "the first entry is left as it was";
  ASSERT_EQ(GAME::ReadRecordFile((dir / "set.bin").string(), &rec), GAME::RecordRead::kLoaded);
  EXPECT_EQ(rec.Puzzles, 2);

  // Back to the menu, and out by its exit button.
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("state", "") == 0; })) << run.Out();
  ASSERT_TRUE(p.ClickButton("exit"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
  p.Key("Return");
  EXPECT_EQ(run.Finish(0, 30), 0) << run.Err();
}

}  // namespace
