// Resuming a saved game: the exact round trip of a board in play, the
// frame-complete resume, the hostile files (each refused and kept, or
// mended), the pack password on resume, another screen size, and
// PlacementPuzzle's z-order.
#include <sstream>

#include "GAME/board/join_score.h"
#include "ST/font.h"
#include "tests/support/save_env.h"
#include "tests/support/text_record.h"

using namespace savetest;

namespace {

// ---- resuming

TEST_F(SaveTest, ARoundTripRestoresPositionsTurnsGroupsPocketAndCounters) {
  Board& a = RoundTripBoard(*this, Playing(3, false));
  ASSERT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
  Board& b = Make();
  ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  EXPECT_EQ(b.state, Board::kStatePlay);
  EXPECT_EQ(b.savePath, Path(1));
  ASSERT_EQ(b.gridOrder.size(), 9u);
  EXPECT_EQ(b.cols, 3);
  EXPECT_EQ(b.rows, 3);
  EXPECT_TRUE(b.rotation);
  const int rotations[9] = {0, 0, 1, 0, 0, 0, 0, 3, 0};
  const int groups[9] = {1, 1, 0, 0, 2, 2, 0, 0, 0};
  for (int k = 0; k < 9; ++k) {
    const GAME::PUZZLE_PIECES* p = a.gridOrder[size_t(k)];
    const GAME::PUZZLE_PIECES* q = b.gridOrder[size_t(k)];
    EXPECT_EQ(q->pos.x, p->pos.x) << k;  // exactly, through the text form
    EXPECT_EQ(q->pos.y, p->pos.y) << k;
    EXPECT_EQ(q->destination.x, int(p->pos.x)) << k;
    EXPECT_EQ(q->destination.y, int(p->pos.y)) << k;
    EXPECT_EQ(q->rotation, rotations[k]) << k;
    EXPECT_FLOAT_EQ(q->angle, float(rotations[k]) * 1.570796325f) << k;
    EXPECT_EQ(q->group, groups[k]) << k;
    EXPECT_EQ(q->inPocket, k == 6 ? 1 : 0) << k;
    EXPECT_EQ(q->row, k / 3);
    EXPECT_EQ(q->column, k % 3);
    // The outline is turned with the piece: point for point as the saved
    // board's.
    ASSERT_NE(q->outline, nullptr);
    const ZOV::JINCUTVECTOR* u = p->outline->next;
    const ZOV::JINCUTVECTOR* v = q->outline->next;
    for (; u && v; u = u->next, v = v->next) {
      EXPECT_NEAR(v->x, u->x, 1e-3) << k;
      EXPECT_NEAR(v->y, u->y, 1e-3) << k;
    }
    EXPECT_EQ(u == nullptr, v == nullptr);
  }
  EXPECT_EQ(b.regT, 1.5f);
  EXPECT_EQ(b.regTa, 42.25f);
  EXPECT_EQ(b.regH, 2);
  EXPECT_EQ(b.regCg, 2);
  EXPECT_EQ(b.regSc, 57);
  EXPECT_EQ(b.regPf, 4);
  EXPECT_EQ(b.regBr, 7);
  EXPECT_EQ(b.regF, 7);
  EXPECT_TRUE(b.regGVN);
  EXPECT_FALSE(b.regGVN2);
  EXPECT_EQ(b.regFastGlue, 1);
  EXPECT_EQ(b.regFinishP, 0);
  EXPECT_EQ(b.cstr, 2);  // the next join gives id 3
  EXPECT_EQ(b.regRes, 786432);
  EXPECT_EQ(b.frameLight, Board::kIndexIdle);
  EXPECT_EQ(b.resolutionMessage, nullptr) << "same screen size";
  ASSERT_NE(b.score, nullptr);
  EXPECT_EQ(b.score->Target(), 57);
  // Loose pieces on top, then each group together, shadows shrinking.
  std::vector<int> order;
  for (const GAME::PUZZLE_PIECES* p : b.zOrder) order.push_back(p->group);
  ASSERT_EQ(order.size(), 9u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(order[size_t(i)], 0) << i;
  EXPECT_EQ(order[5], order[6]);
  EXPECT_EQ(order[7], order[8]);
  EXPECT_NE(order[5], order[7]);
  for (const GAME::PUZZLE_PIECES* p : b.zOrder)
    EXPECT_EQ(p->shadowDir, p->group ? GAME::PUZZLE_PIECES::kShadowFalling : GAME::PUZZLE_PIECES::kShadowStill);

  // Saved again unchanged, the file is the same text.
  const std::string first = testenv::ReadFile(Path(1));
  ASSERT_EQ(b.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
  EXPECT_EQ(testenv::ReadFile(Path(1)), first);

  // The next join gives the next id: loose piece 3 dropped left of piece 4
  // (group 2) makes group 3 of the three.
  GAME::PUZZLE_PIECES* left = b.gridOrder[3];
  left->SetPos(int(b.gridOrder[4]->pos.x) - 100, int(b.gridOrder[4]->pos.y));
  ASSERT_TRUE(b.Banzai(b.ZOf(left)));
  EXPECT_EQ(b.cstr, 3);
  for (int k : {3, 4, 5}) EXPECT_EQ(b.gridOrder[size_t(k)]->group, 3) << k;
  EXPECT_EQ(b.gridOrder[0]->group, 1);
  EXPECT_EQ(b.regCg, 3);
  EXPECT_EQ(b.regF, 6);
}

TEST_F(SaveTest, AFrameCompleteSaveResumesWithTheFrameAtTheBottomAndItsLightDone) {
  Board& a = Playing();
  Group(a, {0, 1, 2, 3, 5, 6, 7, 8}, 1);
  a.cstr = 1;
  a.regCg = 7;
  a.regF = 2;
  a.regBr = 1;
  a.regFinishP = 8;
  a.frameLight = Board::kIndexDone;
  ASSERT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
  Board& b = Make();
  ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  EXPECT_EQ(b.frameLight, Board::kIndexDone);
  EXPECT_EQ(b.regBr, 1);
  EXPECT_EQ(b.regF, 2);
  EXPECT_EQ(b.regFinishP, 8);
  ASSERT_EQ(b.zOrder.size(), 9u);
  EXPECT_EQ(b.zOrder.front(), b.gridOrder[4]) << "the loose centre on top";
  for (size_t i = 1; i < 9; ++i) EXPECT_EQ(b.zOrder[i]->group, 1) << i;
}

// `count` pieces of the 3 x 3 board in grid order (`first`, when given, in
// place of the first): pieces 0 and 1 joined in group 1 at their 100-pixel
// steps, the loose ones 20 pixels farther apart for each row and column,
// so that no two lie in join position (a resumed board joins such pieces
// as they come to rest).
std::string Pieces(int count, const std::string& first = "") {
  std::string out;
  for (int k = 0; k < count; ++k) {
    const int spread = k < 2 ? 0 : 20;
    out += k == 0 && !first.empty() ? first + "\n"
                                    : "\t<Piece posx=\"" + std::to_string(200 + (100 + spread) * (k % 3)) + "\" posy=\"" +
                                          std::to_string(200 + (100 + spread) * (k / 3)) + "\" trt=\"0\" nstr=\"" +
                                          (k < 2 ? "1" : "0") + "\" BK=\"0\" />\n";
  }
  return out;
}

// A valid save of the 3 x 3 board with `root` attributes replaced and
// `pieces` as its elements (empty: nine, pieces 0 and 1 in group 1).
// `n` bytes of a fixed random sequence.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out) c = char(rng() & 0xFF);
  return out;
}

std::string SaveText(const std::vector<std::pair<std::string, std::string>>& root, const std::string& pieces = "") {
  std::vector<std::pair<std::string, std::string>> attrs = {
      {"ImgAdr", "pic.bmp"}, {"ImgSmAdr", ""},   {"ImgPkAdr", ""},   {"ImgPss", "7315"},   {"Min", "3"},
      {"distort", "0"},     {"typeborder", "0"}, {"fly", "false"},  {"frame", "false"},   {"regT", "1.5"},
      {"regTa", "10"},      {"regH", "0"},       {"regCg", "1"},    {"regSc", "13"},      {"regPf", "0"},
      {"regBr", "7"},       {"regF", "8"},       {"rt", "true"},    {"regGVN", "0"},      {"regGVN2", "0"},
      {"regFastGlue", "0"}, {"regFinishP", "0"}, {"regRes", "786432"}, {"cstr", "1"}};
  for (const auto& [k, v] : root)
    for (auto& a : attrs)
      if (a.first == k) a.second = v;
  std::string out = "<?xml version=\"1.0\"?>\n<Save";
  for (const auto& [k, v] : attrs) out += " " + k + "=\"" + v + "\"";
  out += ">\n";
  if (!pieces.empty()) {
    out += pieces;
  } else {
    out += Pieces(9);
  }
  return out + "</Save>\n";
}


TEST_F(SaveTest, TheTestFileOfTheseTestsIsItselfAValidSave) {
  testenv::WriteFile(Path(1), SaveText({}));
  Board& b = Make();
  ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  EXPECT_EQ(b.gridOrder[1]->pos.x, 300.0f);
  EXPECT_EQ(b.gridOrder[8]->pos.y, 440.0f);
}

TEST_F(SaveTest, AFileThatCannotBeResumedIsRefusedAndKept) {
  struct Case {
    const char* what;
    std::string text;  // "" = see `make`
    int expected;
  };
  const Case cases[] = {
      {"not XML", "this is not a save <", Board::kLoadUnreadable},
      {"empty", "", Board::kLoadUnreadable},
      {"another document", "<?xml version=\"1.0\"?>\n<Player name=\"x\" Min=\"3\"/>\n", Board::kLoadNotASave},
      {"Min 0", SaveText({{"Min", "0"}}), Board::kLoadBadOptions},
      {"Min 1", SaveText({{"Min", "1"}}), Board::kLoadBadOptions},
      {"Min 1000", SaveText({{"Min", "1000"}}), Board::kLoadBadOptions},
      {"Min missing", SaveText({{"Min", ""}}), Board::kLoadBadOptions},
      {"distort -5", SaveText({{"distort", "-5"}}), Board::kLoadBadOptions},
      {"distort 500", SaveText({{"distort", "500"}}), Board::kLoadBadOptions},
      {"no picture", SaveText({{"ImgAdr", "nothing_here.bmp"}}), Board::kLoadNoPicture},
      {"picture in a missing pack", SaveText({{"ImgPkAdr", "no_pack"}}), Board::kLoadNoPicture},
      {"cut short", SaveText({}).substr(0, 150), Board::kLoadUnreadable},
      {"random bytes", RandomBytes(4096, 11), Board::kLoadUnreadable},
      {"random bytes after the root's start", "<?xml version=\"1.0\"?>\n<Save Min=\"3\"" + RandomBytes(4096, 12),
       Board::kLoadUnreadable},
  };
  for (const Case& c : cases) {
    testenv::WriteFile(Path(1), c.text);
    Board& b = Make();
    testing::internal::CaptureStdout();
    EXPECT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), c.expected) << c.what;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("save refused"), std::string::npos) << c.what;
    EXPECT_NE(b.state, Board::kStatePlay) << c.what;
    EXPECT_EQ(b.savePath, "") << c.what;
    EXPECT_EQ(testenv::ReadFile(Path(1)), c.text) << c.what << ": kept as it was";
    EXPECT_EQ(b.Update(0, 0.016f), Board::kResultNothing);
    b.Render(0);
  }
}

// A save far larger than any board: many more pieces than the picture has
// cells. Only the board's own pieces are taken; the file is kept as it was.
TEST_F(SaveTest, ASaveWithFarMorePiecesThanTheBoardTakesOnlyItsOwn) {
  std::string pieces;
  for (int k = 0; k < 200000; ++k)
    pieces += "\t<Piece posx=\"" + std::to_string(100 + k % 700) + "\" posy=\"300\" trt=\"0\" nstr=\"0\" BK=\"0\" />\n";
  const std::string text = SaveText({}, pieces);
  ASSERT_GT(text.size(), size_t(10) << 20);
  testenv::WriteFile(Path(1), text);
  Board& b = Make();
  testing::internal::CaptureStdout();
  const int r = b.LoadPuzzleState(Path(1).data(), nullptr, 0);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r, Board::kLoadOk);
  EXPECT_NE(log.find("save holds 200000 pieces for 9"), std::string::npos) << log.substr(0, 2000);
  EXPECT_EQ(b.gridOrder.size(), 9u);
  EXPECT_EQ(testenv::ReadFile(Path(1)), text);
}

TEST_F(SaveTest, AFinishedPuzzleIsNeverResumedWhateverItsCountersSay) {
  std::string all;
  for (int k = 0; k < 9; ++k)
    all += "\t<Piece posx=\"" + std::to_string(200 + 100 * (k % 3)) + "\" posy=\"" + std::to_string(200 + 100 * (k / 3)) +
           "\" trt=\"0\" nstr=\"4\" BK=\"0\" />\n";
  const std::string text = SaveText({{"regF", "5"}, {"regBr", "6"}, {"cstr", "4"}}, all);
  testenv::WriteFile(Path(1), text);
  Board& b = Make();
  EXPECT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadFinished);
  EXPECT_NE(b.state, Board::kStatePlay);
  EXPECT_EQ(b.savePath, "");
  EXPECT_EQ(testenv::ReadFile(Path(1)), text);
}

TEST_F(SaveTest, NothingButARegularFileIsRead) {
  Board& missing = Make();
  EXPECT_EQ(missing.LoadPuzzleState(Path(7).data(), nullptr, 0), Board::kLoadUnreadable);
  fs::create_directory(Path(1));
  EXPECT_EQ(Make().LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadUnreadable);
  ASSERT_EQ(mkfifo(Path(2).c_str(), 0600), 0);
  EXPECT_EQ(Make().LoadPuzzleState(Path(2).data(), nullptr, 0), Board::kLoadUnreadable) << "never waits on a pipe";
  // Below the documents folder, where player folders live, a link is not
  // followed.
  const std::string player = plat::DocumentsDir() + "/VURAVAZ/Jigsaw/someone/";
  fs::create_directories(player);
  testenv::WriteFile(dir_ + "real.pzl", SaveText({}));
  fs::remove(player + "1.pzl");
  fs::create_symlink(dir_ + "real.pzl", player + "1.pzl");
  std::string linked = player + "1.pzl";
  EXPECT_EQ(Make().LoadPuzzleState(linked.data(), nullptr, 0), Board::kLoadUnreadable);
  EXPECT_TRUE(fs::is_symlink(linked));
}

TEST_F(SaveTest, DamagedPiecesAndCountersAreMended) {
  struct Case {
    const char* what;
    std::string text;
    void (*check)(const Board&);
  };
  auto piece = [](const char* posx, const char* posy, const char* trt, const char* nstr) {
    return std::string("\t<Piece posx=\"") + posx + "\" posy=\"" + posy + "\" trt=\"" + trt + "\" nstr=\"" + nstr +
           "\" BK=\"0\" />";
  };
  const Case cases[] = {
      {"twelve elements for nine pieces", SaveText({}, Pieces(12)),
       [](const Board& b) {
         EXPECT_EQ(b.gridOrder.size(), 9u);
         EXPECT_EQ(b.gridOrder[8]->pos.x, 440.0f);
       }},
      {"five elements for nine pieces", SaveText({}, Pieces(5)),
       [](const Board& b) {
         EXPECT_EQ(b.gridOrder[4]->pos.x, 320.0f);
         // The rest stay at rest at their scatter points.
         for (int k = 5; k < 9; ++k) {
           const GAME::PUZZLE_PIECES* p = b.gridOrder[size_t(k)];
           EXPECT_EQ(p->pos.x, float(p->destination.x)) << k;
           EXPECT_EQ(p->pos.y, float(p->destination.y)) << k;
           EXPECT_EQ(p->velocity.x, 0);
           EXPECT_GE(p->pos.x, 50.0f);
           EXPECT_LE(p->pos.x, 974.0f);
         }
       }},
      {"trt 7", SaveText({}, Pieces(9, piece("200", "200", "7", "1"))),
       [](const Board& b) { EXPECT_EQ(b.gridOrder[0]->rotation, 3); }},
      {"trt -1", SaveText({}, Pieces(9, piece("200", "200", "-1", "1"))),
       [](const Board& b) {
         EXPECT_EQ(b.gridOrder[0]->rotation, 3);
         EXPECT_FLOAT_EQ(b.gridOrder[0]->angle, 4.712389f);
       }},
      {"trt 2147483647", SaveText({}, Pieces(9, piece("200", "200", "2147483647", "1"))),
       [](const Board& b) { EXPECT_EQ(b.gridOrder[0]->rotation, 3); }},
      {"nstr above cstr", SaveText({{"cstr", "1"}}, Pieces(9, piece("200", "200", "0", "9"))),
       [](const Board& b) {
         // Ids 9 and 1, in the order met, become 1 and 2.
         EXPECT_EQ(b.cstr, 2);
         EXPECT_EQ(b.gridOrder[0]->group, 1);
         EXPECT_EQ(b.gridOrder[1]->group, 2);
       }},
      {"negative nstr", SaveText({}, Pieces(9, piece("200", "200", "0", "-4"))),
       [](const Board& b) { EXPECT_EQ(b.gridOrder[0]->group, 0); }},
      {"posx nan", SaveText({}, Pieces(9, piece("nan", "200", "0", "1"))),
       [](const Board& b) {
         const GAME::PUZZLE_PIECES* p = b.gridOrder[0];
         EXPECT_EQ(p->pos.x, float(p->destination.x));
         EXPECT_EQ(p->pos.y, float(p->destination.y));
         EXPECT_GE(p->pos.x, 50.0f);
         EXPECT_LE(p->pos.x, 974.0f);
       }},
      {"posy inf, posx 1e30", SaveText({}, Pieces(9, piece("1e30", "inf", "0", "1"))),
       [](const Board& b) {
         EXPECT_GE(b.gridOrder[0]->pos.x, 50.0f);
         EXPECT_LE(b.gridOrder[0]->pos.y, 718.0f);
       }},
      {"regT 1e-30", SaveText({{"regT", "1e-30"}}),
       [](const Board& b) {
         EXPECT_GE(b.regT, 0.0);
         EXPECT_LT(b.regT, 1e-20);
       }},
      {"negative and non-finite times, negative counters",
       SaveText({{"regT", "-3"}, {"regTa", "nan"}, {"regSc", "-50"}, {"regH", "-1"}, {"regPf", "-7"}}),
       [](const Board& b) {
         EXPECT_EQ(b.regT, 0.0f);
         EXPECT_EQ(b.regTa, 0.0f);
         EXPECT_EQ(b.regSc, 0);
         EXPECT_EQ(b.regH, 0);
         EXPECT_EQ(b.regPf, 0);
       }},
      {"counters that disagree with the groups",
       SaveText({{"regF", "1"}, {"regBr", "-4"}, {"regCg", "0"}, {"regFinishP", "50"}}),
       [](const Board& b) {
         // Pieces 0 and 1 (both edge) joined: 8 parts, 7 with an edge.
         EXPECT_EQ(b.regF, 8);
         EXPECT_EQ(b.regBr, 7);
         EXPECT_EQ(b.regCg, 1);
         EXPECT_EQ(b.regFinishP, 0);
         EXPECT_EQ(b.frameLight, Board::kIndexIdle);
       }},
  };
  for (const Case& c : cases) {
    testenv::WriteFile(Path(1), c.text);
    Board& b = Make();
    ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk) << c.what;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(b.state, Board::kStatePlay);
    c.check(b);
    EXPECT_EQ(testenv::ReadFile(Path(1)), c.text) << "the file is not rewritten on load";
    for (int i = 0; i < 3; ++i) b.Update(0, 0.016f);
    b.Render(0);
  }
}

// A file's group ids and counters, however large, never reach what would
// stall the game: the ids are renumbered 1, 2, ... in the order they first
// appear (pieces of one id together), the group counter is their count, and
// the counters a join raises are held below what a 3 x 3 game can reach.
TEST_F(SaveTest, HugeGroupIdsAndCountersFromAFileAreRenumberedAndBounded) {
  auto piece = [](int k, const char* nstr) {
    return "\t<Piece posx=\"" + std::to_string(200 + 150 * (k % 3)) + "\" posy=\"" + std::to_string(200 + 150 * (k / 3)) +
           "\" trt=\"0\" nstr=\"" + nstr + "\" BK=\"0\" />\n";
  };
  // Grid pieces 0, 1: id 2147483647; 3, 4: id 50000000; the rest loose.
  const char* ids[9] = {"2147483647", "2147483647", "0", "50000000", "50000000", "0", "0", "0", "0"};
  std::string pieces;
  for (int k = 0; k < 9; ++k) pieces += piece(k, ids[k]);
  testenv::WriteFile(Path(1), SaveText({{"cstr", "2147483647"},
                                        {"regH", "2147483647"},
                                        {"regSc", "2147483647"},
                                        {"regPf", "2147483647"},
                                        {"regFastGlue", "2147483647"},
                                        {"regCg", "2"}},
                                       pieces));
  Board& b = Make();
  ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  ASSERT_EQ(b.cstr, 2);
  const int want[9] = {1, 1, 0, 2, 2, 0, 0, 0, 0};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(b.gridOrder[size_t(k)]->group, want[k]) << k;
  const GAME::CounterBounds most = GAME::CounterBoundsFor(9);
  EXPECT_EQ(most.joins, 8);
  EXPECT_EQ(b.regFastGlue, 8);
  EXPECT_EQ(b.regPf, 8 * 200);
  EXPECT_EQ(b.regSc, 8 * (9 * 200 + 12) + 9);
  EXPECT_EQ(b.regH, GAME::kMostHints);
  // Frames run (the push-back's table stays small), and the next join gets
  // id 3, the counters staying in range.
  for (int f = 0; f < 3; ++f) b.Update(0, 0.016f);
  b.gridOrder[2]->SetPos(302, 200);  // beside piece 1 (at 350, 200) ...
  b.gridOrder[1]->SetPos(202, 200);
  b.gridOrder[0]->SetPos(102, 200);
  ASSERT_TRUE(b.Banzai(b.ZOf(b.gridOrder[2])));
  EXPECT_EQ(b.gridOrder[2]->group, 3);
  EXPECT_EQ(b.cstr, 3);
  EXPECT_GT(b.regSc, 0);
  EXPECT_GT(b.regPf, 0);
}

// What a resume logs as mended: every line that says a value of the file
// was damaged and taken otherwise.
std::vector<std::string> MendLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    for (const char* mark : {"taken as", "damaged", "modulo", "save holds", "group counter"})
      if (line.find(mark) != std::string::npos) {
        out.push_back(line);
        break;
      }
  return out;
}

// A game the board itself played: four joins, the last merging two groups,
// so the group counter (4) runs ahead of the groups left (2). Resumed, the
// groups come back renumbered 1 and 2, the counter with them, and nothing
// is logged as mended: the file was not damaged.
TEST_F(SaveTest, AHealthySaveWrittenAfterSeveralJoinsResumesWithoutAMendLine) {
  Board& a = Playing(3, false);
  // Apart from each other: 200 pixels between neighbours.
  for (int k = 0; k < 9; ++k) a.gridOrder[size_t(k)]->SetPos(150 + 200 * (k % 3), 150 + 200 * (k / 3));
  auto beside = [&a](int moving, int still, float dx, float dy) {
    GAME::PUZZLE_PIECES* m = a.gridOrder[size_t(moving)];
    const GAME::PUZZLE_PIECES* s = a.gridOrder[size_t(still)];
    a.PieceMove(a.ZOf(m), s->pos.x + dx - m->pos.x, s->pos.y + dy - m->pos.y);
    return a.Banzai(a.ZOf(m));
  };
  ASSERT_TRUE(beside(1, 0, 100, 0));  // {0, 1}: id 1
  ASSERT_TRUE(beside(4, 3, 100, 0));  // {3, 4}: id 2
  ASSERT_TRUE(beside(7, 6, 100, 0));  // {6, 7}: id 3
  ASSERT_TRUE(beside(3, 0, 0, 100));  // {0, 1, 3, 4}: id 4
  ASSERT_EQ(a.cstr, 4);
  ASSERT_EQ(a.regCg, 4);
  ASSERT_EQ(a.regF, 5);
  ASSERT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
  SAVED_GAME written;
  ASSERT_EQ(GAME::ReadSavedGame(Path(1).c_str(), &written), SaveRead::kOk);
  ASSERT_EQ(written.cstr, 4) << "the running counter is what the file holds";

  Board& b = Make();
  testing::internal::CaptureStdout();
  const int loaded = b.LoadPuzzleState(Path(1).data(), nullptr, 0);
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_EQ(loaded, Board::kLoadOk);
  EXPECT_EQ(MendLines(log), std::vector<std::string>{}) << log;
  // Renumbered in the order first met in grid order: {0, 1, 3, 4} is 1,
  // {6, 7} is 2; the next join gives 3.
  const int want[9] = {1, 1, 0, 1, 1, 0, 2, 2, 0};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(b.gridOrder[size_t(k)]->group, want[k]) << k;
  EXPECT_EQ(b.cstr, 2);
  EXPECT_EQ(b.regCg, 4);
  EXPECT_EQ(b.regF, 5);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(b.gridOrder[size_t(k)]->pos.x, a.gridOrder[size_t(k)]->pos.x) << k;
    EXPECT_EQ(b.gridOrder[size_t(k)]->pos.y, a.gridOrder[size_t(k)]->pos.y) << k;
  }
}

// The group counter is reported as mended only when no game of the grid
// could have written it: below 0, past the joins a 3 x 3 grid has (8), or
// below a group id the file uses. Any healthy counter is renumbered
// silently.
TEST_F(SaveTest, TheGroupCounterIsLoggedAsMendedOnlyWhenTheGridCannotHoldIt) {
  struct Case {
    const char* what;
    const char* cstr;
    const char* ids[9];  // "nstr" in grid order
    bool mended;
    int cstrAfter;
  };
  const Case cases[] = {
      {"ids as a fresh game gives them", "2", {"1", "1", "0", "2", "2", "0", "0", "0", "0"}, false, 2},
      {"ids of merged groups gone", "4", {"4", "4", "0", "4", "4", "0", "3", "3", "0"}, false, 2},
      {"the most a 3 x 3 game gives", "8", {"8", "8", "8", "8", "8", "8", "8", "8", "0"}, false, 1},
      {"a counter past the grid's joins", "9", {"1", "1", "0", "0", "0", "0", "0", "0", "0"}, true, 1},
      {"a negative counter", "-3", {"1", "1", "0", "0", "0", "0", "0", "0", "0"}, true, 1},
      {"an id above the counter", "1", {"1", "1", "0", "4", "4", "0", "0", "0", "0"}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string pieces;
    for (int k = 0; k < 9; ++k)
      pieces += "\t<Piece posx=\"" + std::to_string(200 + 100 * (k % 3)) + "\" posy=\"" +
                std::to_string(200 + 100 * (k / 3)) + "\" trt=\"0\" nstr=\"" + c.ids[k] + "\" BK=\"0\" />\n";
    testenv::WriteFile(Path(1), SaveText({{"cstr", c.cstr}}, pieces));
    Board& b = Make();
    testing::internal::CaptureStdout();
    const int loaded = b.LoadPuzzleState(Path(1).data(), nullptr, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(loaded, Board::kLoadOk);
    EXPECT_EQ(b.cstr, c.cstrAfter);
    const std::string line = std::string("group counter ") + c.cstr + " taken as " + std::to_string(c.cstrAfter);
    EXPECT_EQ(log.find(line) != std::string::npos, c.mended) << log;
    if (!c.mended) {
      EXPECT_EQ(MendLines(log), std::vector<std::string>{}) << log;
    }
  }
}

TEST_F(SaveTest, AnAlmostZeroJoinTimeFromAFileGivesBoundedPoints) {
  testenv::WriteFile(Path(1), SaveText({{"regT", "1e-30"}, {"regSc", "13"}}));
  Board& b = Make();
  ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  // Piece 2 dropped beside group 1 (pieces 0, 1): 1 + 2 pieces at the
  // largest factor, 200: 3 x 200 + 12. (Piece 5, below it, moved away.)
  b.gridOrder[5]->SetPos(800, 600);
  b.gridOrder[2]->SetPos(400, 200);
  ASSERT_TRUE(b.Banzai(b.ZOf(b.gridOrder[2])));
  EXPECT_EQ(b.regSc, 13 + 612);
  EXPECT_EQ(b.cstr, 2);
}

TEST_F(SaveTest, AResumeReadsThePictureWithItsOwnPacksPassword) {
  // The pictures' and the level pack's passwords differ here.
  char keepImage[sizeof C_PAS_IMAGE], keepLevel[sizeof C_PAS_LEVEL];
  std::memcpy(keepImage, C_PAS_IMAGE, sizeof keepImage);
  std::memcpy(keepLevel, C_PAS_LEVEL, sizeof keepLevel);
  std::strcpy(C_PAS_IMAGE, "pics1");
  std::strcpy(C_PAS_LEVEL, "levl2");
  static char packName[] = "pictures_pack";
  char* keepSmall = C_NAME_PACK_IMAGE_SMAL;
  C_NAME_PACK_IMAGE_SMAL = packName;
  {
    const std::string bmp = testenv::ReadFile("pic.bmp");
    int error = 0;
    zip_t* za = zip_open(packName, ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    zip_source_t* src = zip_source_buffer(za, bmp.data(), bmp.size(), 0);
    const zip_int64_t i = zip_file_add(za, "in_pack.bmp", src, ZIP_FL_OVERWRITE);
    ASSERT_GE(i, 0);
    ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, "pics1"), 0);
    ASSERT_EQ(zip_close(za), 0);
  }
  testenv::WriteFile(Path(1), SaveText({{"ImgAdr", "in_pack.bmp"}, {"ImgPkAdr", "pictures_pack"}}));
  Board& b = Make();
  EXPECT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  EXPECT_EQ(b.ImgPkAdr, "pictures_pack");
  EXPECT_EQ(b.gridOrder.size(), 9u);
  EXPECT_EQ(ZOV::ifile.current_pack, nullptr) << "the selection is cleared again";
  C_NAME_PACK_IMAGE_SMAL = keepSmall;
  std::memcpy(C_PAS_IMAGE, keepImage, sizeof keepImage);
  std::memcpy(C_PAS_LEVEL, keepLevel, sizeof keepLevel);
}

TEST_F(SaveTest, ASaveFromAnotherScreenSizeAsksWhetherToGoOn) {
  struct Case {
    const char* what;
    bool cancel;
    int expected;
  };
  for (const Case& c : {Case{"Cancel leaves", true, Board::kResultLeave}, Case{"OK plays on", false, Board::kResultNothing}}) {
    SCOPED_TRACE(c.what);
    testenv::WriteFile(Path(1), SaveText({{"regRes", "480000"}, {"regTa", "10"}}));
    Board& b = Make();
    ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
    EXPECT_EQ(b.regRes, 480000);
    ASSERT_NE(b.resolutionMessage, nullptr);
    // Nothing is rescaled: the pieces lie where they were saved.
    EXPECT_EQ(b.gridOrder[4]->pos.x, 320.0f);
    // While it is open only the message is served: time stands still.
    EXPECT_EQ(b.Update(0, 0.016f), Board::kResultNothing);
    EXPECT_EQ(b.regTa, 10.0f);
    BUTTONACT* button = c.cancel ? b.resolutionMessage->CancelButton() : b.resolutionMessage->OkButton();
    const int answer = Click(int(button->position.x), int(button->position.y), [&] { return b.Update(0, 0.016f); });
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(b.resolutionMessage, nullptr);
    if (!c.cancel) {
      b.Update(0, 0.016f);
      EXPECT_GT(b.regTa, 10.0f) << "the game goes on";
    }
  }
  // The same size: no message.
  testenv::WriteFile(Path(1), SaveText({{"regRes", "786432"}}));
  Board& same = Make();
  ASSERT_EQ(same.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
  EXPECT_EQ(same.resolutionMessage, nullptr);
}

// A resumed puzzle's counter reads its saved score from the first frame,
// never rolling up from 0: also under the screen-size question, which
// holds the rest of the board still, and on after its OK.
TEST_F(SaveTest, AResumedPuzzleShowsItsSavedScoreAtOnceAlsoUnderTheScreenSizeQuestion) {
  texttest::WriteFont("score.fnt");
  ZOV::JFONT font("score.fnt", 0);
  big = &font;
  static char format[] = "%i";
  chTEXT_PUZZLE_SCORE_UP = format;
  for (const bool otherSize : {true, false}) {
    SCOPED_TRACE(otherSize ? "saved at another screen size" : "saved at this screen size");
    testenv::WriteFile(Path(1), SaveText({{"regRes", otherSize ? "480000" : "786432"}, {"regSc", "357"}}));
    Board& b = Make();
    ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
    ASSERT_EQ(b.resolutionMessage != nullptr, otherSize);
    const auto shown = [&] {
      plat::gfx::ClearRecorded();
      b.Render(0);
      std::vector<std::string> texts;
      for (const texttest::Drawn& d : texttest::Texts(font.page->GetTexture())) texts.push_back(d.text);
      return texts;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"357"}) << "before the first frame";
    for (int frame = 1; frame <= 30; ++frame) {
      b.Update(0, 0.0f);
      EndFrame();
      ASSERT_EQ(shown(), std::vector<std::string>{"357"}) << "frame " << frame;
    }
    if (otherSize) {
      ASSERT_NE(b.resolutionMessage, nullptr) << "the question waits";
      BUTTONACT* ok = b.resolutionMessage->OkButton();
      Click(int(ok->position.x), int(ok->position.y), [&] { return b.Update(0, 0.0f); });
      ASSERT_EQ(b.resolutionMessage, nullptr);
      b.Update(0, 0.0f);
      EXPECT_EQ(shown(), std::vector<std::string>{"357"}) << "play goes on";
    }
  }
  chTEXT_PUZZLE_SCORE_UP = nullptr;
}

TEST_F(SaveTest, PiecesSavedUnderThePlayPanelResumeSlidBackAboveIt) {
  // A save from a game whose pieces could rest under the play panel: a
  // loose piece, a turned one and a group lie below its top edge (670 at
  // 1024 x 768).
  constexpr int kPanelTop = 670;
  Board& a = RoundTripBoard(*this, Playing(3, false));
  const struct {
    int k;
    float x, y;
  } under[] = {{3, 100.0f, 740.0f}, {7, 700.0f, 700.0f}, {4, 455.5f, 720.0f}, {5, 555.5f, 720.0f}, {8, 333.3f, 690.0f}};
  for (const auto& u : under) a.gridOrder[size_t(u.k)]->pos = JST::fPOINT(u.x, u.y);
  ASSERT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);

  Board& b = ResumeBesidePanel(kPanelTop);
  ASSERT_EQ(b.state, Board::kStatePlay);
  for (size_t k = 0; k < b.gridOrder.size(); ++k) {
    const GAME::PUZZLE_PIECES* p = b.gridOrder[k];
    if (p->inPocket) continue;
    const float half = float((p->rotation % 2 ? p->cellW : p->cellH)) / 2.0f;
    EXPECT_LE(p->pos.y + half, float(kPanelTop)) << "grid piece " << k << " lies under the panel";
    EXPECT_LE(p->pos.y, float(b.playArea.BottomRight().y)) << "grid piece " << k;
  }
  // The group came back as one.
  EXPECT_FLOAT_EQ(b.gridOrder[4]->pos.y, b.gridOrder[5]->pos.y);
  EXPECT_FLOAT_EQ(b.gridOrder[5]->pos.x - b.gridOrder[4]->pos.x, 100.0f);
}

// A 660 x 660 picture cut 3 x 3 (cells 220) in play on the 1024 x 768
// screen, every piece in a row at y 200, clear of the picture's foot.
void CutAtTheFoot(Board& a) {
  drawtest::WriteImage("foot.bmp", 660, 660, 0xFF336699u);
  a.Init("foot.bmp", 3, 0, nullptr, false, 0.0f, 0);
  a.state = Board::kStateCutPending;
  a.Update(0, 0.0f);
  ASSERT_EQ(a.state, Board::kStatePlay);
  for (size_t i = 0; i < a.gridOrder.size(); ++i) a.gridOrder[i]->SetPos(150 + 110 * int(i % 8), 200);
}

TEST_F(SaveTest, PiecesSavedAtThePicturesFootResumeLevelWithTheirRow) {
  // A 660 x 660 picture cut 3 x 3 (cells 220) at 1024 x 768: its bottom
  // row's places (y 604) lie under the line the play area keeps other
  // pieces above (the panel's top 670, less 50, less half a cell: 510).
  constexpr int kPanelTop = 670;
  Board& a = Make();
  ASSERT_NO_FATAL_FAILURE(CutAtTheFoot(a));
  const JST::iPOINT middle = a.HomePoint(a.gridOrder[7]), right = a.HomePoint(a.gridOrder[8]);
  ASSERT_EQ(middle.y, 604);
  a.gridOrder[7]->SetPos(middle.x + 8, middle.y + 12);  // just below its place
  a.gridOrder[8]->SetPos(right.x + 20, right.y);         // beside its place, level with it
  a.gridOrder[0]->SetPos(300, 740);                     // on the panel
  a.gridOrder[1]->SetPos(400, 200);
  a.gridOrder[1]->group = a.gridOrder[2]->group = 1;
  a.gridOrder[2]->SetPos(620, 200);
  a.cstr = 1;
  a.regCg = 1;
  a.regF = 8;
  ASSERT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);

  Board& b = ResumeBesidePanel(kPanelTop);
  ASSERT_EQ(b.state, Board::kStatePlay);
  EXPECT_FLOAT_EQ(b.gridOrder[7]->pos.y, 604.0f) << "up to its row, no higher";
  EXPECT_FLOAT_EQ(b.gridOrder[7]->pos.x, float(middle.x + 8));
  EXPECT_FLOAT_EQ(b.gridOrder[8]->pos.y, 604.0f) << "level with its row it stays";
  EXPECT_FLOAT_EQ(b.gridOrder[8]->pos.x, float(right.x + 20));
  EXPECT_FLOAT_EQ(b.gridOrder[0]->pos.y, 604.0f) << "from the panel up to the bottom row's level";
}

// A save whose piece lies just below its place at the picture's foot, beside
// its neighbour lying at its own: resumed, the push back brings the piece
// up to its place, where it lies unjoined and unscored (a resume is no move
// of the player's) however long the board runs; taken and let go there by
// the player, it joins as a drop does, scored.
TEST_F(SaveTest, APieceSavedJustBelowItsPlaceBesideItsNeighbourJoinsOnlyWhenThePlayerMovesIt) {
  constexpr int kPanelTop = 670;
  Board& a = Make();
  ASSERT_NO_FATAL_FAILURE(CutAtTheFoot(a));
  const JST::iPOINT middle = a.HomePoint(a.gridOrder[7]), right = a.HomePoint(a.gridOrder[8]);
  a.gridOrder[7]->SetPos(middle.x, middle.y + 15);
  a.gridOrder[8]->SetPos(right.x, right.y);
  a.gridOrder[1]->group = a.gridOrder[2]->group = 1;
  a.gridOrder[2]->SetPos(a.gridOrder[1]->GetPosX() + 220, 200);
  a.cstr = 1;
  a.regCg = 1;
  a.regF = 8;
  a.regSc = 13;
  ASSERT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);

  Board& b = ResumeBesidePanel(kPanelTop);
  ASSERT_EQ(b.state, Board::kStatePlay);
  GAME::PUZZLE_PIECES* p = b.gridOrder[7];
  for (int f = 0; f < 100; ++f) {
    b.Update(0, 0.0f);
    EndFrame();
  }
  EXPECT_TRUE(b.AtHome(p)) << "at (" << p->pos.x << ", " << p->pos.y << ")";
  EXPECT_EQ(p->group, 0) << "no join without a move";
  EXPECT_EQ(b.regCg, 1);
  EXPECT_EQ(b.regF, 8);
  EXPECT_EQ(b.regSc, 13) << "no points without a move";

  // The player takes it at its centre and lets it go where it lies.
  const int x = int(p->pos.x), y = int(p->pos.y);
  b.zOrder.erase(b.zOrder.begin() + b.ZOf(p));
  b.zOrder.push_front(p);
  for (const int button : {0, 1, 0, -1}) {
    input().EventMouseMove(x, y);
    if (button != 0) input().EventMouseLkm(button == 1);
    b.Update(0, 0.0f);
    EndFrame();
  }
  EXPECT_EQ(p->group, b.gridOrder[8]->group) << "joined by the drop";
  EXPECT_NE(p->group, 0);
  EXPECT_EQ(b.regCg, 2);
  EXPECT_EQ(b.regF, 7);
  EXPECT_GT(b.regSc, 13) << "the join scores";
}

// ---- PlacementPuzzle

TEST_F(SaveTest, PlacementPuzzleSendsEachGroupTogetherUnderTheLoosePieces) {
  Board& b = Playing();
  // z-order from the top: groups 2, 0, 1, 0, 2, 1, 0, 0, 0.
  const int groups[9] = {2, 0, 1, 0, 2, 1, 0, 0, 0};
  std::vector<GAME::PUZZLE_PIECES*> before(b.zOrder.begin(), b.zOrder.end());
  for (size_t i = 0; i < 9; ++i) before[i]->group = groups[i];
  b.PlacementPuzzle();
  const std::vector<GAME::PUZZLE_PIECES*> expected = {before[1], before[3], before[6], before[7], before[8],
                                                      before[0], before[4], before[2], before[5]};
  EXPECT_EQ(std::vector<GAME::PUZZLE_PIECES*>(b.zOrder.begin(), b.zOrder.end()), expected);
  for (size_t i = 5; i < 9; ++i) EXPECT_EQ(b.zOrder[i]->shadowDir, GAME::PUZZLE_PIECES::kShadowFalling);
}

}  // namespace
