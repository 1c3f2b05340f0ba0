// Numbers, words and lines out of text input, as the C library's formatted
// reads take them: the one reader of the console's answers (console.h, on
// standard input) and of the text files a program reads back (memberdesk's
// member file).
//
// A plain use, reading a file of the file layer's to its end:
//
//   fileio::File file;
//   if (int error = fileio::openForReading(name, file); error != 0) return error;
//   reader::FileInput in(file.get(), fileio::read);
//   int number = 0;
//   char word[50];
//   reader::Word read;
//   while (in.skipBlanks() != EOF) {
//     const std::size_t line = in.line();  // where the next value stands
//     if (in.readInt(number) != reader::Read::value ||
//         in.readWord(word, sizeof word, read) != reader::Read::value) break;
//     ...
//   }
//   return in.error() != 0 ? in.error() : file.close();
//
// Each read stands for one formatted read ("%d", "%lld", "%u", "%f", "%lf",
// "%c", " %c", "%s") or for a whole line, and does to the input what such a
// read does: leading white space is skipped (except by readChar and
// readLine), a refused number leaves its text in the input (but for a sign
// before it, which the C library cannot take back either), a word stops at
// the first blank and the rest of the line stays for the next read.  On top
// of that, words and lines are bounded by their field: a field of N bytes
// keeps the longest start of the word (or line) made of whole characters
// that fits in N-1 bytes (the cut falls before a letter that does not fit,
// never inside it), and the rest is read and thrown away, or left in the
// input.  White space and characters are those of the C library's character
// type, UTF-8 in the programs.
//
// Integers: an optional sign ('+' or '-') and decimal digits; a number past
// the 64-bit range is clamped to it, as strtoll does, and an int keeps the
// low 32 bits of that ("99999999999999999999" is -1, "-99999999999999999999"
// is 0), with no undefined behaviour.  Reals take a decimal comma as well as
// a point ("1,5" is 1.5), for people who write numbers the French way.
//
// The reader counts the line ends it takes, so that a file's reader can
// name the line where a value stands: a carriage return is white space but
// no line end (a "\r\n" counts once).
//
// Two inputs, one reader: a StreamInput takes its bytes one at a time from a
// stream that other code reads too (standard input, which every console
// read and any other reader of the program's take in turn), and gives the
// stream back, when it goes, the bytes it took and did not use: the stream
// stays the one place where the input stands.  A FileInput owns its file
// and reads it a block at a time into a buffer of its own, which makes an
// import as fast as the plainest C reader or faster.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace reader {

enum class Read {
  value,      // something was read into the destination
  notNumber,  // a number was expected: the offending text is still in the input
  end,        // end of input (or a read error) before a value could be read
};

// What a word read into its field was, beyond the text the field shows: the
// bytes stored before the terminating zero (a NUL byte read from the input
// is stored like any other, so it ends the text early) and whether the word
// went on past the field and was cut.
struct Word {
  std::size_t length = 0;
  bool cut = false;
};

// What becomes of the rest of a word that its field cuts: read and dropped
// ("%s" into a bounded field), or left in the input from the first character
// that did not fit ("%<size-1>s").  A field too small for even the first
// character stays empty and, left, that character is dropped all the same,
// so that a caller reading on always gets further.
enum class Rest { drop, leave };

class Input {
 public:
  // What a FileInput reads its blocks with: up to `size` bytes, `got` telling
  // how many came; 0, or the error number of a read that failed.
  using ReadBlock = int (*)(std::FILE* stream, void* bytes, std::size_t size, std::size_t& got);

  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // "%d": out-of-range values as the C library's conversion leaves them.
  Read readInt(int& value);
  // "%lld": clamped to the 64-bit range, for callers that must refuse a
  // number the int range cannot hold instead of wrapping it.
  Read readInt64(std::int64_t& value);
  // "%u": a negative number gives its two's complement (-1 -> 4294967295).
  Read readUnsigned(unsigned& value);
  // "%f" and "%lf": decimal reals with optional exponent ("1.6e+1", "2e-3"),
  // inf, infinity and nan, a point or a comma before the decimals ("1,5",
  // ",5").  Text that starts no exponent after the digits ("1e+x") is
  // consumed and the number before it kept, as the C library does; a word
  // cut short ("infin", "nax") is refused, the byte that broke it left.
  Read readFloat(float& value);
  Read readDouble(double& value);

  // "%c": the very next byte, white space included.
  Read readChar(char& c);
  // " %c": the next byte that is not white space.
  Read readCharSkippingBlanks(char& c);

  // "%s" into a field of `size` bytes, always NUL-terminated.
  Read readWord(char* field, std::size_t size, Word& word, Rest rest = Rest::drop);
  // A whole line into a field of `size` bytes: the line end is consumed, not
  // stored.  A last line without a line end still counts as a line.
  Read readLine(char* field, std::size_t size);
  // Throws away the rest of the current line, its line end included.
  void discardLine();

  // Skips white space, as every read above but readChar and readLine does
  // before its value, and returns the first other byte, left in the input,
  // or EOF at the end of the input (or at a read error: FileInput::error).  A
  // reader that names lines skips the blanks before a value itself, so that
  // line() is the line of that value.
  int skipBlanks() {
    // Mostly one blank between two values, or none: no call for them.
    for (; next_ != end_; ++next_) {
      const unsigned char c = buffer_[next_];
      if (!blanks_[c]) return c;
      if (c == '\n') ++lineEnds_;
    }
    return skipBlanksRefilling();
  }
  // The line of the next byte: 1 + the line ends taken so far.
  std::size_t line() const { return 1 + lineEnds_; }

 protected:
  // The last bytes taken can always be given back, however the buffer is
  // refilled: as many as a word cut at its field's end needs to give back
  // (the character that straddles the end, the bytes read to complete it,
  // the byte after them).
  static constexpr std::size_t keptForGivingBack = 2 * MB_LEN_MAX;

  // Reads `stream` into `buffer` (`capacity` bytes), `step` bytes at a time
  // with `readBlock`, or one byte at a time with getc when it is null.
  Input(std::FILE* stream, unsigned char* buffer, std::size_t capacity, std::size_t step,
        ReadBlock readBlock);
  ~Input() = default;

  // Hands the bytes taken and not used back to the stream, the last first.
  void giveUntakenBackToStream();

  // 0, or the error number of the block read that failed: the input ended
  // there, once the bytes that came before the failure were taken.
  int blockError() const { return error_; }

 private:
  int take() {
    if (next_ == end_ && !fill()) return EOF;
    return buffer_[next_++];
  }
  // The last byte taken (nothing for EOF), or the last `count` bytes.
  void giveBack(int c) {
    if (c != EOF) --next_;
  }
  void giveBackBytes(std::size_t count) { next_ -= count; }
  bool fill();
  bool fillFromBlocks();
  int skipBlanksRefilling();

  struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;  // saturated at 2^64-1
    bool saturated = false;
  };
  Read scanInteger(Integer& n);
  static std::int64_t clamped(const Integer& n);
  Read scanRealText(std::string& text);
  template <typename Real, typename Convert>
  Read readReal(Real& value, Convert convert);
  template <typename Ends>
  std::size_t takeRun(Ends ends, std::size_t most, char* into);
  template <typename Ends>
  Word readBounded(char* field, std::size_t size, Ends ends, Rest rest);

  std::FILE* stream_;
  unsigned char* buffer_;
  std::size_t capacity_;
  std::size_t step_;
  ReadBlock readBlock_;
  // The C library's white space, one entry a byte, looked up in a table:
  // the library's call for each byte would take most of a large file's read.
  const bool* blanks_;
  std::size_t next_ = 0;  // the next byte to take in `buffer_`
  std::size_t end_ = 0;   // the bytes it holds
  std::size_t lineEnds_ = 0;
  bool lastBlock_ = false;
  int pendingError_ = 0;  // of the last block read, told once its bytes are taken
  int error_ = 0;
};

// A stream that other code reads too: each byte is taken through the
// stream's own buffer, and what a read took but did not use goes back to the
// stream when the input goes.  The console makes one for each of its reads.
class StreamInput : public Input {
 public:
  explicit StreamInput(std::FILE* stream)
      : Input(stream, bytes_, sizeof bytes_, 1, nullptr) {}
  ~StreamInput() { giveUntakenBackToStream(); }
  StreamInput(const StreamInput&) = delete;
  StreamInput& operator=(const StreamInput&) = delete;

 private:
  unsigned char bytes_[2 * keptForGivingBack];
};

// A file that the input reads alone, a block of 64 KiB at a time with
// `readBlock` (the file layer's checked read): memory holds that block,
// whatever the size of the file.  Once the input ends, error() tells whether
// it ended at the end of the file (0) or at a read that failed.
class FileInput : public Input {
 public:
  FileInput(std::FILE* stream, ReadBlock readBlock)
      : Input(stream, bytes_, sizeof bytes_, block, readBlock) {}
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  int error() const { return blockError(); }

 private:
  static constexpr std::size_t block = std::size_t{1} << 16;
  unsigned char bytes_[keptForGivingBack + block];
};

}  // namespace reader
