// The console readers against what the C library's formatted reads do with
// the same input.
#include "console.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "memory_input.h"

namespace {

using testinput::File;
using testinput::Input;
using console::Read;

// Leading blanks, line ends included, are skipped, and reading stops at the first byte that cannot
// belong to the number, so the space before "suite" is still there for the next read.
TEST(ReadInt, SkipsBlanksAndLeavesTheRestOfTheLine) {
  Input in("  \n -42 suite\n");
  int v = 0;
  EXPECT_EQ(console::readInt(v, in.get()), Read::value);
  EXPECT_EQ(v, -42);
  EXPECT_EQ(in.rest(), " suite\n");
}

// A refusal consumes none of the word and leaves the variable alone (7 stays 7). Calling again
// would meet "abc" again, so a caller that retries must first drop the line.
TEST(ReadInt, RefusedTextStaysInTheInput) {
  Input in("abc 12\n");
  int v = 7;
  EXPECT_EQ(console::readInt(v, in.get()), Read::notNumber);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(in.rest(), "abc 12\n");
}

// Empty input, blanks alone and a sign with no digit after it all report the end, not a refusal:
// in each, the input runs out before a number could be formed.
TEST(ReadInt, EndOfInputIsToldApart) {
  for (const char* text : {"", "   \n\n", "-"}) {
    Input in(text);
    int v = 0;
    EXPECT_EQ(console::readInt(v, in.get()), Read::end) << text;
  }
}

// The expected values are those of a 64-bit long cut to its low 32 bits: 2147483648 sets just the
// top bit and becomes the smallest int, 4294967296 is 2^32 and becomes 0. The smallest int is
// written as a subtraction because 2147483648 does not fit an int literal.
TEST(ReadInt, OutOfRangeValuesWrapAsTheCLibraryLeavesThem) {
  struct {
    const char* text;
    int expected;
  } cases[] = {
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"99999999999999999999999", -1},  // clamped to the largest long, low bits all ones
      {"-99999999999999999999999", 0},  // clamped to the smallest long
      {"+17", 17},
  };
  for (const auto& c : cases) {
    Input in(c.text);
    int v = 0;
    EXPECT_EQ(console::readInt(v, in.get()), Read::value) << c.text;
    EXPECT_EQ(v, c.expected) << c.text;
  }
}

// 4294968223 is 2^32 + 927, which an int would keep as 927. The second number lies below the
// 64-bit range and stops at its minimum instead of wrapping.
TEST(ReadInt64, KeepsWhatTheIntRangeCannotHold) {
  Input in("4294968223 -99999999999999999999 12x");
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  EXPECT_EQ(console::readInt64(a, in.get()), Read::value);
  EXPECT_EQ(console::readInt64(b, in.get()), Read::value);
  EXPECT_EQ(console::readInt64(c, in.get()), Read::value);
  EXPECT_EQ(a, 4294968223);
  EXPECT_EQ(b, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(c, 12);
  EXPECT_EQ(in.rest(), "x");
}

TEST(ReadUnsigned, NegativeNumbersGiveTheirTwosComplement) {
  Input in("-1 42");
  unsigned a = 0;
  unsigned b = 0;
  EXPECT_EQ(console::readUnsigned(a, in.get()), Read::value);
  EXPECT_EQ(console::readUnsigned(b, in.get()), Read::value);
  EXPECT_EQ(a, 4294967295u);
  EXPECT_EQ(b, 42u);
}

TEST(ReadFloat, ReadsDecimalsExponentsAndWords) {
  Input in("15.99 -2 1.5e2 .5 inf nan 3x");
  float v[7] = {};
  // Each pass skips the blank left by the one before; the last takes the 3 of "3x" and leaves the
  // x.
  for (float& f : v) EXPECT_EQ(console::readFloat(f, in.get()), Read::value);
  EXPECT_FLOAT_EQ(v[0], 15.99f);
  EXPECT_FLOAT_EQ(v[1], -2.0f);
  EXPECT_FLOAT_EQ(v[2], 150.0f);
  EXPECT_FLOAT_EQ(v[3], 0.5f);
  EXPECT_TRUE(std::isinf(v[4]));
  EXPECT_TRUE(std::isnan(v[5]));
  EXPECT_FLOAT_EQ(v[6], 3.0f);
  EXPECT_EQ(in.rest(), "x");
}

TEST(ReadFloat, RefusesWhatIsNotANumber) {
  Input in("douze\n");
  double d = 0;
  EXPECT_EQ(console::readDouble(d, in.get()), Read::notNumber);
  EXPECT_EQ(in.rest(), "douze\n");
}

// The plain reader returns the line end itself, as it would any blank, while the skipping one
// passes over the two spaces to reach x. Mixing the two therefore depends on what the previous
// read left behind.
TEST(ReadChar, TakesTheVeryNextByteOrSkipsBlanks) {
  Input in("\n  x y");
  char c = 0;
  EXPECT_EQ(console::readChar(c, in.get()), Read::value);
  EXPECT_EQ(c, '\n');
  EXPECT_EQ(console::readCharSkippingBlanks(c, in.get()), Read::value);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(console::readChar(c, in.get()), Read::value);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(console::readCharSkippingBlanks(c, in.get()), Read::value);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(console::readCharSkippingBlanks(c, in.get()), Read::end);
}

TEST(ReadWord, StopsAtTheFirstBlank) {
  Input in("  Jean Dupont\n");
  char field[50];
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_STREQ(field, "Jean");
  EXPECT_EQ(in.rest(), " Dupont\n");
}

// Of the 61 bytes, 49 are stored with a terminating NUL in the field of 50, and the other 12 are
// consumed. Otherwise the second read would return the tail of the long word instead of "next".
TEST(ReadWord, KeepsTheFirstBytesOfALongWordAndDropsTheRest) {
  Input in(std::string(60, 'a') + "b next\n");
  char field[50];
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_EQ(std::string(field), std::string(49, 'a'));
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_STREQ(field, "next");
}

// Here a field of 4 takes a word three bytes at a time, so one word can span several reads: "abc",
// "def", then "gh" still waiting.
TEST(ReadWordLeavingRest, LeavesTheRestOfALongWordForTheNextRead) {
  Input in("abcdefgh ij\n");
  char field[4];
  EXPECT_EQ(console::readWordLeavingRest(field, in.get()), Read::value);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(console::readWordLeavingRest(field, in.get()), Read::value);
  EXPECT_STREQ(field, "def");
  EXPECT_EQ(in.rest(), "gh ij\n");
}

// The caller learns what the field alone cannot show: a NUL byte inside the
// word, a word longer than the field.
TEST(ReadWord, TellsTheBytesStoredAndWhetherTheWordWasCut) {
  // The length counts bytes stored, not what strlen would see: "Du\0pont" gives 7 though the field
  // shows "Du". The texts holding a NUL are built with an explicit size, since a string made from
  // the bare literal would stop at that NUL.
  struct {
    std::string text;
    std::size_t length;
    bool cut;
    const char* shown;
  } const cases[] = {
      {"Jean suite", 4, false, "Jean"},
      {std::string("Du\0pont suite", 13), 7, false, "Du"},
      {std::string("\0 suite", 7), 1, false, ""},
      {"abcdefg suite", 7, false, "abcdefg"},  // fills the field exactly
      {"abcdefgh suite", 7, true, "abcdefg"},
      {std::string(60, 'x') + " suite", 7, true, "xxxxxxx"},
  };
  for (const auto& c : cases) {
    Input in(c.text);
    char field[8];
    console::Word word;
    EXPECT_EQ(console::readWord(field, word, in.get()), Read::value);
    EXPECT_EQ(word.length, c.length);
    EXPECT_EQ(word.cut, c.cut);
    EXPECT_STREQ(field, c.shown);
    // Cut or not, the word is consumed up to its blank, which stays.
    EXPECT_EQ(in.rest(), " suite");
  }
  Input empty(" \n");
  char field[4];
  // Starts with values that no empty read would give, so the checks below prove that both members
  // are reset at the end of input too.
  console::Word word{9, true};
  EXPECT_EQ(console::readWord(field, word, empty.get()), Read::end);
  EXPECT_EQ(word.length, 0u);
  EXPECT_FALSE(word.cut);
}

TEST(ReadWord, EndOfInputLeavesAnEmptyField) {
  Input in(" \n ");
  // Old contents must not survive a read that finds nothing, or a caller could take them for a
  // fresh word.
  char field[8] = "old";
  EXPECT_EQ(console::readWord(field, in.get()), Read::end);
  EXPECT_STREQ(field, "");
}

// An empty line is a value with an empty field, and a last line without a line end still counts.
// Only a read that finds no byte at all reports the end.
TEST(ReadLine, ReadsAWholeLineWithoutItsEnd) {
  Input in("Il y a un avion.\n\nlast");
  char field[255];
  EXPECT_EQ(console::readLine(field, in.get()), Read::value);
  EXPECT_STREQ(field, "Il y a un avion.");
  EXPECT_EQ(console::readLine(field, in.get()), Read::value);
  EXPECT_STREQ(field, "");
  EXPECT_EQ(console::readLine(field, in.get()), Read::value);
  EXPECT_STREQ(field, "last");
  EXPECT_EQ(console::readLine(field, in.get()), Read::end);
}

// Unlike the blank that ends a word, the line end is consumed with the dropped "defgh", so the
// next read starts on the next line.
TEST(ReadLine, BoundsTheLineAndDropsTheRestOfIt) {
  Input in("abcdefgh\nnext\n");
  char field[4];
  EXPECT_EQ(console::readLine(field, in.get()), Read::value);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(in.rest(), "next\n");
}

// Letters of more than one byte: the field keeps whole letters only.
class Utf8 : public testing::Test {
 protected:
  // How bytes group into letters follows the LC_CTYPE locale, and a C program starts in the "C"
  // locale, so the tests below need a UTF-8 one set first. A failed assertion here keeps the test
  // body from running.
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
};

TEST_F(Utf8, ReadLineCutsBeforeALetterThatDoesNotFit) {
  struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"abé\nnext\n", "ab"},   // é would need bytes 3 and 4 of a 4-byte field
      {"aé\nnext\n", "aé"},    // fits exactly
      {"€€€\nnext\n", "€"},
      {"a b€\nnext\n", "a b"},
      {"\xC3\xC3\xC3\xC3\nnext\n", "\xC3\xC3\xC3"},  // broken bytes count one each
  };
  for (const auto& c : cases) {
    Input in(c.text);
    char field[4];
    EXPECT_EQ(console::readLine(field, in.get()), Read::value) << c.text;
    EXPECT_STREQ(field, c.line) << c.text;
    EXPECT_EQ(in.rest(), "next\n") << c.text;
  }
}

TEST_F(Utf8, ReadWordInAFiftyByteField) {
  // 47 letters a, then é at bytes 48 and 49: it fits; at 49 and 50 it does not.
  const std::string fits = std::string(47, 'a') + "é";
  const std::string past = std::string(48, 'a') + "é";
  // The ü touches the second word with no blank between them, so it has to be dropped along with
  // the é that did not fit.
  Input in(fits + " " + past + "ü suite\n");
  char field[50];
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_EQ(std::string(field), fits);
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_EQ(std::string(field), std::string(48, 'a'));
  EXPECT_EQ(in.rest(), " suite\n");
}

TEST_F(Utf8, TheRestLeftStartsAtTheWholeLetter) {
  // Read with every stream buffer size, so that the letters taken back also
  // straddle the stream's buffer refills.
  for (std::size_t buffer = 1; buffer <= 8; ++buffer) {
    File f(std::tmpfile());
    ASSERT_NE(f, nullptr);
    // The buffer size must be set before any other operation on the stream, and the rewind is
    // needed to pass from writing to reading.
    ASSERT_EQ(std::setvbuf(f.get(), nullptr, _IOFBF, buffer), 0);
    std::fputs("ab€cd€éf x", f.get());
    std::rewind(f.get());
    char field[4];
    std::string words;
    while (console::readWordLeavingRest(field, f.get()) == Read::value) words += std::string(field) + "|";
    // With three usable bytes, "ab" leaves no room for the three-byte €, which must come back
    // whole and fill the next field alone; é and f, two bytes and one, share a field.
    EXPECT_EQ(words, "ab|€|cd|€|éf|x|") << "buffer of " << buffer;
  }
}

// Every read moves on, even with a letter that cannot fit at all (glibc's
// UTF-8 takes sequences of up to six bytes).
TEST_F(Utf8, AFieldTooSmallForTheFirstLetterDropsThatLetter) {
  Input in("été");
  char field[2];
  EXPECT_EQ(console::readWordLeavingRest(field, in.get()), Read::value);
  EXPECT_STREQ(field, "");
  EXPECT_EQ(in.rest(), "té");
  // The literal is split because a hexadecimal escape takes every hex digit after it, and the a
  // would join the last \x80. The six-byte sequence exceeds the four usable bytes, so it is
  // dropped whole and the next read gets "a".
  Input six("\xFC\x84\x80\x80\x80\x80" "a b");
  char five[5];
  EXPECT_EQ(console::readWordLeavingRest(five, six.get()), Read::value);
  EXPECT_STREQ(five, "");
  EXPECT_EQ(console::readWordLeavingRest(five, six.get()), Read::value);
  EXPECT_STREQ(five, "a");
  EXPECT_EQ(six.rest(), " b");
  // Once the first é does not fit, the rest of the word goes with it: the t is not stored although
  // it would fit alone.
  Input dropped("été suite");
  EXPECT_EQ(console::readWord(field, dropped.get()), Read::value);
  EXPECT_STREQ(field, "");
  EXPECT_EQ(dropped.rest(), " suite");
}

// What a real read consumes decides what the next prompt gets.
TEST(ReadDouble, TheNextReadGetsWhatFollowsTheNumber) {
  // The integer read afterwards shows where the real stopped: had "1.6e+1" been left at its
  // exponent sign, the next value would be 1 instead of 7.
  struct {
    const char* text;
    double value;
    int next;
  } cases[] = {
      {"1.6e+1\n7\n", 16.0, 7},  // the signed exponent belongs to the number
      {"1.6E-1 -7\n", 0.16, -7},
      {"2e-3\n+7\n", 0.002, 7},
      {"1,5\n3\n", 1.5, 3},      // the decimal comma too
      {",25 3\n", 0.25, 3},
      {"1e+\n4\n", 1.0, 4},      // an exponent mark with no digits is dropped
  };
  for (const auto& c : cases) {
    Input in(c.text);
    double d = 0;
    int next = 0;
    EXPECT_EQ(console::readDouble(d, in.get()), Read::value) << c.text;
    EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    EXPECT_EQ(console::readInt(next, in.get()), Read::value) << c.text;
    EXPECT_EQ(next, c.next) << c.text;
    EXPECT_EQ(console::readInt(next, in.get()), Read::end) << c.text;

    // The first input is used up by now, so the float reader gets the same text afresh and must
    // stop at the same place.
    Input again(c.text);
    float f = 0;
    EXPECT_EQ(console::readFloat(f, again.get()), Read::value) << c.text;
    EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
    EXPECT_EQ(console::readInt(next, again.get()), Read::value) << c.text;
    EXPECT_EQ(next, c.next) << c.text;
  }
}

// The refused line goes with its line end, so the second call starts at "12,75". A successful read
// discards nothing: the line end after the number remains.
TEST(ReadFloatOrDiscard, TakesADecimalCommaAfterARefusedLine) {
  Input in("douze\n12,75\n");
  float f = 0;
  EXPECT_FALSE(console::readFloatOrDiscard(f, in.get()));
  EXPECT_TRUE(console::readFloatOrDiscard(f, in.get()));
  EXPECT_FLOAT_EQ(f, 12.75f);
  EXPECT_EQ(in.rest(), "\n");
}

TEST(DiscardLine, ThrowsAwayUpToTheLineEnd) {
  Input in("abc 12\n34\n");
  int v = 0;
  console::discardLine(in.get());
  EXPECT_EQ(console::readInt(v, in.get()), Read::value);
  EXPECT_EQ(v, 34);
}

// The whole refused line is lost, the 12 after "abc" included, which lets a simple retry loop
// reach 34.
TEST(ReadIntOrDiscard, DiscardsTheRefusedLine) {
  Input in("abc 12\n34\n");
  int v = 0;
  EXPECT_FALSE(console::readIntOrDiscard(v, in.get()));
  EXPECT_TRUE(console::readIntOrDiscard(v, in.get()));
  EXPECT_EQ(v, 34);
}

// The exit check runs the call in a child process, so the test program itself goes on. Any result
// other than the end is meant to come back unchanged, as Read::value does here, so the call can
// wrap a read.
TEST(QuitAtEnd, EndsTheProgramWithStatusZero) {
  EXPECT_EXIT(console::quitAtEnd(Read::end), testing::ExitedWithCode(0), "");
  EXPECT_EQ(console::quitAtEnd(Read::value), Read::value);
}

}  // namespace
