#include "GAME/config/player_files.h"

#include "GAME/config/globals.h"
#include "ST/game.h"

namespace GAME {

std::string SaveFileName(int n) { return std::to_string(n) + kSaveExtension; }

bool IsSaveFileName(const std::string& name) {
  const size_t ext = sizeof kSaveExtension - 1;
  if (name.size() < ext) return false;
  for (size_t i = 0; i < ext; ++i) {
    const char c = name[name.size() - ext + i];
    const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (lower != kSaveExtension[i]) return false;
  }
  return true;
}

std::string ProgressFileName(const char* configured) {
  return configured != nullptr && *configured != '\0' ? std::string(configured) : std::string(kDefaultProgressFile);
}

ZOV::iFile::OwnFiles GameFolderFiles() { return {{ZOV::kGameConfigFile, kLastCharacterFile}, nullptr}; }

ZOV::iFile::OwnFiles PlayerFolderFiles() {
  return {{kSettingsFile, ProgressFileName(C_NAME_PROGRESS_FILE)}, &IsSaveFileName};
}

}  // namespace GAME
