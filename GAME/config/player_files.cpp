#include "GAME/config/player_files.h"

#include <climits>

#include "GAME/config/globals.h"
#include "ST/game.h"

namespace GAME {

std::string SaveFileName(int n) { return std::to_string(n) + kSaveExtension; }

bool IsSaveFileName(const std::string& name) {
  const size_t ext = sizeof kSaveExtension - 1;
  if (name.size() <= ext || name.compare(name.size() - ext, ext, kSaveExtension) != 0) return false;
  const size_t digits = name.size() - ext;
  if (digits > 10 || name[0] == '0') return false;
  long long n = 0;
  for (size_t i = 0; i < digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= INT_MAX;
}

std::string ProgressFileName(const char* configured) {
  return configured != nullptr && *configured != '\0' ? std::string(configured) : std::string(kDefaultProgressFile);
}

ZOV::iFile::OwnFiles GameFolderFiles() { return {{ZOV::kGameConfigFile, kLastCharacterFile}, nullptr}; }

ZOV::iFile::OwnFiles PlayerFolderFiles() {
  return {{kSettingsFile, ProgressFileName(C_NAME_PROGRESS_FILE)}, &IsSaveFileName};
}

}  // namespace GAME
