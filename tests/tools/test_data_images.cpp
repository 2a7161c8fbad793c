// The generated interface images: every name of the default configuration
// is there with its exact case in its pack folder, decodes, and has the
// layout its consumer expects (four frames, two halves, four quarters,
// tiles that repeat without a seam).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <set>

#include "GAME/config/player_record.h"
#include "tests/tools/test_data_support.h"

namespace {

enum Layout { kPlain, k4F, k2H, k4Q, kTile };

struct Entry {
  const char* folder;
  const char* name;
  Layout layout;
};

const Entry kInventory[] = {
    {"loading", "loadwin.png", kPlain},
    {"menu", "QSadow.png", kPlain},
    {"menu", "white_plain.png", kPlain},
    {"menu", "Cursor.png", kPlain},
    {"menu", "complit_rotation.png", kPlain},
    {"menu", "complit_no_rotation.png", kPlain},
    {"menu", "change_player.png", kPlain},
    {"menu", "up_panel.png", kPlain},
    {"menu", "menu_panel.png", kPlain},
    {"menu", "settings_button.png", k4F},
    {"menu", "compleate_button.png", k4F},
    {"menu", "play_button.png", k4F},
    {"menu", "cut_button.png", k4F},
    {"menu", "exit_button.png", k4F},
    {"menu", "top_button.png", k4F},
    {"menu", "trophy_button.png", k4F},
    {"menu", "lenolium.jpg", kTile},
    {"menu", "Border.png", kPlain},
    {"menu", "left_corner.png", kPlain},
    {"menu", "right_corner.png", kPlain},
    {"menu", "gallery_button.png", k4F},
    {"menu", "button_right.png", k4F},
    {"menu", "button_left.png", k4F},
    {"menu", "button_trash.png", k4F},
    {"book", "2-2.png", kTile},
    {"book", "4-2.png", kTile},
    {"level", "score_panel.png", kPlain},
    {"level", "PlayPanel.png", kPlain},
    {"level", "exit_button.png", k4F},
    {"level", "button_border.png", k4F},
    {"level", "button_ghost.png", k4F},
    {"level", "button_hint.png", k4F},
    {"level", "button_image.png", k4F},
    {"level", "button_sort.png", k4F},
    {"level", "button_magnifier.png", k4F},
    {"level", "settings_button.png", k4F},
    {"level", "x1_button.png", k4F},
    {"level", "x2_button.png", k4F},
    {"level", "x3_button.png", k4F},
    {"level", "close_button.png", k4F},
    {"pocket", "button_pocket.png", k4F},
    {"pocket", "pocket2-2.png", kPlain},
    {"pocket", "pocket1-2.png", kPlain},
    {"pocket", "pocket2-1.png", kPlain},
    {"pocket", "pocket1-1.png", kTile},
    {"gui", "button_ok.png", k4F},
    {"gui", "button_cancel.png", k4F},
    {"gui", "button_flat.png", k4F},
    {"gui", "slider_left.png", k4F},
    {"gui", "slider_right.png", k4F},
    {"gui", "slider_3.png", k4Q},
    {"gui", "checkbox_button.png", k2H},
    {"gui", "check_rotate.png", k2H},
    {"gui", "window_mini.png", kPlain},
    {"gui", "window_standart.png", kPlain},
    {"gui", "window_standart_2_2.png", kTile},
    {"gui", "players_fon.png", kPlain},
    {"gui", "players_stroke.png", kPlain},
    {"gui", "Names_back.jpg", kPlain},
    {"gui", "edit_name_box.png", kPlain},
    {"gui", "violin.png", kPlain},
    {"gui", "gear.png", kPlain},
    {"gui", "fortepiano.png", kPlain},
    {"gui", "select_fon.png", kPlain},
    {"gui", "trofi_fon.png", kPlain},
    {"gui", "zoom.png", kPlain},
    {"gui", "complit_tablica.png", kPlain},
    {"gui", "score_fon.png", kPlain},
    {"gui", "liderboard_fon.png", kPlain},
    {"gui", "liderboard_tablica.png", kPlain},
    {"gui", "under_table.png", kPlain},
    {"gui", "ExitQ.png", kPlain},
    {"gui", "window_save_fon.png", kPlain},
    {"gui", "avtor_fon.png", kPlain},
    {"gui", "windows_FAQ_fon1.png", kPlain},
    {"gui", "windows_FAQ_fon2.png", kPlain},
    {"gui", "windows_FAQ_fon3.png", kPlain},
    {"gui", "rotation_text.png", kPlain},
    {"effects", "bonus.png", kPlain},
    {"effects", "1trackbar_but.png", kPlain},
    {"effects", "ice_piece.png", kPlain},
    {"effects", "cursor_stars1.png", kPlain},
};

const gendata::Bytes* Find(const char* folder, const std::string& name) {
  return datatest::Art().Find(folder, name);
}

datatest::Decoded Load(const char* folder, const std::string& name) {
  const gendata::Bytes* b = Find(folder, name);
  if (!b) return {};
  return datatest::Decode(*b);
}

// Mean absolute difference of two pixel columns (or rows), 0..255.
double ColumnDiff(const datatest::Decoded& d, int xa, int xb) {
  double sum = 0;
  for (int y = 0; y < d.h; ++y)
    for (int c = 0; c < 4; ++c) sum += std::abs(d.At(xa, y)[c] - d.At(xb, y)[c]);
  return sum / (d.h * 4.0);
}
double RowDiff(const datatest::Decoded& d, int ya, int yb) {
  double sum = 0;
  for (int x = 0; x < d.w; ++x)
    for (int c = 0; c < 4; ++c) sum += std::abs(d.At(x, ya)[c] - d.At(x, yb)[c]);
  return sum / (d.w * 4.0);
}

bool FramesDiffer(const datatest::Decoded& d, int fw, int a, int b) {
  for (int y = 0; y < d.h; ++y)
    for (int x = 0; x < fw; ++x)
      if (std::memcmp(d.At(a * fw + x, y), d.At(b * fw + x, y), 4) != 0) return true;
  return false;
}

// Mean brightness of the visible pixels of frame i.
double FrameLight(const datatest::Decoded& d, int fw, int i) {
  double sum = 0, weight = 0;
  for (int y = 0; y < d.h; ++y)
    for (int x = i * fw; x < (i + 1) * fw; ++x) {
      const std::uint8_t* p = d.At(x, y);
      double a = p[3] / 255.0;
      sum += a * (p[0] + p[1] + p[2]) / 3.0;
      weight += a;
    }
  return weight > 0 ? sum / weight : 0;
}

void CheckEntry(const Entry& e) {
  const gendata::Bytes* bytes = Find(e.folder, e.name);
  ASSERT_NE(bytes, nullptr) << e.folder << "/" << e.name;
  // the format follows the name: JPEG for ".jpg", PNG for ".png"
  std::string n = e.name;
  ASSERT_GT(bytes->size(), 8u);
  if (n.substr(n.size() - 4) == ".jpg")
    EXPECT_TRUE((*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8) << n;
  else
    EXPECT_TRUE((*bytes)[0] == 0x89 && (*bytes)[1] == 'P' && (*bytes)[2] == 'N' && (*bytes)[3] == 'G') << n;
  datatest::Decoded d = Load(e.folder, e.name);
  ASSERT_TRUE(d.ok) << e.name << ": " << IMG_GetError();
  EXPECT_GT(d.w, 0);
  EXPECT_GT(d.h, 0);
  switch (e.layout) {
    case k4F: {
      ASSERT_EQ(d.w % 4, 0) << e.name;
      int fw = d.w / 4;
      for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_TRUE(FramesDiffer(d, fw, a, b)) << e.name << " frames " << a << "," << b;
      // hover is lighter than normal, pressed darker
      EXPECT_GT(FrameLight(d, fw, 1), FrameLight(d, fw, 0)) << e.name;
      EXPECT_LT(FrameLight(d, fw, 2), FrameLight(d, fw, 0)) << e.name;
      break;
    }
    case k2H:
      EXPECT_EQ(d.w % 2, 0) << e.name;
      EXPECT_EQ(d.w / 2, d.h) << e.name << ": square halves";
      break;
    case k4Q:
      EXPECT_EQ(d.w % 4, 0) << e.name;
      EXPECT_EQ(d.w / 4, d.h) << e.name << ": square quarters, grab radius h/2";
      break;
    case kTile: {
      // the wrap from the last column to the first is no worse than the
      // roughest step inside the image
      double worstX = 0, worstY = 0;
      for (int x = 0; x + 1 < d.w; ++x) worstX = std::max(worstX, ColumnDiff(d, x, x + 1));
      for (int y = 0; y + 1 < d.h; ++y) worstY = std::max(worstY, RowDiff(d, y, y + 1));
      EXPECT_LE(ColumnDiff(d, d.w - 1, 0), worstX + 1.0) << e.name;
      EXPECT_LE(RowDiff(d, d.h - 1, 0), worstY + 1.0) << e.name;
      break;
    }
    case kPlain:
      break;
  }
}

TEST(DataImages, EveryConfiguredNameIsGeneratedDecodesAndHasItsLayout) {
  for (const Entry& e : kInventory) {
    SCOPED_TRACE(std::string(e.folder) + "/" + e.name);
    CheckEntry(e);
  }
}

TEST(DataImages, BookHasAllFifteenTilesThatJoin) {
  // Column 3 is the spine, shared by both pages; the others are 64 square.
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 3; ++r) {
      std::string name = std::to_string(c) + "-" + std::to_string(r) + ".png";
      datatest::Decoded d = Load("book", name);
      ASSERT_TRUE(d.ok) << name;
      EXPECT_EQ(d.h, 64) << name;
      EXPECT_EQ(d.w, 64) << name;
    }
  // Edges repeat along their length: the top edge 2-1 horizontally, the left
  // edge 1-2 and the spine 3-2 vertically.
  datatest::Decoded top = Load("book", "2-1.png"), left = Load("book", "1-2.png"), spine = Load("book", "3-2.png");
  EXPECT_LT(ColumnDiff(top, top.w - 1, 0), 12.0);
  EXPECT_LT(RowDiff(left, left.h - 1, 0), 12.0);
  EXPECT_LT(RowDiff(spine, spine.h - 1, 0), 12.0);
  // The centre's paper meets the left edge's paper and the spine without a
  // step in brightness.
  datatest::Decoded centre = Load("book", "2-2.png");
  EXPECT_LT(std::abs(centre.At(0, 32)[0] - left.At(left.w - 1, 32)[0]), 16);
  EXPECT_LT(std::abs(centre.At(centre.w - 1, 32)[0] - spine.At(0, 32)[0]), 16);
}

TEST(DataImages, PocketEdgesTileAlongTheirLength) {
  datatest::Decoded bottom = Load("pocket", "pocket1-2.png"), right = Load("pocket", "pocket2-1.png");
  ASSERT_TRUE(bottom.ok && right.ok);
  EXPECT_LT(ColumnDiff(bottom, bottom.w - 1, 0), 12.0);
  EXPECT_LT(RowDiff(right, right.h - 1, 0), 12.0);
}

TEST(DataImages, WhitePlateIsPureOpaqueWhite) {
  datatest::Decoded d = Load("menu", "white_plain.png");
  ASSERT_TRUE(d.ok);
  for (size_t i = 0; i < d.rgba.size(); ++i) ASSERT_EQ(d.rgba[i], 255) << "byte " << i;
}

// The selected thumbnail's shadow is drawn at the size of its white plate,
// 10 pixels right of and below it: only a band of 10 pixels shows, the
// outer 5% of a plate up to 200 pixels wide. That band reads as a shadow:
// on average at least 45% opaque black along the right edge and the bottom
// edge alike (a faint one, fading out over a quarter of the image, was 2%).
TEST(DataImages, SelectionShadowIsDarkWhereItShowsBesideThePlate) {
  datatest::Decoded d = Load("menu", "QSadow.png");
  ASSERT_TRUE(d.ok);
  const int bandW = std::max(1, int(std::lround(d.w * 0.05))), bandH = std::max(1, int(std::lround(d.h * 0.05)));
  double right = 0, bottom = 0;
  int rightN = 0, bottomN = 0;
  for (int y = d.h / 4; y < d.h * 3 / 4; ++y)
    for (int x = d.w - bandW; x < d.w; ++x, ++rightN) {
      EXPECT_LT(d.At(x, y)[0] + d.At(x, y)[1] + d.At(x, y)[2], 30) << "black, at " << x << "," << y;
      right += d.At(x, y)[3] / 255.0;
    }
  for (int y = d.h - bandH; y < d.h; ++y)
    for (int x = d.w / 4; x < d.w * 3 / 4; ++x, ++bottomN) bottom += d.At(x, y)[3] / 255.0;
  EXPECT_GE(right / rightN, 0.45);
  EXPECT_GE(bottom / bottomN, 0.45);
}

TEST(DataImages, BoardBackgroundIsLightSoTheTintShows) {
  datatest::Decoded d = Load("gui", "window_standart_2_2.png");
  ASSERT_TRUE(d.ok);
  double sum = 0;
  for (int y = 0; y < d.h; ++y)
    for (int x = 0; x < d.w; ++x) {
      EXPECT_EQ(d.At(x, y)[3], 255);
      sum += d.At(x, y)[0] + d.At(x, y)[1] + d.At(x, y)[2];
    }
  EXPECT_GT(sum / (d.w * d.h * 3.0), 220.0);
}

TEST(DataImages, SizesFitTheirLayouts) {
  struct Size {
    const char* folder;
    const char* name;
    int minW, minH;
  };
  // Window: header 255 px above the centre, win-dialog icons 285 px to each
  // side; text box 400 wide inside the mini window; play-panel buttons from
  // -340 to +306 around its centre; main-menu frames 96 (pitch 1.2 × 0.8 × 96).
  const Size sizes[] = {
      {"gui", "window_standart.png", 650, 560}, {"gui", "window_mini.png", 420, 200},
      {"level", "PlayPanel.png", 760, 64},      {"menu", "play_button.png", 384, 96},
      {"gui", "edit_name_box.png", 400, 50},    {"loading", "loadwin.png", 300, 300},
  };
  for (const Size& s : sizes) {
    datatest::Decoded d = Load(s.folder, s.name);
    ASSERT_TRUE(d.ok) << s.name;
    EXPECT_GE(d.w, s.minW) << s.name;
    EXPECT_GE(d.h, s.minH) << s.name;
  }
  // trophy icons stand 65 px apart in the win dialog
  datatest::Decoded t = Load("trofei", "trofi_master1.png");
  EXPECT_LE(t.h, 64);
  // the player-list stroke's height is the row pitch
  EXPECT_GE(Load("gui", "players_stroke.png").h, 24);
}

// The trophy folder holds one image per level of each graded trophy, as
// many levels as a player's record allows (its highest level per trophy),
// named by the configured stems, and the single lord image: nothing missing
// and nothing more.
TEST(DataImages, TrophyImageForEveryLevel) {
  using Record = GAME::PUZZLE_PLAYER_PROFILE;
  // The default stems of "resource.xml", in the record's trophy order.
  const char* const stems[] = {"trofi_sobiratel",  "trofi_master",         "trofi_terpenie",
                               "trofi_meditaciya", "trofi_nepostoyanstvo", "trofi_mudrec"};
  static_assert(std::size(stems) == Record::LORD, "one stem per graded trophy");
  std::set<std::string> expected = {"trofi_povelitel.png"};
  for (int trophy = Record::COLLECTOR; trophy < Record::LORD; ++trophy)
    for (int level = 1; level <= Record::kTrophyMax[size_t(trophy)]; ++level)
      expected.insert(std::string(stems[trophy]) + std::to_string(level) + ".png");
  std::set<std::string> generated;
  for (const auto& [key, bytes] : datatest::Art().Files())
    if (key.first == "trofei") generated.insert(key.second);
  EXPECT_EQ(generated, expected);
  for (const std::string& name : expected) EXPECT_TRUE(Load("trofei", name).ok) << name;
  // levels look different from each other
  EXPECT_NE(*Find("trofei", "trofi_mudrec1.png"), *Find("trofei", "trofi_mudrec2.png"));
}

TEST(DataImages, NoTwoNamesInAFolderDifferOnlyInCase) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& [key, bytes] : datatest::Art().Files()) {
    std::string lower = key.second;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(seen.insert({key.first, lower}).second) << key.first << "/" << key.second;
  }
}

TEST(DataImages, EveryImageDecodes) {
  int images = 0;
  for (const auto& [key, bytes] : datatest::Art().Files()) {
    const std::string& n = key.second;
    if (n.size() < 4 || (n.compare(n.size() - 4, 4, ".png") != 0 && n.compare(n.size() - 4, 4, ".jpg") != 0)) continue;
    EXPECT_TRUE(datatest::Decode(bytes).ok) << key.first << "/" << n;
    ++images;
  }
  EXPECT_GT(images, 120);
}

// The windows drawn on the standard window image put their titles at
// heights of their own: the credits 255 pixels above the window's centre,
// the win dialog 235 above it after a trophy and 185 without one, the
// settings and the boards elsewhere again. So the image promises no place
// for a title: across the middle of its paper no row stands out from the
// one above it (no title band, no rule under one for a line to touch).
TEST(DataImages, TheStandardWindowsPaperHoldsNoTitleBandOrRule) {
  const gendata::MemSink& gui = datatest::Generated({"panels"});
  const gendata::Bytes* bytes = gui.Find("gui", "window_standart.png");
  ASSERT_NE(bytes, nullptr);
  const datatest::Decoded d = datatest::Decode(*bytes);
  ASSERT_TRUE(d.ok);
  // Each row's mean brightness over the middle half of the width.
  const auto rowLight = [&](int y) {
    double sum = 0;
    for (int x = d.w / 4; x < d.w * 3 / 4; ++x) {
      const std::uint8_t* p = d.At(x, y);
      sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
    return sum / double(d.w / 2);
  };
  double steepest = 0;
  int at = -1;
  for (int y = d.h / 10 + 1; y < d.h * 9 / 10; ++y) {
    const double step = std::fabs(rowLight(y) - rowLight(y - 1));
    if (step > steepest) steepest = step, at = y;
  }
  EXPECT_LT(steepest, 4.0) << "a band's edge or a rule at row " << at << " of " << d.h;
}

}  // namespace

// How far the light sign on a step button (the minus or plus medallion)
// differs from itself under a turn of the plane about the sign's centre:
// the sum of |ink(p) - ink(turned p)| over the sum of ink, 0 for a sign
// that the turn leaves as it is. Ink is how much of the pale sign a pixel
// of frame `frame` shows (its blue channel from 160 up to 216; the leather,
// the brass rim, the stitches and the gloss all stay below 160).
struct Turn {
  const char* name;
  double xx, xy, yx, yy;  // turned (dx, dy) = (xx dx + xy dy, yx dx + yy dy)
};
double SignAsymmetry(const datatest::Decoded& d, int frame, const Turn& t, double* inkOut) {
  const int fw = d.w / 4, fh = d.h;
  std::vector<double> ink(size_t(fw) * fh);
  double sum = 0, mx = 0, my = 0;
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) {
      const std::uint8_t* p = d.At(frame * fw + x, y);
      const double v = std::clamp((p[2] - 160.0) / 56.0, 0.0, 1.0) * p[3] / 255.0;
      ink[size_t(y) * fw + x] = v;
      sum += v;
      mx += v * (x + 0.5);
      my += v * (y + 0.5);
    }
  *inkOut = sum;
  if (sum <= 0) return 1.0;
  mx /= sum;
  my /= sum;
  // Ink at a point of the frame, between pixel centres linearly.
  auto at = [&](double px, double py) {
    const double gx = px - 0.5, gy = py - 0.5;
    const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
    const double fx = gx - x0, fy = gy - y0;
    auto pixel = [&](int x, int y) { return x < 0 || y < 0 || x >= fw || y >= fh ? 0.0 : ink[size_t(y) * fw + x]; };
    return (1 - fx) * (1 - fy) * pixel(x0, y0) + fx * (1 - fy) * pixel(x0 + 1, y0) + (1 - fx) * fy * pixel(x0, y0 + 1) +
           fx * fy * pixel(x0 + 1, y0 + 1);
  };
  double diff = 0;
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) {
      const double dx = x + 0.5 - mx, dy = y + 0.5 - my;
      diff += std::abs(ink[size_t(y) * fw + x] - at(mx + t.xx * dx + t.xy * dy, my + t.yx * dx + t.yy * dy));
    }
  return diff / sum;
}

// The sliders' step buttons serve the horizontal sliders and the vertical
// scroll bars alike, so their signs must read on either axis: the minus
// sign is the same mirrored left to right and top to bottom, the plus sign
// the same turned a quarter turn (an arrow is neither), and the minus is
// not a plus. Normal and hover frames; the sign is a real mark, not a speck.
TEST(DataImages, StepButtonSignsReadOnEitherAxis) {
  const Turn mirrorX{"mirrored left to right", -1, 0, 0, 1};
  const Turn mirrorY{"mirrored top to bottom", 1, 0, 0, -1};
  const Turn quarter{"turned a quarter turn", 0, -1, 1, 0};
  struct Case {
    const char* name;
    Turn turn;
    bool same;  // false: the turn must change the sign (the minus is no plus)
  };
  const Case cases[] = {
      {"slider_left.png", mirrorX, true},
      {"slider_left.png", mirrorY, true},
      {"slider_left.png", quarter, false},
      {"slider_right.png", quarter, true},
      {"slider_right.png", mirrorX, true},
  };
  const gendata::MemSink& gui = datatest::Generated({"gui_widgets"});
  for (const Case& c : cases) {
    const gendata::Bytes* bytes = gui.Find("gui", c.name);
    ASSERT_NE(bytes, nullptr) << c.name;
    const datatest::Decoded d = datatest::Decode(*bytes);
    ASSERT_TRUE(d.ok) << c.name;
    for (int frame = 0; frame <= 1; ++frame) {
      double ink = 0;
      const double asymmetry = SignAsymmetry(d, frame, c.turn, &ink);
      EXPECT_GT(ink, 30.0) << c.name << " frame " << frame << ": a sign of some 30 pixels at least";
      if (c.same)
        EXPECT_LT(asymmetry, 0.15) << c.name << " frame " << frame << ", " << c.turn.name;
      else
        EXPECT_GT(asymmetry, 0.5) << c.name << " frame " << frame << ", " << c.turn.name;
    }
  }
}
