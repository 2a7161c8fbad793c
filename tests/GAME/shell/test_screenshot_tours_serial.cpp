// The screenshot tours: the real game program played from outside (as the
// windows' tests play it, tests/support/windows_session.h) only to take
// pictures for a person to look at, saved as <stem>-<tag>-<what>.png with
// JIGSAW_RUN_SHOT set to a path stem (CTest sets the build folder's
// shots/, under the label "shot", which ./test.sh leaves out): every
// window at 1024 x 768, 1440 x 900 and 1920 x 1080 and 1024 x 768 fitted
// into 1920 x 1080, the play panel with the mouse on each tool and with a
// tool switched on; the play area landed, sorted and after a drop on the
// panel; the picture's foot with its bottom row laid and a piece held over
// the panel; the bottom row put down on the panel and come up to its place;
// a tap on a pushed tool over a piece lying under it; the widest names, a
// refused save, a full page of saves and the set-up screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"
#include "tests/support/xdo_solver.h"
#include "tests/support/xwd_png.h"

namespace {

using windowstest::MakePlayer;
using windowstest::Session;
using windowstest::WriteSaves;
using xdo::SceneState;

// The tours always take their pictures: into JIGSAW_RUN_SHOT's stem when
// it is set (CTest sets the build folder's shots/), else into the test's
// temporary folder.
void ShootSomewhere() {
  if (!Session::ShotsOn()) setenv("JIGSAW_RUN_SHOT", (testing::TempDir() + "tour").c_str(), 1);
}

// Where the pictures go, and the tools that take them.
void ReadyToShoot() {
  ShootSomewhere();
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  ASSERT_TRUE(testenv::ToolInstalled("xwd", "x11-apps"));
}

// Picture `picture` of the page shown, cut `count` along its shorter side
// on the set-up strip and played: the help windows closed, the pieces at
// rest.
void PlayCut(const Session& g, int picture, int count) {
  ASSERT_TRUE(g.P().ClickPicture(picture));
  ASSERT_TRUE(g.P().ClickButton("cut"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "strip") == 1 && s.Get("state", "") == 1; }));
  for (int c = g.S().Get("strip", "count"); c != count; c = g.S().Get("strip", "count")) {
    ASSERT_TRUE(g.P().ClickAt("stripctl", c > count ? "minus" : "plus"));
    ASSERT_TRUE(g.Wait([&](const SceneState& s) { return s.Get("strip", "count") != c; }));
  }
  ASSERT_TRUE(g.P().ClickAt("stripctl", "ok"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  }));
  xdo::Solver(g.P(), g.StatePath()).CloseHelp();
  ASSERT_TRUE(g.P().PiecesAtRest());
}

// The tour for the eyes: every window shot with the game at w x h on a
// desktop of deskW x deskH, in a window or full screen (a game smaller than
// the desktop full screen is scaled into it, with bars where the shapes
// differ). Only with JIGSAW_RUN_SHOT.
void Tour(int w, int h, int deskW, int deskH, bool fullScreen, const std::string& tag) {
  Session g(deskW, deskH, tag);
  g.PresetVideo({w, h, fullScreen});
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  ASSERT_EQ(g.S().Get("screen", ""), w);
  g.P().FollowScaling();
  g.Shot("menu");
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  g.Shot("settings");
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl authors", "authors"));
  g.Shot("authors");
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl resolution", "resolution"));
  g.Shot("resolution");
  // Another mode opens the countdown: 1024 x 768 from the desktop's size,
  // the desktop's size from 1024 x 768.
  if (g.Ticked("s1024") == 0) {
    ASSERT_NO_FATAL_FAILURE(g.Toggle("s1024"));
  } else {
    ASSERT_NO_FATAL_FAILURE(g.Toggle("system"));
  }
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "confirm"));
  g.P().FollowScaling();
  g.Shot("confirm");
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl cancel", "resolution"));
  g.P().FollowScaling();
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Escape", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Escape", "none"));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Alma", 1200));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Boris", 40));
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("leaders", "leaders"));
  g.Shot("leaders");
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "none"));
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("trophies", "trophies"));
  g.Shot("trophies");
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "none"));
  ASSERT_NO_FATAL_FAILURE(g.StartPuzzle("help"));
  g.P().Frames(60);
  g.Shot("play");
  // The play panel's tools, each grown and raised under the resting mouse
  // with its hint above it; then the faded picture's tool switched on, with
  // the mouse away and on it, and off again.
  const std::map<std::string, std::vector<int>> tools = g.PanelTools();
  for (const auto& [name, at] : tools) {
    g.P().Move(at[0], at[1]);
    g.Shot("hover-" + name.substr(name.find(' ') + 1));
  }
  ASSERT_TRUE(g.P().ClickTool("frame"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("tools", "faded") == 1; }));
  g.P().Move(w / 2, h / 3);
  g.Shot("tool-on");
  g.P().Move(tools.at("tool frame")[0], tools.at("tool frame")[1]);
  g.Shot("tool-on-hover");
  ASSERT_TRUE(g.P().ClickTool("frame"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("tools", "faded") == 0; }));
  ASSERT_NO_FATAL_FAILURE(g.OpenOptions());
  g.Shot("options");
  const std::vector<int> swatch = g.S().Widget("swatch 1");
  g.P().Click(swatch[0], swatch[1]);
  g.Shot("options-colour");
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Escape", "none"));
  // The play panel where it rests once the options have closed.
  g.P().Move(w / 2, h / 3);
  g.Shot("after-options");
  // Out of the puzzle; the first chapter's page with its
  // pictures' piece counts; its seventh picture, cut at 4 along its
  // shorter side (5 x 4), played through to the finished picture while
  // the win sparkles run.
  g.P().Key("Escape");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
  g.P().Key("Return");
  // A puzzle untouched leaves without the question of its save.
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 0 || s.Get("slots", "save") == 1; }));
  if (g.S().Get("slots", "save") == 1) g.P().Key("Return");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 0; }));
  ASSERT_TRUE(g.P().ClickTab(1));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 1; }));
  g.P().Move(w / 2, h - 10);
  g.Shot("book");
  ASSERT_NO_FATAL_FAILURE(PlayCut(g, 6, 4));
  const xdo::Solver solver(g.P(), g.StatePath());
  ASSERT_EQ(g.S().pieces.size(), 20u);
  ASSERT_TRUE(solver.Solve(true));
  ASSERT_TRUE(g.P().PiecesAtRest());
  g.P().Move(w / 2, 5);
  g.Shot("finished");
}

TEST(ScreenshotTour, At1024x768) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  Tour(1024, 768, 1280, 1024, false, "1024");
}

TEST(ScreenshotTour, At1440x900) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  Tour(1440, 900, 1440, 900, true, "1440");
}

TEST(ScreenshotTour, At1024x768On1920x1080) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  Tour(1024, 768, 1920, 1080, true, "1024on1920");
}

TEST(ScreenshotTour, At1920x1080) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  Tour(1920, 1080, 1920, 1080, true, "1920");
}

// The play area for the eyes: the third chapter's first picture (180
// pieces) just landed, sorted, and with a piece dropped onto the play panel
// and slid back above it. Only with JIGSAW_RUN_SHOT.
void PlayAreaTour(int w, int h, const std::string& tag) {
  Session g(w, h, tag);
  g.PresetVideo({w, h, true});
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  g.P().FollowScaling();
  ASSERT_TRUE(g.P().ClickTab(3));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 3; }));
  ASSERT_TRUE(g.P().ClickPicture(0));
  ASSERT_TRUE(g.P().ClickButton("play"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && s.pieces.size() == 180;
  }));
  const xdo::Solver solver(g.P(), g.StatePath());
  solver.CloseHelp();
  ASSERT_TRUE(g.P().PiecesAtRest());
  g.P().Move(w / 2, h / 3);
  g.Shot("area-landed");
  ASSERT_TRUE(g.P().ClickTool("sort"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("tools", "sorted") == 1; }));
  ASSERT_TRUE(g.P().PiecesAtRest());
  g.P().Move(w / 2, h / 3);
  g.Shot("area-sorted");
  const SceneState s = g.S();
  const int top = s.Get("panel", "top");
  int loose = -1;
  for (const auto& [i, v] : s.pieces)
    if (loose < 0 && v[2] == 0 && v[4] >= 0) loose = i;
  ASSERT_GE(loose, 0);
  ASSERT_TRUE(solver.DragPiece(loose, w / 2 + 148, top + 30));
  ASSERT_TRUE(g.Wait([&](const SceneState& t) { return t.pieces.count(loose) && t.pieces.at(loose)[1] < top; }));
  ASSERT_TRUE(g.P().PiecesAtRest());
  g.Shot("area-dropped");
}

TEST(ScreenshotTour, OfThePlayAreaAt1024x768) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  PlayAreaTour(1024, 768, "1024");
}

TEST(ScreenshotTour, OfThePlayAreaAt1920x1080) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  PlayAreaTour(1920, 1080, "1920");
}

// The picture's foot for the eyes: the first chapter's first picture (4:3)
// cut 3, 5 and 14 along its shorter side (12, 35 and 266 pieces), the faded
// picture on, every bottom-row piece the scatter leaves uncovered laid at
// its place, or at 768 pixels high 12 pixels below it, whence the push back
// brings it up to its place and it joins its neighbours there (`foot-12`,
// `foot-35`, `foot-266`), then a loose piece held over the play panel
// (`foot-12-held`, ...). Only with JIGSAW_RUN_SHOT.
void FootTour(int w, int h, const std::string& tag) {
  Session g(w, h, tag);
  g.PresetVideo({w, h, true});
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  g.P().FollowScaling();
  for (const int count : {3, 5, 14}) {
    const std::string name = "foot-" + std::to_string(count == 3 ? 12 : count == 5 ? 35 : 266);
    ASSERT_TRUE(g.P().ClickTab(1));
    ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 1; }));
    ASSERT_NO_FATAL_FAILURE(PlayCut(g, 0, count));
    const xdo::Solver solver(g.P(), g.StatePath());
    ASSERT_TRUE(g.P().ClickTool("frame"));
    ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("tools", "faded") == 1; }));
    SceneState s = g.S();
    const int cols = s.Get("grid", ""), rows = std::atoi(s.Text("grid", 1).c_str());
    const int firstX = s.Get("place", ""), lastX = std::atoi(s.Text("place", 2).c_str());
    const int lastY = std::atoi(s.Text("place", 3).c_str());
    ASSERT_GT(cols, 1);
    for (int c = 0; c < cols; ++c) {
      const int piece = (rows - 1) * cols + c;
      if (g.S().pieces.at(piece)[4] < 0) continue;  // covered
      ASSERT_TRUE(solver.DragPiece(piece, firstX + c * (lastX - firstX) / (cols - 1), lastY + (h == 768 ? 12 : 0)));
    }
    ASSERT_TRUE(g.P().PiecesAtRest());
    g.P().Move(w / 2, h / 3);
    g.Shot(name);
    // A loose piece held over the panel.
    s = g.S();
    int loose = -1;
    for (const auto& [i, v] : s.pieces)
      if (loose < 0 && i / cols != rows - 1 && v[2] == 0 && v[4] >= 0) loose = i;
    ASSERT_GE(loose, 0);
    const std::vector<int> v = s.pieces.at(loose);
    const int top = s.Get("panel", "top");
    g.P().Move(v[4], v[5]);
    g.P().Frames(2);
    g.P().MouseDown();
    g.P().Frames(2);
    g.P().Move(w * 3 / 4 + v[4] - v[0], top + 20 + v[5] - v[1]);
    g.Shot(name + "-held");
    g.P().MouseUp();
    ASSERT_TRUE(g.P().PiecesAtRest());
    // Out of the puzzle without saving it.
    g.P().Key("Escape");
    ASSERT_TRUE(g.Wait([](const SceneState& t) { return t.Get("slots", "quit") == 1; }));
    g.P().Key("Return");
    ASSERT_TRUE(g.Wait([](const SceneState& t) { return t.Get("state", "") == 0 || t.Get("slots", "save") == 1; }));
    if (g.S().Get("slots", "save") == 1) g.P().Key("Escape");
    ASSERT_TRUE(g.Wait([](const SceneState& t) { return t.Get("state", "") == 0; }));
  }
}

TEST(ScreenshotTour, OfThePicturesFootAt1024x768) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  FootTour(1024, 768, "1024");
}

TEST(ScreenshotTour, OfThePicturesFootAt1920x1080) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  FootTour(1920, 1080, "1920");
}

// The picture's bottom row put down on the play panel, for the eyes: where
// the bottom row lies above the play area's foot (the first chapter's 16:9
// picture, 66 pieces, at 1024 x 768; its 4:3 picture, 35 pieces, at 1440 x
// 900), the faded picture on, every bottom-row piece the scatter leaves
// uncovered is put down on the panel under its place, whence the push back
// brings it up to its place, where it joins the neighbours laid before it
// (`panel-66`, `panel-35`). Each lies at its place, joined where a
// neighbour was laid before it.
void PanelRowTour(int w, int h, int picture, int count, const std::string& name) {
  Session g(w, h, std::to_string(w));
  g.PresetVideo({w, h, true});
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  g.P().FollowScaling();
  ASSERT_TRUE(g.P().ClickTab(1));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 1; }));
  ASSERT_NO_FATAL_FAILURE(PlayCut(g, picture, count));
  const xdo::Solver solver(g.P(), g.StatePath());
  ASSERT_TRUE(g.P().ClickTool("frame"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("tools", "faded") == 1; }));
  const SceneState s = g.S();
  const int cols = s.Get("grid", ""), rows = std::atoi(s.Text("grid", 1).c_str());
  const int firstX = s.Get("place", ""), lastX = std::atoi(s.Text("place", 2).c_str());
  const int lastY = std::atoi(s.Text("place", 3).c_str());
  const int top = s.Get("panel", "top");
  const int line = std::atoi(s.Text("area", 3).c_str()) - s.Get("cell", "") / 2;
  ASSERT_GT(cols, 1);
  ASSERT_LT(lastY, line) << "the bottom row lies above the play area's foot less the margin";
  auto placeX = [&](int c) { return firstX + c * (lastX - firstX) / (cols - 1); };
  std::vector<int> laid;
  for (int c = 0; c < cols; ++c) {
    const int piece = (rows - 1) * cols + c;
    const std::vector<int> v = g.S().pieces.at(piece);
    if (v[4] < 0 || v[3] != 0) continue;  // covered, or turned
    ASSERT_TRUE(solver.DragPiece(piece, placeX(c), top + 20));
    // Its shadow comes down on the panel before it slides.
    ASSERT_TRUE(g.Wait([&](const SceneState& t) { return t.pieces.at(piece)[1] < top; }));
    ASSERT_TRUE(g.P().PiecesAtRest());
    laid.push_back(c);
  }
  g.P().Move(w / 2, h / 3);
  g.Shot(name);
  ASSERT_GE(laid.size(), 2u);
  const SceneState after = g.S();
  for (size_t k = 0; k < laid.size(); ++k) {
    const std::vector<int> v = after.pieces.at((rows - 1) * cols + laid[k]);
    EXPECT_EQ(v[0], placeX(laid[k])) << "column " << laid[k];
    EXPECT_EQ(v[1], lastY) << "column " << laid[k] << " at its place's row";
    if (k > 0 && laid[k - 1] == laid[k] - 1) {
      EXPECT_NE(v[2], 0) << "column " << laid[k] << " joined";
    }
  }
}

TEST(ScreenshotTour, OfTheBottomRowPutDownOnThePanelAt1024x768) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  PanelRowTour(1024, 768, 2, 6, "panel-66");
}

TEST(ScreenshotTour, OfTheBottomRowPutDownOnThePanelAt1440x900) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  PanelRowTour(1440, 900, 0, 5, "panel-35");
}

// A tap on a tool shown pushed, over a loose piece that lies under it: the
// first chapter's first picture cut 3 along its shorter side (12 pieces),
// the faded picture on, loose pieces dropped on the panel at its tool's
// place until one comes back up level with the bottom row with a part of
// it right under the point a tap on the tool aims at (`tap-over`, the
// pointer there), then a quick move and tap there as xdotool gives it: the
// tool switches the faded picture off, and the piece stays where it lay,
// nothing in hand (`tap-after`); switched on again, a press there dragged
// up over the board takes nothing either (`press-drag`). At 1024 x 768.
TEST(ScreenshotTour, OfATapOnAPushedToolOverAPiece) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  Session g(1024, 768, "1024");
  g.PresetVideo({1024, 768, true});
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  g.P().FollowScaling();
  ASSERT_TRUE(g.P().ClickTab(1));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 1; }));
  ASSERT_NO_FATAL_FAILURE(PlayCut(g, 0, 3));
  const xdo::Solver solver(g.P(), g.StatePath());
  // The first touch of a piece opens the pocket's help when the piece is
  // let go, before it slides back off the panel: made here, on the board.
  {
    const std::vector<int> first = g.S().pieces.at(0);
    ASSERT_TRUE(solver.DragPiece(0, first[0], first[1] - 20));
    solver.CloseHelp();
  }
  ASSERT_TRUE(g.P().ClickTool("frame"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("tools", "faded") == 1; }));
  const std::vector<int> tool = g.PanelTools().at("tool frame");
  SceneState s = g.S();
  const int tapX = tool[0], tapY = s.Get("panel", "top") + 18;
  const int piece = solver.LayUnder(tapX, tapY);
  ASSERT_GE(piece, 0) << "no loose piece came to rest under the tool";
  const std::vector<int> lay = g.S().pieces.at(piece);
  g.Shot("tap-over");
  g.P().Move(tapX, tapY - 300);
  g.P().Frames(3);
  g.P().MoveAndClick(tapX, tapY);
  ASSERT_TRUE(g.Wait([](const SceneState& t) { return t.Get("tools", "faded") == 0; }));
  g.P().Frames(10);
  s = g.S();
  EXPECT_EQ(s.Get("hand", "held"), 0) << "the tap took the piece";
  EXPECT_EQ(s.pieces.at(piece)[0], lay[0]) << "the piece moved";
  EXPECT_EQ(s.pieces.at(piece)[1], lay[1]) << "the piece moved";
  g.Shot("tap-after");
  // On again, then a press on the pushed tool held and dragged up over the
  // board (`press-drag`), let go there: nothing taken, no band, the tool
  // still on.
  ASSERT_TRUE(g.P().ClickTool("frame"));
  ASSERT_TRUE(g.Wait([](const SceneState& t) { return t.Get("tools", "faded") == 1; }));
  g.P().Move(tapX, tapY);
  g.P().Frames(3);
  g.P().MouseDown();
  g.P().Frames(2);
  for (int step = 1; step <= 6; ++step) {
    g.P().Move(tapX + 10 * step, tapY - 40 * step);
    g.P().Frames(1);
  }
  s = g.S();
  EXPECT_EQ(s.Get("hand", "held"), 0) << "the press took the piece";
  EXPECT_EQ(s.Get("hand", "band"), 0) << "the press started a band";
  g.Shot("press-drag");
  g.P().MouseUp();
  g.P().Frames(5);
  s = g.S();
  EXPECT_EQ(s.pieces.at(piece)[0], lay[0]) << "the piece moved";
  EXPECT_EQ(s.pieces.at(piece)[1], lay[1]) << "the piece moved";
  EXPECT_EQ(s.Get("tools", "faded"), 1) << "a press dragged off the tool clicked it";
}
// The widest names the name entry takes: fifteen of its widest letters.
std::string Fifteen(const std::string& letter) {
  std::string name;
  for (int i = 0; i < 15; ++i) name += letter;
  return name;
}

// A player who joined two pieces of the second chapter's first picture
// answers Yes to the save question on leaving.
void JoinTwoAndSave(Session& g) {
  ASSERT_NO_FATAL_FAILURE(g.StartPuzzle());
  const xdo::Solver solver(g.P(), g.StatePath());
  ASSERT_TRUE(g.P().PiecesAtRest());
  const xdo::Pt home = solver.Home();
  ASSERT_TRUE(solver.DragPiece(0, home.x, home.y));
  const SceneState s = g.S();
  ASSERT_TRUE(solver.DragPiece(1, s.pieces.at(0)[0] + s.Get("cell", ""), s.pieces.at(0)[1]));
  ASSERT_TRUE(g.Wait([](const SceneState& st) { return st.Get("state", "regCg") == 1; }, 10)) << g.Dump();
  g.P().Key("Escape");
  ASSERT_TRUE(g.Wait([](const SceneState& st) { return st.Get("slots", "quit") == 1; }));
  g.P().Key("Return");
  ASSERT_TRUE(g.Wait([](const SceneState& st) { return st.Get("slots", "save") == 1; }));
  g.P().Key("Return");
}

// The words and marks of the menu at 1024 x 768, for the eyes: the
// greeting, the player list and the leader board with the widest names a
// player can type, the box of a save refused because the folder of saves
// is full (one save allowed: config.xml's "max_save" 2, save numbers
// starting at 1), a full page of the saves tab with its first thumbnail
// selected, and the set-up screen.
TEST(ScreenshotTour, OfNamesSavesAndSetUp) {
  ASSERT_NO_FATAL_FAILURE(ReadyToShoot());
  Session g(1024, 768, "words");
  g.Run().ShowMessageBoxes();
  testenv::WriteFile(g.Run().Dir() + "/config.xml",
                     "<?xml version=\"1.0\"?>\n<config>\n\t<max_save var=\"2\" />\n</config>\n");
  const std::vector<std::string> names = {Fifteen("Ж"), Fifteen("Щ"), Fifteen("W"), Fifteen("Ш"),
                                          Fifteen("Ю"), Fifteen("М"), Fifteen("Ы"), Fifteen("Ф")};
  for (size_t i = 0; i < names.size(); ++i)
    ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), names[i], 9000 - int(i) * 700));
  testenv::WriteFile(g.GameDir() + "/LC.pzl", names[0]);
  // Eight saves of the first player's from before, numbered above the one
  // the game may make, so that with the game's own the saves tab fills a
  // page and begins a second.
  WriteSaves(g.GameDir() + "/" + names[0], 11, 8);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  g.P().Move(512, 600);
  g.Shot("greeting");
  ASSERT_TRUE(g.P().ClickButton("greeting"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "dialog") == 1; })) << g.Dump();
  g.Shot("players");
  ASSERT_TRUE(g.P().ClickButton("playerCancel"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "dialog") == 0; })) << g.Dump();
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("leaders", "leaders"));
  g.Shot("leaders");
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "none"));

  // The first save fills the folder; the second is refused with a box.
  ASSERT_NO_FATAL_FAILURE(JoinTwoAndSave(g));
  ASSERT_TRUE(g.Run().WaitFor("Puzzle quit +1", 10)) << g.Run().Out();
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 0; }));
  ASSERT_NO_FATAL_FAILURE(JoinTwoAndSave(g));
  ASSERT_TRUE(g.Run().WaitFor("Puzzle not saved", 10)) << g.Run().Out();
  const std::string xdo = "DISPLAY=" + g.X().Display() + " xdotool ";
  std::string box;
  for (int i = 0; i < 100 && box.empty(); ++i) {
    box = testenv::Shell("for w in $(" + xdo + "search --class '.*' 2>/dev/null); do [ \"$(" + xdo +
                         "getwindowname $w 2>/dev/null)\" = Error ] && echo $w && break; done");
    if (box.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  while (!box.empty() && (box.back() == '\n' || box.back() == ' ')) box.pop_back();
  ASSERT_FALSE(box.empty()) << "no box titled Error\n" << g.Run().Err();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  xwdpng::ShootWindow(g.X().Display(), "root", g.ShotPath("save-refused"));
  testenv::Shell(xdo + "key --window " + box + " Return 2>&1");
  // Still in play; left without saving.
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 6 && s.Get("slots", "save") == 0; }));
  g.P().Key("Escape");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
  g.P().Key("Return");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "save") == 1; }));
  g.P().Key("Escape");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 0; }));

  ASSERT_TRUE(g.P().ClickTab(10));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 10 && s.Get("category", "saves") == 9; }));
  // A full page of saves, the first selected.
  g.P().Move(512, 740);
  g.Shot("saves");

  ASSERT_TRUE(g.P().ClickTab(2));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 2; }));
  ASSERT_TRUE(g.P().ClickPicture(0));
  g.P().Move(512, 740);
  g.Shot("book");
  ASSERT_TRUE(g.P().ClickButton("cut"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "strip") == 1 && s.Get("state", "") == 1; }));
  g.Shot("setup");
}


}  // namespace
