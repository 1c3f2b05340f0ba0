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
// column a character.  Accented letters, the euro sign and a no-break space
// share their lead bytes with such spellings and stay as they are.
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
      {"\xE2\x81\xA5", true, "\xE2\x81\xA5"},    // U+2065, no character, amid them
      {"\xE2\x80\xA7", true, "\xE2\x80\xA7"},    // U+2027, the hyphenation point
      {"\xE2\x80\xB0", true, "\xE2\x80\xB0"},    // U+2030, the per mille sign
      {"\xE2\x80\x8A", true, "\xE2\x80\x8A"},    // U+200A, the hair space
      {"\xEF\xBB\xBE", true, "\xEF\xBB\xBE"},    // U+FEFE, beside the BOM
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
      // the other format characters: marks, zero widths, joiners, tags
      {"\xE2\x80\x8E" "abc", false, "<U+200E>abc"},  // the left-to-right mark
      {"\xE2\x80\x8F", false, "<U+200F>"},           // the right-to-left mark
      {"\xD8\x9C", false, "<U+061C>"},               // the Arabic letter mark
      {"a\xE2\x80\x8B" "b", false, "a<U+200B>b"},    // the zero-width space
      {"\xE2\x80\x8C\xE2\x80\x8D", false, "<U+200C><U+200D>"},  // the non-joiner, the joiner
      {"\xE2\x81\xA0", false, "<U+2060>"},           // the word joiner
      {"\xE2\x81\xA4", false, "<U+2064>"},
      {"\xE2\x81\xAA\xE2\x81\xAF", false, "<U+206A><U+206F>"},
      {"\xEF\xBB\xBF" "Zo\xC3\xA9", false, "<U+FEFF>Zoé"},  // the byte order mark
      {"No\xC2\xAD" "\xC3\xABl", false, "No<U+00AD>ël"},  // the soft hyphen
      {"\xD8\x80\xD8\x85", false, "<U+0600><U+0605>"},
      {"\xDB\x9D\xDC\x8F", false, "<U+06DD><U+070F>"},
      {"\xE0\xA2\x90\xE0\xA3\xA2", false, "<U+0890><U+08E2>"},
      {"\xE1\xA0\x8E", false, "<U+180E>"},           // the Mongolian vowel separator
      {"\xEF\xBF\xB9\xEF\xBF\xBB", false, "<U+FFF9><U+FFFB>"},  // the annotation marks
      {"\xF0\x91\x82\xBD", false, "<U+110BD>"},
      {"\xF0\x93\x90\xB0\xF0\x93\x90\xBF", false, "<U+13430><U+1343F>"},
      {"\xF0\x9B\xB2\xA0", false, "<U+1BCA0>"},
      {"\xF0\x9D\x85\xB3\xF0\x9D\x85\xBA", false, "<U+1D173><U+1D17A>"},
      {"\xF3\xA0\x80\x81", false, "<U+E0001>"},      // the language tag
      {"\xF3\xA0\x80\xA0\xF3\xA0\x81\xBF", false, "<U+E0020><U+E007F>"},
      // the line and paragraph separators
      {"a\xE2\x80\xA8" "b", false, "a<U+2028>b"},
      {"\xE2\x80\xA9", false, "<U+2029>"},
  };
  for (const auto& c : cases) {
    const std::string shown = text::shownSafely(c.text);
    EXPECT_EQ(text::showsAsItIs(c.text), c.asItIs) << shown;
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(text::showsAsItIs(shown)) << shown;
    if (!c.asItIs) {
      EXPECT_EQ(text::width(shown), text::countCharacters(shown)) << shown;
    }
  }
}

// What French names and other real ones need passes as it is: letters with
// accents precomposed or combining, apostrophes, hyphens, other scripts.
TEST_F(Utf8Text, RealNamesShowAsTheyAre) {
  for (const std::string_view name :
       {"Zoé", "Zoe\xCC\x81", "Anaïs", "Éloïse", "Noël", "N'Diaye", "D\xE2\x80\x99" "Arc",
        "Jean-Luc", "Marie\xE2\x80\x90" "Claire", "李", "王小明", "佐藤", "김민준",
        "\xE1\x84\x80\xE1\x85\xA1", "Ἀλέξανδρος", "Иван", "محمد"}) {
    EXPECT_TRUE(text::showsAsItIs(name)) << name;
    EXPECT_EQ(text::shownSafely(name), name);
  }
}

// The columns of real names as a terminal shows them: a combining accent
// takes none, an ideograph or a Hangul syllable two.
TEST(TextWidth, ColumnsOfRealNames) {
  struct {
    std::string_view text;
    std::size_t columns;
  } const cases[] = {
      {"", 0},
      {"Dupont", 6},
      {"Zoé", 3},                  // é precomposed
      {"Zoe\xCC\x81", 3},          // e and U+0301
      {"Anaïs", 5},
      {"Éloïse", 6},
      {"E\xCC\x81loi\xCC\x88se", 6},  // both accents combining
      {"Noël", 4},
      {"D\xE2\x80\x99" "Arc", 5},     // U+2019
      {"Marie\xE2\x80\x90" "Claire", 12},  // U+2010
      {"李", 2},
      {"王小明", 6},
      {"佐藤", 4},
      {"김민준", 6},
      {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 2},  // a Hangul syllable in jamo
      {"ｶﾀｶﾅ", 4},                 // halfwidth katakana
      {"ＡＢ", 4},                 // fullwidth letters
      {"\xF0\xA0\x80\x80", 2},     // U+20000, past the first plane
      {"\xF0\x9F\x8E\xBE", 2},     // a tennis ball
      {"\xE2\x95\x91", 1},         // the table's border
      {"\\x9B<U+202E>", 12},       // what shownSafely writes: one column a character
      {"a\xC3", 2},                // a broken byte counts one
  };
  for (const auto& c : cases) EXPECT_EQ(text::width(c.text), c.columns) << c.text;
}

// A cut takes whole characters with their marks, never half of a wide one.
TEST(TextWidth, CutsOnWholeCharacters) {
  struct {
    std::string_view text;
    std::size_t columns;
    std::string_view kept;
  } const cases[] = {
      {"Dupont", 3, "Dup"},
      {"Dupont", 6, "Dupont"},
      {"Dupont", 9, "Dupont"},
      {"Zoé", 3, "Zoé"},
      {"Zoé", 2, "Zo"},
      {"Zoe\xCC\x81", 3, "Zoe\xCC\x81"},  // the accent stays with its e
      {"Zoe\xCC\x81", 2, "Zo"},
      {"e\xCC\x81\xCC\xA7x", 1, "e\xCC\x81\xCC\xA7"},  // two marks on one letter
      {"王小明", 5, "王小"},      // never half of 明
      {"王小明", 4, "王小"},
      {"王小明", 1, ""},
      {"a李b", 2, "a"},
      {"a李b", 3, "a李"},
      {"\xE1\x84\x80\xE1\x85\xA1x", 2, "\xE1\x84\x80\xE1\x85\xA1"},
      {"", 4, ""},
  };
  for (const auto& c : cases) {
    const std::size_t bytes = text::cutToWidth(c.text, c.columns);
    EXPECT_EQ(c.text.substr(0, bytes), c.kept) << c.text << " " << c.columns;
    EXPECT_LE(text::width(c.text.substr(0, bytes)), c.columns);
  }
}

TEST(TextWidth, PadsByColumns) {
  EXPECT_EQ(text::padToWidth("Zoe\xCC\x81", 5), "  Zoe\xCC\x81");
  EXPECT_EQ(text::padToWidth("李", 5), "   李");
  EXPECT_EQ(text::padToWidth("Zoé", 5), "  Zoé");
  EXPECT_EQ(text::padToWidth("Dupont", 3), "Dupont");
  EXPECT_EQ(text::padToWidth("", 2), "  ");
}

}  // namespace
