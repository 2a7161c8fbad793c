// WritePack: a password-protected zip pack of test pictures, as the game's
// own packs are made (traditional PKWARE encryption, every entry under the
// same password), for tests of what is read through the file service's
// pack selection. Each entry is a picture of its own size, so a test tells
// by the size which pack (or plain file) a load read. No entry is left
// among the plain files. Fails the calling test when libzip refuses.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/draw_record.h"
#include "tests/support/test_env.h"

namespace packtest {

struct Entry {
  const char* name;
  int w, h;
};

// Writes the pack file `name` (replacing one that is there).
inline void WritePack(const char* name, const char* password, std::initializer_list<Entry> entries) {
  int error = 0;
  zip_t* za = zip_open(name, ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  std::vector<std::string> kept;  // libzip reads the buffers when the pack closes
  kept.reserve(entries.size());
  for (const Entry& e : entries) {
    drawtest::WriteImage("pack_source.bmp", e.w, e.h, 0xFF884422u);
    kept.push_back(testenv::ReadFile("pack_source.bmp"));
    std::remove("pack_source.bmp");
    zip_source_t* src = zip_source_buffer(za, kept.back().data(), kept.back().size(), 0);
    const zip_int64_t i = zip_file_add(za, e.name, src, ZIP_FL_OVERWRITE);
    ASSERT_GE(i, 0);
    ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, password), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

}  // namespace packtest
