// What every test that builds a board on the recording backend sets up
// first: the board's images read from the working folder (no packs), each
// written there at a known size and named by its global; "pic.bmp", a
// 300 x 300 picture that Min 3 cuts into 3 x 3 cells of 100; a white plate
// as the shared `whiteSplain`; and the board's sounds and the menus' music
// null, so that nothing plays unless a test makes it.
//
// Sizes: the pocket button 256 x 64 (frames of 64 x 64), its corner 40 x 40,
// its tiles 16 x 8, 8 x 16 and 16 x 16; the background 64 x 32, the score
// panel 300 x 60, the bonus icon 40 x 40, the snow 16 x 16, the ice 12 x 12.
//
// Call SetUpBoardAssets from a fixture's SetUp after the dialog
// environment's, and TearDownBoardAssets from its TearDown; a test of the
// pocket alone takes SetUpPocketImages.
#pragma once

#include "GAME/config/globals.h"
#include "GAME/ui/shared_assets.h"
#include "ST/sound.h"
#include "ST/sprite.h"
#include "tests/support/dialog_env.h"

namespace boardtest {

// The sounds of play: the joins, the win, and a piece taken, put and turned.
inline ZOV::ST_A** const kPlaySounds[] = {&eConHi,   &eConMi, &eConLo,      &eLevelWin,
                                          &eElPickUp, &eElPut, &eElRotation, &eElRotationWrong};

// The pocket's images alone, from the working folder.
inline void SetUpPocketImages() {
  C_NAME_PACK_POCKET = nullptr;
  dialogtest::NameImage(&chBTNPOCKET, "pocket_button.bmp", 256, 64);
  dialogtest::NameImage(&chPOCKETFIX, "pocket_corner.bmp", 40, 40);
  dialogtest::NameImage(&chPOCKETTILEW, "pocket_bottom.bmp", 16, 8);
  dialogtest::NameImage(&chPOCKETTILEH, "pocket_right.bmp", 8, 16);
  dialogtest::NameImage(&chPOCKETTILEWH, "pocket_fill.bmp", 16, 16);
}

inline void SetUpBoardAssets() {
  C_NAME_PACK_GUI = C_NAME_PACK_LEVEL = C_NAME_PACK_EFFECTS = nullptr;
  SetUpPocketImages();
  dialogtest::NameImage(&chFrontColor, "front.bmp", 64, 32);
  dialogtest::NameImage(&chUP_SCORE_PANEL, "panel.bmp", 300, 60);
  dialogtest::NameImage(&chBONUS, "bonus.bmp", 40, 40);
  dialogtest::NameImage(&chPARTIC_SNOW_CURSOR, "snow.bmp", 16, 16);
  dialogtest::NameImage(&chPARTIC_ICE_PIECE, "ice.bmp", 12, 12);
  drawtest::WriteImage("pic.bmp", 300, 300, 0xFF336699u);
  drawtest::WriteImage("white.bmp", 16, 16);
  // One plate for the whole run, as the game's loader makes one.
  static JSPRITE* const plate = new JSPRITE("white.bmp", 0);
  whiteSplain = plate;
  eBack1 = eBack2 = eToolOn = eToolOff = nullptr;
  for (ZOV::ST_A** s : kPlaySounds) *s = nullptr;
}

inline void TearDownBoardAssets() {
  whiteSplain = nullptr;
  for (ZOV::ST_A** s : kPlaySounds) *s = nullptr;
}

}  // namespace boardtest
