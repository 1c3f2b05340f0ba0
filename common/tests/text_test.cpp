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

// Control characters act on a terminal instead of showing: C0, DEL and the
// C1 range, which UTF-8 writes as 0xC2 then 0x80 to 0x9F.  Accented letters
// (0xC3 ...) and the euro sign share their lead bytes with no control.
TEST_F(Utf8Text, ControlCharactersAreFoundAndShownSafely) {
  struct {
    std::string_view text;
    bool control;
    std::string_view shown;
  } const cases[] = {
      {"Élodie", false, "Élodie"},
      {"5€", false, "5€"},
      {"\xC2\xA0", false, "\xC2\xA0"},  // a no-break space is no control
      {std::string_view("a\0b", 3), true, "a^@b"},
      {"\x1b[2J\x1b[H", true, "^[[2J^[[H"},
      {"tab\there", true, "tab^Ihere"},
      {"del\x7f", true, "del^?"},
      {"csi\xC2\x9B" "2J", true, "csiM-^[2J"},
      {"nel\xC2\x85", true, "nelM-^E"},
      {"cut\xC2", false, "cut\xC2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::hasControlCharacter(c.text), c.control) << c.shown;
    EXPECT_EQ(text::shownSafely(c.text), c.shown);
  }
}

}  // namespace
