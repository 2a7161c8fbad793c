// The names of the files the game writes in the per-user game folder and in
// each player's folder. Every writer of those files takes its file's name
// from here, and so does the start-up sweep of the two kinds of folder,
// which removes the temporary files that a game killed while writing left
// (ZOV::iFile::RemoveStaleTempFiles) of these files only: a name the game
// does not write there is never its own, whatever its shape.
//
//   <game folder>/game.xml          the video set-up (the engine's, ST/game.h)
//   <game folder>/LC.pzl            the last player's name (GAME::PROFILE)
//   <player folder>/set.bin         the player's record (GAME::PROFILE)
//   <player folder>/*.pzl           a saved game: any name ending in ".pzl",
//                                   in any case (IsSaveFileName). A new save
//                                   is "<n>.pzl" (board_save.h), but the
//                                   saves list shows every such name and a
//                                   resumed save is written back under its
//                                   own, so the sweep takes them all.
//   <player folder>/Progress.xml    the progress file, or the name
//                                   C_NAME_PROGRESS_FILE gives (progress_file.h)
//
// Plain functions; the progress file's name reads the configuration global
// C_NAME_PROGRESS_FILE, so the player folder's list is taken after
// LoadConfig. Main thread, or the loader thread before the menus exist.
#pragma once

#include <string>

#include "ST/file.h"

namespace GAME {

// The last player's file in the game folder.
inline constexpr char kLastCharacterFile[] = "LC.pzl";
// The player's record in the player's folder.
inline constexpr char kSettingsFile[] = "set.bin";
// A saved game's name ends in this.
inline constexpr char kSaveExtension[] = ".pzl";
// The progress file's name when the configuration gives none.
inline constexpr char kDefaultProgressFile[] = "Progress.xml";

// The name of saved game number `n` (1 and up): "<n>.pzl".
std::string SaveFileName(int n);
// Whether `name` is a saved game's: it ends in kSaveExtension, compared
// without regard to ASCII case ("1.pzl", "007.pzl", "1.PZL", "a.Pzl" and
// ".pzl" are; "1.pzl.bak" and "1.pz" are not). The one rule for both the
// saves list (GAME/shell/save_list.h) and the player folder's sweep.
bool IsSaveFileName(const std::string& name);
// The progress file's name: `configured` when it is set and not empty,
// else kDefaultProgressFile.
std::string ProgressFileName(const char* configured);

// The files the game writes in the game folder.
ZOV::iFile::OwnFiles GameFolderFiles();
// The files the game writes in a player's folder (the progress file under
// its configured name).
ZOV::iFile::OwnFiles PlayerFolderFiles();

}  // namespace GAME
