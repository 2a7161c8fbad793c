// A library with thread-local memory of its own, loaded at run time: the way
// Mesa's driver is loaded into the game. Each thread that calls
// TouchThreadLocalBlock gets its own block, which the C library allocates
// the first time that thread reaches it.
thread_local char block[40];

extern "C" char* TouchThreadLocalBlock() {
  block[0] = 1;
  return block;
}
