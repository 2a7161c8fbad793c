// Loads a library with thread-local memory, starts threads that reach it and
// then wait for ever, and ends with those threads still running: what the
// game does when it quits while Mesa's worker threads wait for work. With
// "leak" as its third argument it also drops a block, so that a leak check
// that runs must report it.
//
//   exit_with_threads LIBRARY THREADS [leak]
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

char* volatile dropped = nullptr;

// Out of line, so that no copy of the pointer is left in main's registers.
__attribute__((noinline)) void DropABlock() {
  dropped = static_cast<char*>(std::malloc(64));
  dropped = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIBRARY THREADS [leak]\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  using Touch = char* (*)();
  const auto touch = reinterpret_cast<Touch>(dlsym(library, "TouchThreadLocalBlock"));
  if (touch == nullptr) {
    std::fprintf(stderr, "%s has no TouchThreadLocalBlock\n", argv[1]);
    return 2;
  }
  const int threads = std::atoi(argv[2]);
  std::atomic<int> touched{0};
  for (int i = 0; i < threads; ++i) {
    std::thread([&touched, touch] {
      touch();
      ++touched;
      for (;;) pause();
    }).detach();
  }
  while (touched.load() < threads) usleep(1000);
  if (argc > 3 && std::strcmp(argv[3], "leak") == 0) DropABlock();
  return 0;
}
