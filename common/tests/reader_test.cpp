// The reader under the console and the member import: the blanks it skips,
// the line ends it counts, the bytes it hands back to a stream it shares, and
// a file read a block at a time that reads as the stream does.  What each
// read takes is tried against the C library in formatted_read_test.cpp,
// through the console.
#include "reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "memory_input.h"

namespace {

using reader::Read;
using testinput::Input;

// skipBlanks: what it stops at, what it leaves, and the line ends it counts.
TEST(SkipBlanks, CountsTheLineEndsItPassesAndLeavesTheNextByte) {
  struct {
    const char* name;
    std::string text;
    int stopsAt;
    std::size_t lineAfter;
    std::string rest;
  } cases[] = {
      {"nothing to skip", "12 x\n", '1', 1, "12 x\n"},
      {"spaces and tabs on one line", " \t  mot\n", 'm', 1, "mot\n"},
      {"blank lines", "\n\n  \n\tmot", 'm', 4, "mot"},
      {"every kind of white space", " \t\n\v\f\r\nmot", 'm', 3, "mot"},
      {"a carriage return is no line end", "\r\r\nmot", 'm', 2, "mot"},
      {"a lone carriage return", "\rmot", 'm', 1, "mot"},
      {"a NUL byte is no white space", std::string(" \n\0suite", 8), 0, 2,
       std::string("\0suite", 6)},
      {"end of input after blanks", " \n \n", EOF, 3, ""},
      {"end of input at once", "", EOF, 1, ""},
      {"a line end after a word is not passed", "mot\n", 'm', 1, "mot\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input in(c.text);
    {
      reader::StreamInput input(in.get());
      EXPECT_EQ(input.skipBlanks(), c.stopsAt);
      EXPECT_EQ(input.line(), c.lineAfter);
    }
    EXPECT_EQ(in.rest(), c.rest);
  }
}

// Skipped before each read, the count names the line of every value, the
// line ends the reads pass themselves included.
TEST(SkipBlanks, BeforeEachReadNamesTheLineOfEachValue) {
  Input in("7 Nom\n\n  Prenom 12\r\n\n\t-3\nune ligne\nx\n\n4");
  reader::StreamInput input(in.get());
  int number = 0;
  char word[50];
  reader::Word read;
  std::vector<std::size_t> lines;
  const auto lineOfNext = [&] {
    input.skipBlanks();
    lines.push_back(input.line());
  };
  lineOfNext();
  EXPECT_EQ(input.readInt(number), Read::value);
  lineOfNext();
  EXPECT_EQ(input.readWord(word, sizeof word, read), Read::value);
  lineOfNext();
  EXPECT_EQ(input.readWord(word, sizeof word, read), Read::value);
  EXPECT_STREQ(word, "Prenom");
  lineOfNext();
  EXPECT_EQ(input.readInt(number), Read::value);
  lineOfNext();
  EXPECT_EQ(input.readInt(number), Read::value);
  EXPECT_EQ(number, -3);
  // A line read whole, a line thrown away and a line end read as a byte count too.
  char line[4];
  EXPECT_EQ(input.readChar(word[0]), Read::value);
  EXPECT_EQ(input.readLine(line, sizeof line), Read::value);
  EXPECT_STREQ(line, "une");
  input.discardLine();
  EXPECT_EQ(input.readChar(word[0]), Read::value);
  EXPECT_EQ(word[0], '\n');
  lineOfNext();
  EXPECT_EQ(input.readInt(number), Read::value);
  EXPECT_EQ(input.skipBlanks(), EOF);
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 1, 3, 3, 5, 9}));
  EXPECT_EQ(input.line(), 9u);
}

// A file of the test's own, written and read back from its start.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& text) : file_(std::tmpfile()) {
    if (file_ == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::rewind(file_);
  }
  ~TemporaryFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

int readBlock(std::FILE* stream, void* bytes, std::size_t size, std::size_t& got) {
  got = std::fread(bytes, 1, size, stream);
  return got < size && std::ferror(stream) ? EIO : 0;
}

class FileInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

// Words left in the input at their field's end, read on until the end:
// every byte comes out once, in order, though the cuts fall across the ends
// of the blocks and inside accented letters.
TEST_F(FileInputTest, WordsCutAcrossBlocksComeOutWhole) {
  std::string text;
  while (text.size() < 3 * 65536) text += "é" + std::string(text.size() % 7, 'a') + "€ ";
  TemporaryFile file(text);
  ASSERT_NE(file.get(), nullptr);
  for (const std::size_t size : {1, 2, 3, 4, 8, 50}) {
    SCOPED_TRACE(size);
    std::rewind(file.get());
    reader::FileInput input(file.get(), readBlock);
    std::string words;
    // A character longer than the field's room is dropped whole.
    std::string expected;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = text[at] == '\xc3' ? 2 : text[at] == '\xe2' ? 3 : 1;
      if (text[at] != ' ' && length < size) expected.append(text, at, length);
      at += length;
    }
    char field[50];
    reader::Word read;
    while (input.readWord(field, size, read, reader::Rest::leave) == Read::value)
      words.append(field, read.length);
    EXPECT_TRUE(words == expected);
    EXPECT_EQ(input.error(), 0);
  }
}

// The same numbers and words from a file as from a stream, wherever a block
// ends, and the same lines.
TEST_F(FileInputTest, ReadsAsTheStreamReads) {
  std::string text;
  for (int i = 0; text.size() < 2 * 65536 + 100; ++i)
    text += std::to_string(i * 7919 - 40000) + (i % 3 == 0 ? "\n" : " ") + "mot" +
            std::to_string(i) + (i % 5 == 0 ? "\r\n\n" : " ");
  TemporaryFile file(text);
  ASSERT_NE(file.get(), nullptr);
  reader::FileInput fromFile(file.get(), readBlock);
  Input in(text);
  reader::StreamInput fromStream(in.get());
  for (;;) {
    int a = 0;
    int b = 0;
    const Read r = fromFile.readInt(a);
    ASSERT_EQ(r, fromStream.readInt(b));
    if (r != Read::value) break;
    ASSERT_EQ(a, b);
    ASSERT_EQ(fromFile.line(), fromStream.line());
    char wordA[5];
    char wordB[5];
    reader::Word readA;
    reader::Word readB;
    ASSERT_EQ(fromFile.readWord(wordA, sizeof wordA, readA),
              fromStream.readWord(wordB, sizeof wordB, readB));
    ASSERT_STREQ(wordA, wordB);
  }
  EXPECT_EQ(fromFile.error(), 0);
}

// A read that fails ends the input once the bytes before it are taken, and
// error() tells it.
int failingAfterTheFirstBlock(std::FILE* stream, void* bytes, std::size_t size, std::size_t& got) {
  static_cast<void>(stream);
  static int calls = 0;
  got = 0;
  if (++calls % 2 == 0) return EIO;
  std::string block(size, ' ');
  block.replace(size - 4, 4, "123 ");
  block.copy(static_cast<char*>(bytes), size);
  got = size;
  return 0;
}

TEST(FileInput, AFailedReadEndsTheInputAfterTheBytesBeforeIt) {
  reader::FileInput input(stdin, failingAfterTheFirstBlock);
  int number = 0;
  EXPECT_EQ(input.readInt(number), Read::value);
  EXPECT_EQ(number, 123);
  EXPECT_EQ(input.error(), 0);
  EXPECT_EQ(input.readInt(number), Read::end);
  EXPECT_EQ(input.error(), EIO);
}

}  // namespace
