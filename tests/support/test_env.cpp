#include "tests/support/test_env.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace testenv {
namespace {
std::string gRoot;
std::atomic<int> gCounter{0};
std::vector<std::function<void()>> gAtEnd;
}  // namespace

std::string Isolate() {
  if (!gRoot.empty()) return gRoot;
  std::string tmpl = (fs::temp_directory_path() / "jigsaw-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  gRoot = tmpl;
  const fs::path root(gRoot);
  for (const char* d : {"home", "home/Documents", "home/.config", "home/.local/share", "home/.cache", "work", "run"})
    fs::create_directories(root / d);
  fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "home/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "home/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root / "home/.cache").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (root / "home/Documents").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  fs::current_path(root / "work");
  return gRoot;
}

const std::string& Root() { return gRoot; }

std::string FreshDir(const std::string& tag) {
  fs::path p = fs::path(Isolate()) / "dirs" / (tag + "-" + std::to_string(++gCounter));
  fs::create_directories(p);
  return p.string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const std::string& text, const std::string& what) {
  if (what.empty()) return 0;
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string Shell(const std::string& cmd, int* exitCode) {
  std::string out;
  int code = -1;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    if (status != -1 && WIFEXITED(status)) code = WEXITSTATUS(status);
  }
  if (exitCode != nullptr) *exitCode = code;
  return out;
}

pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

LivingChild::LivingChild() {
  pid_ = fork();
  if (pid_ == 0) {
    for (;;) pause();
  }
}

LivingChild::~LivingChild() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void WriteFile(const std::string& path, const std::string& data) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), std::streamsize(data.size()));
}

void AtEnd(std::function<void()> end) { gAtEnd.push_back(std::move(end)); }

void RunAtEnd() {
  while (!gAtEnd.empty()) {
    const std::function<void()> end = std::move(gAtEnd.back());
    gAtEnd.pop_back();
    end();
  }
}

void Cleanup() {
  if (gRoot.empty()) return;
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(), ec);
  // Tests may leave read-only folders behind; make them writable first.
  for (auto it = fs::recursive_directory_iterator(gRoot, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(gRoot, ec);
  gRoot.clear();
}

}  // namespace testenv
