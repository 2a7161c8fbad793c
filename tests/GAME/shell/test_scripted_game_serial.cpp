// The real game program played from outside, as a person at the mouse and
// keyboard would: X input through xdotool at the game window, moves decided
// from the scene's test-only state file. Runs alone: it drives the X
// server's pointer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/test_env.h"
#include "tests/support/xdo_player.h"
#include "tests/support/outside_tool.h"


namespace {

using gamerun::SaveFiles;

// The pieces a player does not see whole: a piece whose cell, as it lies
// turned, reaches under the play panel's top edge, or whose centre lies
// outside the play area. Empty when every piece is seen.
std::string Hidden(const xdo::SceneState& s, const std::string& when) {
  const int cw = s.Get("cell", ""), ch = std::atoi(s.Text("cell", 1).c_str());
  const int top = s.Get("panel", "top");
  const int left = s.Get("area", ""), areaTop = std::atoi(s.Text("area", 1).c_str());
  const int right = std::atoi(s.Text("area", 2).c_str()), bottom = std::atoi(s.Text("area", 3).c_str());
  if (cw <= 0 || top == -1000 || right <= left) return when + ": no cell, panel or play area in the state";
  std::string out;
  for (const auto& [i, v] : s.pieces) {
    const int half = (v[3] % 2 ? cw : ch) / 2;
    if (v[1] + half > top || v[0] < left || v[0] > right || v[1] < areaTop || v[1] > bottom)
      out += when + ": piece " + std::to_string(i) + " at " + std::to_string(v[0]) + "," + std::to_string(v[1]) +
             " (panel top " + std::to_string(top) + "); ";
  }
  return out;
}

TEST(ScriptedPlayer, FirstStartMenuChapterPicturePlayLeaveWithSaveResumeAndQuit) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  gamerun::XServer x(1024, 768);
  ASSERT_FALSE(x.Display().empty());
  gamerun::GameRun run;
  run.DumpState();
  const std::string state = run.StatePath();
  xdo::Player p(x.Display(), state);
  ASSERT_TRUE(xdo::StartGame(run, x.Display(), p));

  // First start: the menu, with the default player.
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("state", "") == 0; }));
  ASSERT_EQ(p.State().Get("slots", "dialog"), 0) << run.Out();

  // The third chapter, its first picture (180 pieces, the most a picture
  // of the game has along its longer side), play.
  ASSERT_TRUE(p.ClickTab(3));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("category", "") == 3; }));
  ASSERT_TRUE(p.ClickPicture(0));
  ASSERT_TRUE(p.ClickButton("play"));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  })) << run.Out();
  EXPECT_NE(run.Out().find("p3_01.jpg"), std::string::npos) << "the picture clicked";
  EXPECT_EQ(p.State().pieces.size(), 180u);

  // A new player gets the mouse help; Enter closes it even before it shows.
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "help") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "help") == 0; }));

  // Let the pieces land, every one of them in sight above the play panel.
  // The first piece taken after the mouse help asks for the pocket help,
  // shown at once; Enter closes it.
  ASSERT_TRUE(p.PiecesAtRest());
  EXPECT_EQ(Hidden(p.State(), "landed"), "");
  ASSERT_TRUE(p.DragPieceTo(0, 300, 300));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "helpShown") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "help") == 0; }));
  // Join piece 1 to piece 0.
  ASSERT_TRUE(p.DragPieceTo(0, 300, 300));
  p.Frames(5);
  const xdo::SceneState before = p.State();
  const int cw = before.Get("cell", "");
  ASSERT_GT(cw, 0);
  const auto& a = before.pieces.at(0);
  ASSERT_TRUE(p.DragPieceTo(1, a[0] + cw, a[1]));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("state", "regCg") == 1; }, 10))
      << "cell " << cw << " piece 0 at " << a[0] << "," << a[1] << "\n" << testenv::ReadFile(state).substr(0, 1500);

  // The sort keeps every piece above the panel, and a piece dropped onto
  // the panel (between two of its tools) slides back up into sight.
  ASSERT_TRUE(p.ClickTool("sort"));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("tools", "sorted") == 1; }));
  ASSERT_TRUE(p.PiecesAtRest());
  EXPECT_EQ(Hidden(p.State(), "sorted"), "");
  {
    const xdo::SceneState s = p.State();
    int loose = -1;
    for (const auto& [i, v] : s.pieces)
      if (loose < 0 && v[2] == 0 && v[4] >= 0) loose = i;
    ASSERT_GE(loose, 0) << "a loose piece to take";
    const int top = s.Get("panel", "top");
    ASSERT_TRUE(p.DragPieceTo(loose, 660, top + 30));
    // It lies still while its shadow comes down, then slides.
    EXPECT_TRUE(p.WaitFor([&](const xdo::SceneState& t) {
      const auto it = t.pieces.find(loose);
      return it != t.pieces.end() && it->second[1] < top;
    })) << "the dropped piece came back\n" << testenv::ReadFile(state).substr(0, 1200);
    ASSERT_TRUE(p.PiecesAtRest());
    EXPECT_EQ(Hidden(p.State(), "dropped on the panel"), "");
  }

  // Leave: the quit question, then the save question, yes to both. (The
  // sort may have laid two pieces in join position, which joined as they
  // came to rest: the joins are counted here.)
  const int joins = p.State().Get("state", "regCg");
  ASSERT_GE(joins, 1);
  p.Key("Escape");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "quit") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "save") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(run.WaitFor("Puzzle quit +1", 10));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("state", "") == 0 && s.Get("category", "hasSaves") == 1; }));
  EXPECT_EQ(SaveFiles(run.Home()), 1);

  // Resume it from the saves tab.
  ASSERT_TRUE(p.ClickTab(10));
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("category", "") == 10; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([joins](const xdo::SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && s.Get("state", "regCg") == joins;
  })) << "joins " << joins << "\n" << testenv::ReadFile(state).substr(0, 1500);

  // Leave again without saving, then quit from the menu.
  p.Key("Escape");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "quit") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "save") == 1; }));
  p.Key("Escape");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("state", "") == 0; }));
  p.Key("Escape");
  ASSERT_TRUE(p.WaitFor([](const xdo::SceneState& s) { return s.Get("slots", "quit") == 1; }));
  p.Key("Return");
  EXPECT_EQ(run.Finish(0, 30), 0) << run.Err();
  EXPECT_EQ(SaveFiles(run.Home()), 1) << "the save stays for later";
}

}  // namespace
