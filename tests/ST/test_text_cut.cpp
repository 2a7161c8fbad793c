// Texts cut to fit: the UTF-8 cut, the log quote of a file's text, the
// folder names made from configured texts, and texts cut to a drawn width.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ST/text_cut.h"

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct CutCase {
  const char* name;
  std::string text;
  std::size_t maxBytes;
  std::size_t expected;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class Utf8Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Utf8Cut, NeverEndsInsideACharacter) {
  EXPECT_EQ(ZOV::Utf8CutLength(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

// "Ж" is 2 bytes (D0 96), "€" 3 (E2 82 AC), "😀" 4 (F0 9F 98 80).
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Cut,
    ::testing::Values(CutCase{"ShortTextWhole", "abc", 5, 3}, CutCase{"ExactFitWhole", "abc", 3, 3},
                      CutCase{"AsciiAtTheLimit", "abcdef", 4, 4},
                      CutCase{"CutBetweenCharacters", "ЖЖЖ", 4, 4},
                      CutCase{"CutInsideTwoBytes", "ЖЖЖ", 3, 2},
                      CutCase{"CutAfterLeadOfThree", "a€b", 2, 1},
                      CutCase{"CutInsideThree", "a€b", 3, 1},
                      CutCase{"CutAfterThree", "a€b", 4, 4},
                      CutCase{"CutInsideFour", "ab😀", 5, 2},
                      CutCase{"CutAfterFour", "ab😀c", 6, 6},
                      CutCase{"FirstCharacterTooLong", "😀", 3, 0},
                      // Not UTF-8: continuation bytes no lead byte begins.
                      CutCase{"StrayContinuationBytes", std::string("a\x80\x80\x80\x80\x80", 6), 3, 3},
                      CutCase{"LeadTooShortForTheRun", std::string("a\xC3\x80\x80\x80", 5), 3, 3},
                      CutCase{"TwoHundredOfThreeHundred", "L" + Repeat("Ж", 149) + "L", 200, 199}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogQuote, ShortTextIsQuotedWhole) {
  EXPECT_EQ(ZOV::LogQuote("left_corner.png"), "left_corner.png");
  EXPECT_EQ(ZOV::LogQuote("Игрок"), "Игрок");
  EXPECT_EQ(ZOV::LogQuote(static_cast<const char*>(nullptr)), "");
}

TEST(LogQuote, ControlBytesCannotBreakTheLine) {
  EXPECT_EQ(ZOV::LogQuote(std::string("a\nb\rc\td\x7F" "e\0f", 11)), "a?b?c?d?e?f");
}

TEST(LogQuote, LongTextIsCutAtACharacterAndMarked) {
  // 1 + 2 × 150 bytes: the 200-byte cut falls inside the hundredth "Ж".
  const std::string text = "x" + Repeat("Ж", 150);
  EXPECT_EQ(ZOV::LogQuote(text), "x" + Repeat("Ж", 99) + "...");
  EXPECT_EQ(ZOV::LogQuote(Repeat("a", 201)), Repeat("a", 200) + "...");
  EXPECT_EQ(ZOV::LogQuote(Repeat("a", 200)), Repeat("a", 200));
  EXPECT_EQ(ZOV::LogQuote("abcdef", 3), "abc...");
}

TEST(LogQuote, AFiftyMegabyteTextStaysShort) {
  const std::string huge(50u << 20, 'Q');
  const std::string quoted = ZOV::LogQuote(huge);
  EXPECT_EQ(quoted, Repeat("Q", 200) + "...");
}

TEST(FolderNames, UnsafeNamesFallBack) {
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "tab\there", "line\n", "del\x7F"}) {
    EXPECT_FALSE(ZOV::IsSafeFolderName(bad)) << bad;
    EXPECT_EQ(ZOV::FolderNameFrom(bad, "VURAVAZ"), "VURAVAZ") << bad;
  }
  for (const char* good : {"Jigsaw", "Мои пазлы", "a.b", "..x"}) {
    EXPECT_TRUE(ZOV::IsSafeFolderName(good)) << good;
    EXPECT_EQ(ZOV::FolderNameFrom(good, "VURAVAZ"), good);
  }
}

TEST(FolderNames, LongNamesAreCutToTwoHundredBytesAtACharacter) {
  EXPECT_EQ(ZOV::FolderNameFrom(Repeat("L", 256), "VURAVAZ"), Repeat("L", 200));
  EXPECT_EQ(ZOV::FolderNameFrom(Repeat("L", 200), "VURAVAZ"), Repeat("L", 200));
  EXPECT_EQ(ZOV::FolderNameFrom("L" + Repeat("Ж", 149) + "L", "Jigsaw"), "L" + Repeat("Ж", 99));
  EXPECT_EQ(ZOV::FolderNameFrom(Repeat("€", 100), "Jigsaw"), Repeat("€", 66));
  // A separator past the cut still makes the configured text unusable.
  EXPECT_EQ(ZOV::FolderNameFrom(Repeat("L", 250) + "/x", "VURAVAZ"), "VURAVAZ");
}

// --- Cut to a drawn width ----------------------------------------------------

// A width that counts characters (UTF-8 lead bytes), 10 pixels each: "Ж"
// and "…" are one character, so the cases read as character counts.
int TenPerCharacter(std::string_view t) {
  int n = 0;
  for (char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n * 10;
}

struct WidthCase {
  const char* name;
  std::string text;
  int maxWidth;
  std::string expected;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class CutToWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CutToWidth, FitsWithTheMarkOrKeepsTheTextWhole) {
  const std::string got = ZOV::CutToWidth(GetParam().text, GetParam().maxWidth, &TenPerCharacter);
  EXPECT_EQ(got, GetParam().expected);
  EXPECT_LE(TenPerCharacter(got), std::max(GetParam().maxWidth, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutToWidth,
    ::testing::Values(WidthCase{"FitsWhole", "ЖЖЖ", 30, "ЖЖЖ"}, WidthCase{"EmptyFits", "", 0, ""},
                      WidthCase{"OneTooMany", "ЖЖЖЖ", 30, "ЖЖ…"},
                      WidthCase{"FifteenWideLetters", Repeat("Щ", 15), 100, Repeat("Щ", 9) + "…"},
                      WidthCase{"MixedBytes", "a€Жb😀c", 50, "a€Жb…"},
                      WidthCase{"OnlyTheMarkFits", "ЖЖЖ", 10, "…"},
                      WidthCase{"NothingFits", "ЖЖЖ", 0, "…"}),
    [](const auto& info) { return std::string(info.param.name); });

// The width measures the whole candidate, so a name inside a line is cut
// for the line's room: "Hello, " + name + "!" within 120 pixels.
TEST(CutToWidthOf, ANameInsideALineIsCutForTheWholeLine) {
  const auto line = [](std::string_view name) { return TenPerCharacter("Hello, " + std::string(name) + "!"); };
  const std::string name = ZOV::CutToWidth(Repeat("W", 15), 120, line);
  EXPECT_EQ(name, "WWW…");
  EXPECT_LE(line(name), 120);
}

// Every cut of a random mix of one- to four-byte characters is a start of
// the text on a character boundary followed by the mark, and the longest
// that fits.
TEST(CutToWidthOf, RandomTextsAreCutAtTheLongestFittingCharacterBoundary) {
  const std::string pieces[] = {"a", "Ж", "€", "😀", "W", "…"};
  std::mt19937 rng(36);
  for (int round = 0; round < 500; ++round) {
    std::string text;
    const int n = int(rng() % 20);
    for (int i = 0; i < n; ++i) text += pieces[rng() % 6];
    const int room = int(rng() % 220);
    const std::string got = ZOV::CutToWidth(text, room, &TenPerCharacter);
    if (TenPerCharacter(text) <= room) {
      EXPECT_EQ(got, text);
      continue;
    }
    const std::string mark = ZOV::kCutMark;
    ASSERT_GE(got.size(), mark.size());
    ASSERT_EQ(got.substr(got.size() - mark.size()), mark) << text;
    const std::string start = got.substr(0, got.size() - mark.size());
    ASSERT_EQ(text.compare(0, start.size(), start), 0) << text;
    EXPECT_EQ(ZOV::Utf8CutLength(text, start.size()), start.size()) << "cut inside a character: " << text;
    if (room >= 10) {
      EXPECT_LE(TenPerCharacter(got), room) << text;
      // One more character would not fit.
      EXPECT_GT(TenPerCharacter(got) + 10, room) << text;
    }
  }
}

// --- Cuts at every byte, and bytes that are not UTF-8 -----------------------

// Whether `t` is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF, no character cut short).
bool IsUtf8(std::string_view t) {
  for (std::size_t i = 0; i < t.size();) {
    const unsigned char b = static_cast<unsigned char>(t[i]);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (b < 0x80) n = 1;
    else if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
    else return false;
    if (i + n > t.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(t[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    i += n;
  }
  return true;
}

// The byte length of the character the game's fonts read at t[i]: a lead
// byte and as many continuation bytes as it announces; 0 for a byte they
// skip (a continuation byte no lead byte begins, a lead byte cut short, a
// byte that leads nothing).
std::size_t GlyphLength(std::string_view t, std::size_t i) {
  const unsigned char b = static_cast<unsigned char>(t[i]);
  std::size_t n = 0;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) n = 2;
  else if ((b & 0xF0) == 0xE0) n = 3;
  else if ((b & 0xF8) == 0xF0) n = 4;
  else return 0;
  if (i + n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Whether a cut after `n` bytes of `text` falls between the characters the
// fonts read, never inside one.
bool IsCharacterBoundary(std::string_view text, std::size_t n) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = std::max<std::size_t>(GlyphLength(text, i), 1);
    if (n > i && n < i + len) return false;
    i += len;
  }
  return true;
}

// A width of one pixel a byte: each length of a candidate measures
// differently, so over all widths the cut is asked for after every byte.
int PixelPerByte(std::string_view t) { return int(t.size()); }

// A width the way the game's fonts measure: each character read one glyph,
// of a width of its own (3 to 13 pixels by its bytes; the mark, 4, narrower
// than most), and every byte they skip nothing at all.
int FontLikeWidth(std::string_view t) {
  int w = 0;
  for (std::size_t i = 0; i < t.size();) {
    const std::size_t n = GlyphLength(t, i);
    if (n == 0) {
      ++i;
      continue;
    }
    w += 3 + int(static_cast<unsigned char>(t[i + n - 1]) % 11);
    i += n;
  }
  return w;
}

struct Measure {
  const char* name;
  int (*width)(std::string_view);
};
const Measure kMeasures[] = {{"a pixel a byte", &PixelPerByte}, {"font-like glyphs", &FontLikeWidth}};

// What CutToWidth must give for any text, valid or not: the text itself when
// it fits; else the text's start, ended between two characters, followed by
// the mark, a start that fits (for a UTF-8 text, `longest`, the longest that
// does); else the mark alone.
::testing::AssertionResult IsTheCut(std::string_view text, int room, const Measure& m, const std::string& got,
                                    bool longest) {
  const std::string mark = ZOV::kCutMark;
  auto fail = [&] {
    return ::testing::AssertionFailure() << "\"" << ZOV::LogQuote(text) << "\" in " << room << " (" << m.name
                                         << ") gave \"" << ZOV::LogQuote(got) << "\": ";
  };
  if (m.width(text) <= room) {
    if (got != text) return fail() << "the text fits whole";
    return ::testing::AssertionSuccess();
  }
  if (got.size() < mark.size() || got.compare(got.size() - mark.size(), mark.size(), mark) != 0)
    return fail() << "no mark at the end";
  const std::size_t kept = got.size() - mark.size();
  if (kept > text.size() || text.compare(0, kept, got, 0, kept) != 0) return fail() << "not a start of the text";
  if (!IsCharacterBoundary(text, kept)) return fail() << "cut inside a character after " << kept << " bytes";
  if (kept > 0 && m.width(got) > room) return fail() << "too wide";
  if (!longest) return ::testing::AssertionSuccess();
  // No longer start, ended between characters, fits.
  for (std::size_t n = kept + 1; n < text.size(); ++n)
    if (IsCharacterBoundary(text, n) && m.width(std::string(text.substr(0, n)) + mark) <= room)
      return fail() << "the start of " << n << " bytes fits too";
  return ::testing::AssertionSuccess();
}

struct EveryByteCase {
  const char* name;
  std::string character;
};

void PrintTo(const EveryByteCase& c, std::ostream* os) { *os << c.name; }

class CutAfterEveryByte : public ::testing::TestWithParam<EveryByteCase> {};

// Five of one character, asked to fit every width from nothing to the whole
// text at a pixel a byte: the cut keeps the whole characters that leave room
// for the mark, and the result is UTF-8 ending on a whole character.
TEST_P(CutAfterEveryByte, KeepsWholeCharactersAndTheMark) {
  const std::string& ch = GetParam().character;
  const std::string text = Repeat(ch, 5);
  const int mark = int(std::strlen(ZOV::kCutMark));
  for (int room = 0; room <= int(text.size()); ++room) {
    const std::string got = ZOV::CutToWidth(text, room, &PixelPerByte);
    const int whole = room < mark ? 0 : (room - mark) / int(ch.size());
    const std::string expected = room >= int(text.size()) ? text : Repeat(ch, whole) + ZOV::kCutMark;
    EXPECT_EQ(got, expected) << "in " << room;
    EXPECT_TRUE(IsUtf8(got)) << "in " << room;
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, CutAfterEveryByte,
                         ::testing::Values(EveryByteCase{"OneByte", "W"}, EveryByteCase{"TwoBytes", "Ж"},
                                           EveryByteCase{"ThreeBytes", "€"}, EveryByteCase{"FourBytes", "😀"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random texts mixing one- to four-byte characters, each asked to fit every
// width up to its own, measured a pixel a byte (the cut then falls after
// every byte in turn) and as a font measures: every result is UTF-8, the
// longest start ended between characters that fits, and the mark.
TEST(CutToWidthOf, EveryCutOfARandomTextIsUtf8EndingOnAWholeCharacter) {
  const std::string pieces[] = {"a", "W", " ", "é", "Ж", "€", "…", "한", "😀", "𝄞"};
  std::mt19937 rng(2026);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int n = int(rng() % 14);
    for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
    for (const Measure& m : kMeasures)
      for (int room = 0; room <= m.width(text) + 1; ++room) {
        const std::string got = ZOV::CutToWidth(text, room, m.width);
        ASSERT_TRUE(IsUtf8(got)) << "\"" << text << "\" in " << room << " (" << m.name << ")";
        ASSERT_TRUE(IsTheCut(text, room, m, got, true));
      }
  }
}

// A text placed against memory that cannot be read: its last byte just
// before such a page and, in a second copy, its first byte just after one,
// so that a read past either end stops the program.
class GuardedText {
 public:
  explicit GuardedText(std::string_view text) {
    page_ = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t body = (text.size() / page_ + 1) * page_;
    size_ = body + 2 * page_;
    void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    base_ = static_cast<char*>(p);
    guarded_ = mprotect(base_, page_, PROT_NONE) == 0 && mprotect(base_ + page_ + body, page_, PROT_NONE) == 0;
    char* const first = base_ + page_;
    char* const last = base_ + page_ + body - text.size();
    if (!text.empty()) {
      std::memcpy(first, text.data(), text.size());
      std::memcpy(last, text.data(), text.size());
    }
    afterGuard_ = {first, text.size()};
    beforeGuard_ = {last, text.size()};
  }
  ~GuardedText() {
    if (base_) munmap(base_, size_);
  }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  // Whether the copies lie against unreadable memory.
  bool Placed() const { return base_ != nullptr && guarded_; }
  // The copy that starts just after unreadable memory, and the copy that ends
  // just before it.
  std::string_view AfterGuard() const { return afterGuard_; }
  std::string_view BeforeGuard() const { return beforeGuard_; }

 private:
  std::size_t page_ = 0, size_ = 0;
  char* base_ = nullptr;
  bool guarded_ = false;
  std::string_view afterGuard_, beforeGuard_;
};

// A hand-edited name that is not UTF-8 (a Latin-1 letter, bytes that
// continue nothing, a character cut short at the end, overlong forms,
// surrogates, bytes no UTF-8 holds) is cut without reading a byte outside
// it, and the result is as clear as for any text: its start, never ended
// inside one of the characters the fonts read, then the mark.
TEST(CutToWidthOf, ATextThatIsNotUtf8IsCutWithinItsBytes) {
  const std::string named[] = {
      "Ren\xE9" "e Жукова",                        // Latin-1 é: a lead byte with no continuation
      "ab\x80\x80\x80\x80" "Жcd",                  // continuation bytes no lead byte begins
      "Жук\xF0\x9F\x98",                           // a four-byte character cut short at the end
      "\xE2\x82" "€\xE2\x82",                      // three-byte characters cut short, around a whole one
      "\xC0\xAF\xE0\x80\xAF" "Ж\xC1\xBF",         // overlong forms
      "\xED\xA0\x80\xED\xBF\xBF" "😀",             // surrogates
      "\xFF\xFE\xF8\x88\x80\x80\x80\x80" "aЖ",     // bytes that lead nothing
      std::string("Ж\0Ж\0", 6),                    // zero bytes inside
      "\xC3\xC3\xC3\xC3\xC3\xC3\xC3\xC3\xC3\xC3",  // lead bytes only
      "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80",  // continuation bytes only
  };
  std::vector<std::string> texts(std::begin(named), std::end(named));
  // And random mixes of whole characters with single bytes of every value.
  const std::string pieces[] = {"a", "Ж", "€", "😀", "…"};
  std::mt19937 rng(404);
  for (int i = 0; i < 300; ++i) {
    std::string t;
    const int n = int(rng() % 12);
    for (int k = 0; k < n; ++k) t += rng() % 3 ? pieces[rng() % std::size(pieces)] : std::string(1, char(rng() % 256));
    texts.push_back(t);
  }
  for (const std::string& text : texts) {
    const GuardedText guarded(text);
    ASSERT_TRUE(guarded.Placed());
    for (const std::string_view view : {guarded.AfterGuard(), guarded.BeforeGuard()}) {
      for (std::size_t max = 0; max <= view.size(); ++max) {
        const std::size_t cut = ZOV::Utf8CutLength(view, max);
        EXPECT_LE(cut, max);
        EXPECT_TRUE(IsCharacterBoundary(text, cut)) << ZOV::LogQuote(text) << " at " << max;
      }
      for (const Measure& m : kMeasures)
        for (int room = 0; room <= m.width(text) + 1; ++room)
          ASSERT_TRUE(IsTheCut(text, room, m, ZOV::CutToWidth(view, room, m.width), IsUtf8(text)));
    }
  }
}

}  // namespace
