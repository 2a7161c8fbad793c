// The real game program played from outside, for the windows' tests and
// the screenshot tours: one run under an X server of its own (Session),
// driven with X input through xdotool and read from the scene's test-only
// state file; "game.xml" preset and read back; players and saves made as
// the game makes them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "GAME/config/player_record.h"
#include "tests/support/game_run.h"
#include "tests/support/test_env.h"
#include "tests/support/xdo_player.h"
#include "tests/support/xdo_solver.h"
#include "tests/support/xwd_png.h"

namespace windowstest {

namespace fs = std::filesystem;
using xdo::SceneState;

// What "game.xml" holds.
struct VideoConfig {
  int w = 0, h = 0;
  bool full = false;
  bool operator==(const VideoConfig&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const VideoConfig& v) {
  return o << v.w << "x" << v.h << (v.full ? " full" : " windowed");
}

inline bool Showing(const SceneState& s, const std::string& kind) { return s.Text("window") == kind; }

// One run of the game under its own X server, driven from its state file.
class Session {
 public:
  // `shotTag` names the screenshots (the desktop's width when empty).
  Session(int w, int h, std::string shotTag = "")
      : x_(w, h), state_(run_.StatePath()), shotTag_(shotTag.empty() ? std::to_string(w) : shotTag) {}

  // The per-user game folder ("game.xml", "LC.pzl", the player folders).
  std::string GameDir() const { return run_.Home() + "/Documents/VURAVAZ/Jigsaw"; }

  // Writes "game.xml" as the game would before its first start.
  void PresetVideo(const VideoConfig& v) const {
    fs::create_directories(GameDir());
    testenv::WriteFile(GameDir() + "/game.xml", "<?xml version=\"1.0\"?>\n<Config><Main resX=\"" + std::to_string(v.w) +
                                                    "\" resY=\"" + std::to_string(v.h) +
                                                    "\" support1024=\"true\" FullScreen=\"" +
                                                    (v.full ? "true" : "false") + "\" Log=\"false\"/></Config>\n");
  }

  // Starts the game and waits for the menu (the player dialog of a first
  // start takes the offered name with Enter). With screenshots on, the
  // loading screen is shot when it can be caught.
  void StartToMenu() {
    ASSERT_FALSE(x_.Display().empty());
    run_.DumpState();
    run_.Start(x_.Display());
    player_ = std::make_unique<xdo::Player>(x_.Display(), state_);
    ASSERT_TRUE(player_->FindWindow(run_.Pid())) << run_.Out() << run_.Err();
    if (ShotsOn()) {
      // The loader draws its screen for a while; a frame of it is taken
      // once the whole screen shows it. The screen, not the window: while
      // loading, a dump of the full-screen window alone has been seen to
      // hold only its first 1024 x 768 pixels where the screen showed all.
      for (int i = 0; i < 100 && run_.Out().find("Settings off ok") == std::string::npos; ++i) {
        const std::string path = ShotPath("loading");
        const xwdpng::Picture p = xwdpng::ShootWindow(x_.Display(), "root", path);
        if (Drawn(p)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    ASSERT_TRUE(run_.WaitFor("Settings off ok", 90)) << run_.Out();
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("state", "") == 0; }));
    if (P().State().Get("slots", "dialog") == 1) {
      P().Key("Return");
      ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("slots", "dialog") == 0; })) << run_.Out();
    }
  }

  xdo::Player& P() const { return *player_; }
  const std::string& StatePath() const { return state_; }
  SceneState S() const { return player_->State(); }
  bool Wait(const std::function<bool(const SceneState&)>& done, int seconds = 30) const {
    return player_->WaitFor(done, seconds);
  }
  bool WaitWindow(const std::string& kind, int seconds = 30) const {
    return Wait([&](const SceneState& s) { return Showing(s, kind); }, seconds);
  }
  // A window's widget clicked, then the window `next` awaited.
  void ClickTo(const std::string& widget, const std::string& next) const {
    ASSERT_TRUE(P().ClickWidget(widget)) << widget << " not shown:\n" << testenv::ReadFile(state_);
    ASSERT_TRUE(WaitWindow(next)) << "after " << widget << ":\n" << testenv::ReadFile(state_);
  }
  void KeyTo(const std::string& key, const std::string& next) const {
    P().Key(key);
    ASSERT_TRUE(WaitWindow(next)) << "after " << key << ":\n" << testenv::ReadFile(state_);
  }
  // A menu button clicked, then the window `next` awaited.
  void MenuTo(const std::string& button, const std::string& next) const {
    ASSERT_TRUE(P().ClickButton(button));
    ASSERT_TRUE(WaitWindow(next)) << "after " << button << ":\n" << testenv::ReadFile(state_);
  }
  // The knob of slider `name` dragged `dx` pixels along its track; the new
  // value (0..100) shown, which must differ from the old.
  int DragSlider(const std::string& name, int dx) const {
    const std::vector<int> k = S().Widget("slider " + name);
    EXPECT_EQ(k.size(), 3u) << name;
    if (k.size() < 3) return -1;
    P().Drag(k[0], k[1], k[0] + dx, k[1]);
    const bool moved = Wait([&](const SceneState& s) {
      const std::vector<int> v = s.Widget("slider " + name);
      return v.size() == 3 && v[2] != k[2];
    }, 10);
    EXPECT_TRUE(moved) << name << " did not move from " << k[2];
    return S().Widget("slider " + name)[2];
  }
  // Whether box `name` is ticked (-1 when not shown).
  int Ticked(const std::string& name) const {
    const std::vector<int> v = S().Widget("box " + name);
    return v.size() == 3 ? v[2] : -1;
  }
  void Toggle(const std::string& name) const {
    const int was = Ticked(name);
    ASSERT_GE(was, 0) << name << " not shown";
    ASSERT_TRUE(P().ClickWidget("box " + name));
    ASSERT_TRUE(Wait([&](const SceneState& s) {
      const std::vector<int> v = s.Widget("box " + name);
      return v.size() == 3 && v[2] != was;
    }, 10)) << name << " not toggled";
  }

  // The current player's record as stored, read with the game's reader.
  GAME::PUZZLE_PLAYER_PROFILE Record() const {
    GAME::PUZZLE_PLAYER_PROFILE r;
    const std::string name = testenv::ReadFile(GameDir() + "/LC.pzl");
    EXPECT_EQ(GAME::ReadRecordFile(GameDir() + "/" + name + "/set.bin", &r), GAME::RecordRead::kLoaded) << name;
    return r;
  }
  std::string RecordBytes() const {
    return testenv::ReadFile(GameDir() + "/" + testenv::ReadFile(GameDir() + "/LC.pzl") + "/set.bin");
  }
  VideoConfig Video() const {
    pugi::xml_document doc;
    doc.load_file((GameDir() + "/game.xml").c_str());
    const pugi::xml_node m = doc.child("Config").child("Main");
    return {m.attribute("resX").as_int(), m.attribute("resY").as_int(), m.attribute("FullScreen").as_bool()};
  }
  // The window as the scene reports it: client size and full screen.
  VideoConfig Window() const {
    const SceneState s = S();
    const std::string w = s.Text("screen", 3), h = s.Text("screen", 4);
    return {std::atoi(w.c_str()), std::atoi(h.c_str()), s.Get("screen", "full") == 1};
  }

  // Starts the first picture of the second chapter and waits for play with
  // the mouse help closed; with `helpShot`, the help is shot first, once
  // it shows (it stays hidden for its first seconds).
  void StartPuzzle(const std::string& helpShot = "") const {
    ASSERT_TRUE(P().ClickTab(2));
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("category", "") == 2; }));
    ASSERT_TRUE(P().ClickPicture(0));
    ASSERT_TRUE(P().ClickButton("play"));
    ASSERT_TRUE(Wait([](const SceneState& s) {
      return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
    })) << run_.Out();
    if (Wait([](const SceneState& s) { return s.Get("slots", "help") == 1; }, 5)) {
      if (!helpShot.empty() && ShotsOn()) {
        ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("slots", "helpShown") == 1; }, 10));
        Shot(helpShot);
      }
      P().Key("Return");
      ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("slots", "help") == 0; }));
    }
  }
  // StartPuzzle, then one join made by the player (the first piece laid at
  // its place, the second beside it), so that the puzzle has something to
  // save.
  void StartPuzzleWithOneJoin() const {
    ASSERT_NO_FATAL_FAILURE(StartPuzzle());
    const xdo::Solver solver(P(), StatePath());
    ASSERT_TRUE(P().PiecesAtRest());
    const xdo::Pt home = solver.Home();
    ASSERT_TRUE(solver.DragPiece(0, home.x, home.y));
    const SceneState joined0 = S();
    ASSERT_TRUE(solver.DragPiece(1, joined0.pieces.at(0)[0] + joined0.Get("cell", ""), joined0.pieces.at(0)[1]));
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("state", "regCg") == 1; }, 10)) << Dump();
  }
  // Escape, Yes, then No at the save question: the puzzle left unsaved,
  // back at the menu.
  void LeaveWithoutSaving() const {
    P().Key("Escape");
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
    P().Key("Return");
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("slots", "save") == 1; }));
    P().Key("Escape");
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("state", "") == 0; })) << run_.Out();
  }
  // Escape and Yes at the menu's quit question.
  void QuitFromMenu() const {
    P().Key("Escape");
    ASSERT_TRUE(Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
    P().Key("Return");
  }
  // The play panel's options tool: the mouse brought to it first, since the
  // panel's buttons grow and rise under the mouse.
  void OpenOptions() const {
    std::vector<int> t = S().Widget("ctl tool");
    ASSERT_EQ(t.size(), 2u);
    P().Move(t[0], t[1]);
    P().Frames(10);
    t = S().Widget("ctl tool");
    P().Click(t[0], t[1]);
    ASSERT_TRUE(WaitWindow("options")) << testenv::ReadFile(state_);
  }

  // The play panel's eight tools where they rest, with the mouse away from
  // the panel (a tool under the mouse grows and rises): "tool sort" -> {x, y}.
  std::map<std::string, std::vector<int>> PanelTools() const {
    P().Move(512, 300);
    P().Frames(20);
    std::map<std::string, std::vector<int>> tools;
    for (const auto& [name, v] : S().named)
      if (name.rfind("tool ", 0) == 0 && v.size() >= 2) tools[name] = {v[0], v[1]};
    return tools;
  }

  static bool ShotsOn() {
    const char* stem = std::getenv("JIGSAW_RUN_SHOT");
    return stem && *stem;
  }
  std::string ShotPath(const std::string& what) const {
    return std::string(std::getenv("JIGSAW_RUN_SHOT")) + "-" + shotTag_ + "-" + what + ".png";
  }
  // Whether the whole window was drawn: something not black in the right
  // quarter of its middle row and of its last one (the first frames after
  // a switch to full screen may fill only the old window's part of it).
  static bool Drawn(const xwdpng::Picture& p) {
    const auto rowDrawn = [&](int y) {
      for (size_t i = (size_t(y) * p.width + size_t(p.width) * 3 / 4) * 3; i < size_t(y + 1) * p.width * 3; ++i)
        if (p.rgb[i] > 16) return true;
      return false;
    };
    return p.width > 0 && rowDrawn(p.height / 2) && rowDrawn(p.height - 1);
  }
  // With JIGSAW_RUN_SHOT set: the game window saved as
  // <stem>-<tag>-<what>.png, after a few frames to draw it.
  void Shot(const std::string& what) const {
    if (!ShotsOn()) return;
    P().Frames(8);
    const std::string path = ShotPath(what);
    const xwdpng::Picture p = xwdpng::ShootWindow(x_.Display(), P().WindowId(), path);
    EXPECT_TRUE(Drawn(p)) << "no picture for " << path;
  }

  gamerun::GameRun& Run() { return run_; }
  const gamerun::XServer& X() const { return x_; }
  std::string Dump() const { return testenv::ReadFile(state_); }

 private:
  static int WindowHeight(const SceneState& s) {
    const std::vector<std::string>& w = s.words.at("screen");
    for (size_t i = 0; i + 2 < w.size(); ++i)
      if (w[i] == "window") return std::atoi(w[i + 2].c_str());
    return 0;
  }

  gamerun::XServer x_;
  gamerun::GameRun run_;
  std::string state_;
  std::unique_ptr<xdo::Player> player_;
  std::string shotTag_;
};

// Players made as the game makes them: a folder each under the game
// folder with its record.
inline void MakePlayer(const std::string& gameDir, const std::string& name, int score) {
  fs::create_directories(gameDir + "/" + name);
  GAME::PUZZLE_PLAYER_PROFILE r;
  r.SetDefaults(0, true);
  r.Score = score;
  ASSERT_TRUE(GAME::WriteRecordFile(gameDir + "/" + name + "/set.bin", r));
}

// `count` saves numbered from `first` in a player's folder, listed by the
// saves tab (their thumbnails the three shapes of the shipped pictures).
inline void WriteSaves(const std::string& folder, int first, int count) {
  const char* thumbs[] = {"p1_02.png", "p2_01.png", "p3_02.png"};
  for (int i = 0; i < count; ++i)
    testenv::WriteFile(folder + "/" + std::to_string(first + i) + ".pzl",
                       std::string("<?xml version=\"1.0\"?>\n<Save ImgAdr=\"a.jpg\" ImgSmAdr=\"") + thumbs[i % 3] +
                           "\" Min=\"" + std::to_string(3 + i % 8) + "\" regCg=\"" + std::to_string(2 * i) +
                           "\" rt=\"" + (i % 2 ? "true" : "false") + "\"/>\n");
}

// The saves of a player's folder with their bytes ("set.bin", the record,
// and a full disk's filler are none).
inline std::map<std::string, std::string> SavesIn(const std::string& folder) {
  std::map<std::string, std::string> saves;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".pzl") saves[e.path().filename().string()] = testenv::ReadFile(e.path().string());
  return saves;
}

}  // namespace windowstest
