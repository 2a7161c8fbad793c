// Every #include of the game's code points down the layers (docs/
// architecture.md): GAME/shell, GAME/board, GAME/config, GAME/ui, ST,
// platform, each file including its own layer's headers and those below,
// and the build-time tools above them all. Three links run upward on
// purpose; the table below names each by the files it joins, and any other
// include that points up (or into tests/) fails, naming its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

// The layers, lowest first. tests/ is no layer of the game: nothing in it
// may be included from the game's code.
const std::vector<std::string> kLayers = {"platform",   "ST",         "GAME/ui", "GAME/config",
                                          "GAME/board", "GAME/shell", "tools"};
const std::string kTests = "tests";
// The folders whose files are checked.
const char* const kChecked[] = {"platform", "ST", "GAME", "tools"};

// The includes that point up on purpose. `from` is a folder (ending in
// "/"), whose every file may use the link, or a file's path without its
// extension, whose header and source may.
struct Link {
  const char* from;
  const char* to;
};
const Link kLinks[] = {
    // The engine reads game globals directly: the list box and the name
    // dialog take their images, texts, colour, fonts and click sound from
    // the configuration globals and the shared assets...
    {"ST/listbox", "GAME/config/globals.h"},
    {"ST/dialog_edit", "GAME/config/globals.h"},
    {"ST/dialog_edit", "GAME/ui/engine_globals.h"},
    {"ST/dialog_edit", "GAME/ui/shared_assets.h"},
    // ...and the game object reads the edition record and the "play.url"
    // error text.
    {"ST/game", "GAME/config/edition.h"},
    {"ST/game", "GAME/config/globals.h"},
    // The board releases the play panel's edges tool when it switches the
    // edges off.
    {"GAME/board/", "GAME/shell/menu_actions.h"},
    // The third link, the engine's render step calling the game's
    // PuzzleReset after a device reset, needs no include: the engine
    // declares the function itself (ST/game.h).
};

// The layer a path (relative to the tree's root, with "/") lies in: the
// longest layer folder it starts with, "tests", or "" for none.
std::string LayerOf(const std::string& path) {
  std::string found;
  for (const std::string& layer : kLayers)
    if (path.compare(0, layer.size() + 1, layer + "/") == 0 && layer.size() > found.size()) found = layer;
  if (found.empty() && path.compare(0, kTests.size() + 1, kTests + "/") == 0) found = kTests;
  return found;
}

int Rank(const std::string& layer) {
  const auto at = std::find(kLayers.begin(), kLayers.end(), layer);
  return at == kLayers.end() ? -1 : int(at - kLayers.begin());
}

bool LinkFrom(const Link& link, const std::string& file) {
  const std::string from = link.from;
  if (from.back() == '/') return file.compare(0, from.size(), from) == 0;
  return fs::path(file).replace_extension().generic_string() == from;
}

struct Report {
  std::vector<std::string> wrong;  // "file:line: <include> points from <layer> to <layer>"
  std::set<size_t> linksUsed;      // indices into kLinks
  int includes = 0;                // the includes of the tree's own files checked
};

// What a line `#include` names, as the file's layer sees it: a path from
// the root ("ST/game.h"), or "" for a header from outside the tree (a
// system or library header, whichever form it is written in).
std::string Target(const fs::path& root, const std::string& file, char open, const std::string& name) {
  if (!LayerOf(name).empty()) return name;
  if (open != '"') return "";
  // A path relative to the including file's folder.
  const fs::path beside = (fs::path(file).parent_path() / name).lexically_normal();
  const std::string path = beside.generic_string();
  if (path.compare(0, 3, "../") == 0 || !fs::is_regular_file(root / beside)) return "";
  return path;
}

void CheckFile(const fs::path& root, const std::string& file, Report& report) {
  const std::string from = LayerOf(file);
  if (Rank(from) < 0) {
    report.wrong.push_back(file + ": lies in no layer");
    return;
  }
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(root / file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, kInclude)) continue;
    const char open = m[1].str()[0];
    const std::string name = m[2].str();
    const std::string target = Target(root, file, open, name);
    if (target.empty()) continue;
    ++report.includes;
    const std::string to = LayerOf(target);
    const int rank = Rank(to);
    if (rank >= 0 && rank <= Rank(from)) continue;
    bool linked = false;
    for (size_t i = 0; i < std::size(kLinks); ++i) {
      if (target == kLinks[i].to && LinkFrom(kLinks[i], file)) {
        report.linksUsed.insert(i);
        linked = true;
      }
    }
    if (linked) continue;
    const std::string written = open == '"' ? "\"" + name + "\"" : "<" + name + ">";
    report.wrong.push_back(file + ":" + std::to_string(number) + ": " + written + " points from " + from + " to " +
                           (to.empty() ? fs::path(target).parent_path().generic_string() : to));
  }
}

// Checks every source file and header under the checked folders of the
// tree at `root`, in the order of their paths.
Report CheckTree(const fs::path& root) {
  std::vector<std::string> files;
  for (const char* top : kChecked) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      static const std::set<std::string> kSources = {".h", ".hpp", ".c", ".cc", ".cpp", ".inc"};
      if (entry.is_regular_file() && kSources.count(entry.path().extension().string()))
        files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  Report report;
  for (const std::string& file : files) CheckFile(root, file, report);
  return report;
}

TEST(IncludeLayers, EveryIncludeOfTheGamesCodePointsDownOrAlongANamedLink) {
  const Report report = CheckTree(JIGSAW_SOURCE_DIR);
  EXPECT_GT(report.includes, 0) << "no include found under " << JIGSAW_SOURCE_DIR;
  for (const std::string& wrong : report.wrong) ADD_FAILURE() << wrong;
  // A link no file uses any more is an opening for the next wrong include.
  for (size_t i = 0; i < std::size(kLinks); ++i)
    EXPECT_TRUE(report.linksUsed.count(i)) << "no file includes " << kLinks[i].to << " from " << kLinks[i].from
                                           << ": the link is gone, take it out of the table";
}

// Small trees of one file each, planted with includes that point every
// way: those up or into tests/ are caught with their file, line and
// layers, those down, along a layer or along a named link are not.
TEST(IncludeLayers, APlantedIncludeIsCaughtWithItsFileAndLine) {
  const struct {
    const char* file;
    const char* text;
    std::vector<std::string> wrong;
  } cases[] = {
      {"ST/sprite.cpp", "#include \"ST/sprite.h\"\n\n#include \"GAME/board/board.h\"\n",
       {"ST/sprite.cpp:3: \"GAME/board/board.h\" points from ST to GAME/board"}},
      {"platform/window.cpp", "#include <SDL.h>\n#include \"ST/game.h\"\n",
       {"platform/window.cpp:2: \"ST/game.h\" points from platform to ST"}},
      {"platform/window.cpp", "  #  include <ST/input.h>\n",
       {"platform/window.cpp:1: <ST/input.h> points from platform to ST"}},
      {"platform/gfx/device.cpp", "#include \"../../ST/font.h\"\n#include \"../sys.h\"\n",
       {"platform/gfx/device.cpp:1: \"../../ST/font.h\" points from platform to ST"}},
      {"GAME/ui/window_layout.h", "#include \"ST/button.h\"\n#include \"GAME/config/globals.h\"\n",
       {"GAME/ui/window_layout.h:2: \"GAME/config/globals.h\" points from GAME/ui to GAME/config"}},
      {"GAME/config/profile.cpp", "#include \"GAME/ui/shared_assets.h\"\n#include \"GAME/board/reg.h\"\n",
       {"GAME/config/profile.cpp:2: \"GAME/board/reg.h\" points from GAME/config to GAME/board"}},
      {"GAME/board/board.cpp", "#include \"GAME/shell/puzzle.h\"\n#include \"GAME/shell/menu_actions.h\"\n",
       {"GAME/board/board.cpp:1: \"GAME/shell/puzzle.h\" points from GAME/board to GAME/shell"}},
      {"ST/renderer.cpp", "#include \"GAME/config/globals.h\"\n",
       {"ST/renderer.cpp:1: \"GAME/config/globals.h\" points from ST to GAME/config"}},
      {"ST/listbox.cpp", "#include \"GAME/config/globals.h\"\n#include \"GAME/config/edition.h\"\n",
       {"ST/listbox.cpp:2: \"GAME/config/edition.h\" points from ST to GAME/config"}},
      {"ST/game.h", "#include \"GAME/config/edition.h\"\n#include \"GAME/shell/entry.h\"\n",
       {"ST/game.h:2: \"GAME/shell/entry.h\" points from ST to GAME/shell"}},
      {"ST/file.cpp", "#include \"tests/support/test_env.h\"\n",
       {"ST/file.cpp:1: \"tests/support/test_env.h\" points from ST to tests"}},
      {"GAME/config/pack_table.h", "#include \"tools/pack/pack_writer.h\"\n",
       {"GAME/config/pack_table.h:1: \"tools/pack/pack_writer.h\" points from GAME/config to tools"}},
      {"GAME/puzzle.cpp", "#include \"ST/game.h\"\n", {"GAME/puzzle.cpp: lies in no layer"}},
      {"GAME/shell/puzzle.cpp",
       "#include \"GAME/shell/puzzle.h\"\n#include \"GAME/board/board.h\"\n#include \"GAME/config/globals.h\"\n"
       "#include \"GAME/ui/window_layout.h\"\n#include \"ST/game.h\"\n#include \"platform/sys.h\"\n#include <vector>\n",
       {}},
      {"tools/data/catalogue.cpp", "#include \"GAME/board/cut_geometry.h\"\n#include \"tools/data/sink.h\"\n", {}},
      {"ST/dialog_edit.cpp", "// #include \"GAME/board/board.h\"\n#include \"pugixml.hpp\"\n#include <GL/gl.h>\n", {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path root = testenv::FreshDir("layers" + std::to_string(n++));
    testenv::WriteFile((root / c.file).string(), c.text);
    // The header a relative include names, where it lies beside the file.
    testenv::WriteFile((root / "platform/sys.h").string(), "");
    testenv::WriteFile((root / "ST/font.h").string(), "");
    EXPECT_EQ(CheckTree(root).wrong, c.wrong) << c.file << ":\n" << c.text;
  }
}

}  // namespace
