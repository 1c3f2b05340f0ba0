// Characters of UTF-8 text, under the character type the programs choose at
// start-up.
#include "text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Utf8Text : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
};

// A cut letter, a stray continuation byte, a byte no character starts with.
constexpr std::string_view cut = "\xC3";
constexpr std::string_view stray = "\xA9";
constexpr std::string_view neverValid = "\xFF";

TEST_F(Utf8Text, CharacterLengths) {
  struct {
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"", 0},           {"a", 1},        {"é!", 2},       {"€uro", 3},
      {"\xF0\x9F\x8E\xBE", 4},  // a four-byte character
      {cut, 1},          {stray, 1},      {neverValid, 1},
      {"\xC3" "a", 1},   // a letter cut short by the next one
      {std::string_view("\0a", 2), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(text::characterLength(c.text), c.length) << c.text;
}

// Measured in place, in a buffer that ends where the character does (the
// sanitizer build would see a byte read past it).
TEST_F(Utf8Text, CharacterLengthsInPlace) {
  struct {
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"a", 1}, {"é", 2}, {"€", 3}, {"\xF0\x9F\x8E\xBE", 4},
      {stray, 1}, {neverValid, 1},
      {"\xC3" "a", 1},  // stops at the byte that breaks the letter
      {std::string_view("\0", 1), 1},
  };
  for (const auto& c : cases) {
    const auto buffer = std::make_unique<char[]>(c.text.size());
    std::copy(c.text.begin(), c.text.end(), buffer.get());
    EXPECT_EQ(text::characterLengthAt(buffer.get()), c.length) << c.text;
  }
}

TEST_F(Utf8Text, CountsAndSplitsCharacters) {
  EXPECT_EQ(text::countCharacters("Noël à 5 €"), 10u);
  EXPECT_EQ(text::countCharacters(""), 0u);
  EXPECT_EQ(text::characters("aé€\xC3"),
            (std::vector<std::string_view>{"a", "é", "€", cut}));
}

TEST_F(Utf8Text, WholeCharactersWithinABound) {
  // "aé€": a at 0, é at 1-2, € at 3-5.
  const std::size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6};
  for (std::size_t bound = 0; bound < std::size(expected); ++bound)
    EXPECT_EQ(text::wholeCharactersWithin("aé€", bound), expected[bound]) << bound;
  // Broken bytes count one each, so they never hold back the cut.
  EXPECT_EQ(text::wholeCharactersWithin("ab\xC3\xC3", 3), 3u);
}

TEST_F(Utf8Text, ReversesCharactersNotBytes) {
  EXPECT_EQ(text::reversed("Noël"), "lëoN");
  EXPECT_EQ(text::reversed("€é"), "é€");
  EXPECT_EQ(text::reversed("a\xC3"), "\xC3" "a");
  EXPECT_EQ(text::reversed(""), "");
}

// What a terminal acts on instead of showing, and bytes that are no UTF-8
// text, in every spelling: each is refused by showsAsItIs and made visible in
// ASCII by shownSafely, and what is shown is text that shows as it is, one
// column a character (the member table pads by characters).  Accented
// letters, the euro sign and a no-break space share their lead bytes with
// such spellings and stay as they are.
TEST_F(Utf8Text, WhatATerminalWouldActOnIsRefusedAndShownVisibly) {
  struct {
    std::string_view text;
    bool asItIs;
    std::string_view shown;
  } const cases[] = {
      {"Élodie", true, "Élodie"},
      {"5€", true, "5€"},
      {"\xC2\xA0", true, "\xC2\xA0"},            // a no-break space
      {"\xF0\x9F\x8E\xBE", true, "\xF0\x9F\x8E\xBE"},  // a four-byte character
      {"\xE2\x80\x8F", true, "\xE2\x80\x8F"},    // U+200F, a mark, no control
      {"\xE2\x81\xA5", true, "\xE2\x81\xA5"},    // U+2065, between the two ranges
      {"\xE2\x80\xA9", true, "\xE2\x80\xA9"},    // U+2029, just before them
      // C0 and DEL
      {std::string_view("a\0b", 3), false, "a^@b"},
      {"\x1b[2J\x1b[H", false, "^[[2J^[[H"},
      {"tab\there", false, "tab^Ihere"},
      {"del\x7f", false, "del^?"},
      // C1, encoded
      {"csi\xC2\x9B" "2J", false, "csiM-^[2J"},
      {"nel\xC2\x85", false, "nelM-^E"},
      {"\xC2\x80\xC2\x9F", false, "M-^@M-^_"},
      // C1, raw: no UTF-8 text either
      {"csi\x9B" "2J", false, "csi\\x9B2J"},
      {"\x80\x9F", false, "\\x80\\x9F"},
      // the bidirectional controls, each of them
      {"abc\xE2\x80\xAA", false, "abc<U+202A>"},
      {"\xE2\x80\xAB", false, "<U+202B>"},
      {"\xE2\x80\xAC", false, "<U+202C>"},
      {"\xE2\x80\xAD", false, "<U+202D>"},
      {"gpj\xE2\x80\xAE" "exe", false, "gpj<U+202E>exe"},
      {"\xE2\x81\xA6", false, "<U+2066>"},
      {"\xE2\x81\xA7", false, "<U+2067>"},
      {"\xE2\x81\xA8", false, "<U+2068>"},
      {"\xE2\x81\xA9", false, "<U+2069>"},
      // no UTF-8 text
      {"cut\xC3", false, "cut\\xC3"},
      {"\xC3" "a", false, "\\xC3a"},             // a letter cut short by the next one
      {"No\xEBl", false, "No\\xEBl"},            // Latin-1
      {"\xA9", false, "\\xA9"},                  // a stray continuation byte
      {"\xFF\xFE", false, "\\xFF\\xFE"},
      {"\xC0\xAF", false, "\\xC0\\xAF"},          // an overlong '/'
      {"\xE0\x80\xAF", false, "\\xE0\\x80\\xAF"},  // the same in three bytes
      {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},  // a surrogate
      {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xE2\x80", false, "\\xE2\\x80"},          // a bidirectional control cut short
  };
  for (const auto& c : cases) {
    const std::string shown = text::shownSafely(c.text);
    EXPECT_EQ(text::showsAsItIs(c.text), c.asItIs) << shown;
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(text::showsAsItIs(shown)) << shown;
    if (!c.asItIs) {
      EXPECT_EQ(text::countCharacters(shown), shown.size()) << shown;
    }
  }
}

}  // namespace
