// The console readers against what the C library's formatted reads do with
// the same input.
#include "console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace {

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// A stream over `text`, kept alive with the stream.
class Input {
 public:
  explicit Input(std::string text) : text_(std::move(text)) {
    file_.reset(text_.empty() ? std::fopen("/dev/null", "r")
                              : fmemopen(text_.data(), text_.size(), "r"));
  }
  std::FILE* get() const { return file_.get(); }
  std::string rest() const {
    std::string r;
    for (int c; (c = std::getc(file_.get())) != EOF;) r += static_cast<char>(c);
    return r;
  }

 private:
  std::string text_;
  File file_;
};

using console::Read;

TEST(ReadInt, SkipsBlanksAndLeavesTheRestOfTheLine) {
  Input in("  \n -42 suite\n");
  int v = 0;
  EXPECT_EQ(console::readInt(v, in.get()), Read::value);
  EXPECT_EQ(v, -42);
  EXPECT_EQ(in.rest(), " suite\n");
}

TEST(ReadInt, RefusedTextStaysInTheInput) {
  Input in("abc 12\n");
  int v = 7;
  EXPECT_EQ(console::readInt(v, in.get()), Read::notNumber);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(in.rest(), "abc 12\n");
}

TEST(ReadInt, EndOfInputIsToldApart) {
  for (const char* text : {"", "   \n\n", "-"}) {
    Input in(text);
    int v = 0;
    EXPECT_EQ(console::readInt(v, in.get()), Read::end) << text;
  }
}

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

TEST(ReadWord, KeepsTheFirstBytesOfALongWordAndDropsTheRest) {
  Input in(std::string(60, 'a') + "b next\n");
  char field[50];
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_EQ(std::string(field), std::string(49, 'a'));
  EXPECT_EQ(console::readWord(field, in.get()), Read::value);
  EXPECT_STREQ(field, "next");
}

TEST(ReadWordLeavingRest, LeavesTheRestOfALongWordForTheNextRead) {
  Input in("abcdefgh ij\n");
  char field[4];
  EXPECT_EQ(console::readWordLeavingRest(field, in.get()), Read::value);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(console::readWordLeavingRest(field, in.get()), Read::value);
  EXPECT_STREQ(field, "def");
  EXPECT_EQ(in.rest(), "gh ij\n");
}

TEST(ReadWord, EndOfInputLeavesAnEmptyField) {
  Input in(" \n ");
  char field[8] = "old";
  EXPECT_EQ(console::readWord(field, in.get()), Read::end);
  EXPECT_STREQ(field, "");
}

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

TEST(ReadLine, BoundsTheLineAndDropsTheRestOfIt) {
  Input in("abcdefgh\nnext\n");
  char field[4];
  EXPECT_EQ(console::readLine(field, in.get()), Read::value);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(in.rest(), "next\n");
}

TEST(DiscardLine, ThrowsAwayUpToTheLineEnd) {
  Input in("abc 12\n34\n");
  int v = 0;
  console::discardLine(in.get());
  EXPECT_EQ(console::readInt(v, in.get()), Read::value);
  EXPECT_EQ(v, 34);
}

TEST(ReadIntOrDiscard, DiscardsTheRefusedLine) {
  Input in("abc 12\n34\n");
  int v = 0;
  EXPECT_FALSE(console::readIntOrDiscard(v, in.get()));
  EXPECT_TRUE(console::readIntOrDiscard(v, in.get()));
  EXPECT_EQ(v, 34);
}

TEST(QuitAtEnd, EndsTheProgramWithStatusZero) {
  EXPECT_EXIT(console::quitAtEnd(Read::end), testing::ExitedWithCode(0), "");
  EXPECT_EQ(console::quitAtEnd(Read::value), Read::value);
}

}  // namespace
