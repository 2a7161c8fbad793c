// PLAY_PANEL: the tool bar at the foot of the screen while a puzzle is
// played. Its sprite is the panel's background; eight tool buttons sit on
// the line through its centre and behave like a dock: the button nearest the
// mouse grows and rises, and its neighbours step aside. Update reports the
// tool clicked as a code; the scene manager acts on it and shows the state
// of the toggle tools with PushButton and DropButton. The board releases the
// border tool through GAME::OffButtonRenderBorder. While the player carries
// a piece, or a window lies over the board, the scene manager keeps the
// tools at rest (SetResting): a piece carried over the shelf raises no tool
// over the pieces beneath and shows no hint beside it.
//
// Main thread only. The scene manager owns the panel (created at each start
// of play, never while the menu shows); the panel owns its buttons and
// borrows the hint font and the game's input state.
//
// Layout, with (x, y) the panel position (the scene manager's
// PUZZLE::PlacePlayPanel places it at (W / 2, LineFor(H)): trunc(0.97 H),
// raised where a tool at rest would end less than kFootGap above the
// screen's foot, lowered where the panel image's foot would stop short of
// the screen's): every button's centre is on y, its x is trunc(x + offset),
// from left to right
//   fly -340, frame -255, magnifier -170, border -85, help 0, sort +85,
//   settings +212.5, exit +306
// so at 1024 x 768, with 64-pixel tools and the 72-pixel shelf, the panel
// is at (512, 743), its top edge at 707, and the buttons at x 172, 257,
// 342, 427, 512, 597, 724, 818; at 1440 x 900 at y 873 (top 837), at
// 1920 x 1080 at y 1047 (top 1011). A button whose centre is d image heights
// from the mouse, d < 0.7, is drawn at scale 1.4 - d, trunc((0.7 - d) * 45)
// pixels higher, and pushes each neighbour it has trunc((0.7 - d) * 20)
// pixels away (see kTools in play_panel.cpp); every other button is at
// scale 0.7, the scale each has from the start. The positions are rebuilt
// from the base every frame, the scales persist.
//
// The panel image comes from the pack the caller selected; the buttons from
// the level pack (C_NAME_PACK_LEVEL). The pack selection is cleared after.
#pragma once

#include <array>
#include <memory>

#include "ST/sprite.h"

class BUTTONACT;

namespace ZOV {
class ST_INPUT;
class JFONT;
}  // namespace ZOV

class PLAY_PANEL : public JSPRITE {
 public:
  // Results of Update(): the tool clicked, or what else happened.
  static constexpr int kNothing = 0;    // also every frame while inactive
  static constexpr int kFrame = 1;      // the faded picture under the pieces
  static constexpr int kExit = 2;       // the door, or Escape: leave the puzzle
  static constexpr int kBorder = 3;     // edges only
  static constexpr int kHelp = 4;       // a hint
  static constexpr int kFly = 5;        // the small floating preview
  static constexpr int kSort = 6;       // sort the pieces
  static constexpr int kMagnifier = 7;  // the magnifier
  static constexpr int kSettings = 8;   // the in-game options
  static constexpr int kHeld = -3;      // the left button is held on a released tool: keep it from the board

  // The panel sprite from `image` (the caller selected its pack; the
  // scene manager passes chGAME_PLAY_PANEL with the level pack selected),
  // its top 5 % left out. `hintFont` (borrowed) draws the buttons' hints.
  PLAY_PANEL(const char* image, ZOV::JFONT* hintFont);
  ~PLAY_PANEL() override;
  PLAY_PANEL(const PLAY_PANEL&) = delete;
  PLAY_PANEL& operator=(const PLAY_PANEL&) = delete;

  // Once a frame; the arguments are not used. Inactive: kNothing at once,
  // the buttons left as they are. Escape gives kExit before any button is
  // looked at. Resting: kNothing, the tools left at rest. Otherwise the
  // buttons are magnified and updated in the order settings, magnifier,
  // sort, fly, help, border, exit, frame: the first that reports a click
  // gives its code (the border tool shows itself released first), the
  // first pressed in its normal look gives kHeld.
  int Update(int, float) override;
  // The panel, then the buttons with anisotropic filtering; returns 1.
  int Render(int) override;
  // The buttons' hints (each shows only while the mouse rests on the
  // button in its normal look, none while resting); returns 1.
  int PostRender();
  // Resting: the tools do not answer the mouse (the scene manager sets it
  // while a piece or a part is carried, and while a window lies over the
  // board). Every tool is at its resting scale on its base place, neither
  // hovered nor pressed, with no hint; a tool shown pushed stays pushed.
  // Update then answers only Escape, and a release over a tool clicks
  // nothing. Setting it puts the tools at rest at once, even on an inactive
  // panel; clearing it lets them answer the mouse from the next Update.
  void SetResting(bool on);
  bool IsResting() const { return resting_; }
  // The left button went down on a tool, shown pushed or not, and has not
  // left it: its release there clicks the tool. The press is the panel's
  // alone: the scene manager keeps the board's mouse play out of every such
  // frame (a pushed tool held gives kNothing, not kHeld, and still counts).
  bool ToolPressed() const;

  // Moves the panel to (x, y) and its buttons to their base places; the
  // scales are kept.
  void SetPos(int x, int y);
  // Puts every button back at its base place.
  void Repos();
  // Shows the tool of code kFrame to kMagnifier pushed (its fourth frame);
  // other codes change nothing.
  void PushButton(int code);
  // Shows the tool of code kFrame to kMagnifier released; other codes change
  // nothing.
  void DropButton(int code);
  // Releases all eight tools.
  void DropButtons();
  // The scene manager deactivates the panel when the puzzle is solved and
  // activates it for a replay. While inactive it is still drawn, frozen.
  void Activate() { active_ = true; }
  void Deactivate() { active_ = false; }
  bool IsActive() const { return active_; }
  // The panel's top edge on the screen: its position less half its image
  // height (the image is drawn whole, centred on the position).
  int TopEdge() const { return int(position.y) - (GetMyTexHeight(1) + 1) / 2; }
  // Pixels kept between the tools and the screen's foot.
  static constexpr int kFootGap = 2;
  // The panel's y on a screen `screenH` pixels high: 97 % of the height,
  // lowered where the panel image's foot would stop short of the screen's
  // foot, and raised where a tool at rest (its lowest) would end less than
  // kFootGap above it; the tools win.
  int LineFor(int screenH) const;

  // The button of tool code kFrame to kSettings (where a player clicks it),
  // null for any other code.
  const BUTTONACT* Button(int code) const;

 private:
  BUTTONACT* Tool(int code) const;
  // Every tool at rest (see SetResting).
  void RestTools();

  // Indexed by tool code (index 0 unused).
  std::array<std::unique_ptr<BUTTONACT>, 9> buttons_;
  ZOV::ST_INPUT* input_ = nullptr;
  bool active_ = true;
  bool resting_ = false;
};
