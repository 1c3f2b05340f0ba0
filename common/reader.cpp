#include "reader.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "text.h"

namespace reader {
namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The C library's white space, byte by byte, for the character type in
// force: made again only when the program sets another one.
const bool* blankTable() {
  static bool blanks[256];
  static char madeFor[128] = "";
  const char* const type = std::setlocale(LC_CTYPE, nullptr);
  const bool known = type != nullptr && std::strlen(type) < sizeof madeFor;
  if (!known || std::strcmp(type, madeFor) != 0) {
    for (int c = 0; c < 256; ++c) blanks[c] = std::isspace(c) != 0;
    // A name too long to keep is made again at every input.
    if (known)
      std::strcpy(madeFor, type);
    else
      madeFor[0] = '\0';
  }
  return blanks;
}

}  // namespace

Input::Input(std::FILE* stream, unsigned char* buffer, std::size_t capacity, std::size_t step,
             ReadBlock readBlock)
    : stream_(stream),
      buffer_(buffer),
      capacity_(capacity),
      step_(step),
      readBlock_(readBlock),
      blanks_(blankTable()) {}

void Input::giveUntakenBackToStream() {
  while (end_ > next_) std::ungetc(buffer_[--end_], stream_);
}

// The next bytes after the last one taken.  The last bytes taken move to the
// front first when the buffer has no room left for them, so that they can
// still be given back.
bool Input::fill() {
  if (end_ + step_ > capacity_) {
    const std::size_t kept = std::min(end_, keptForGivingBack);
    std::memmove(buffer_, buffer_ + end_ - kept, kept);
    next_ = end_ = kept;
  }
  if (readBlock_ != nullptr) return fillFromBlocks();
  const int c = std::getc(stream_);
  if (c == EOF) return false;
  buffer_[end_++] = static_cast<unsigned char>(c);
  return true;
}

// A read that fails ends the input once the bytes that came before the
// failure are taken, as a stream's reader meets it, and its error number is
// kept then.  The blocks are read whole, so that a block ends where the file
// has a multiple of the block's size behind it.
bool Input::fillFromBlocks() {
  if (lastBlock_) {
    if (error_ == 0) error_ = pendingError_;
    return false;
  }
  std::size_t got = 0;
  pendingError_ = readBlock_(stream_, buffer_ + end_, step_, got);
  lastBlock_ = got < step_;
  end_ += got;
  return got > 0 || fillFromBlocks();
}

// The loops over the bytes of the buffer keep what they work with in
// locals: a byte stored into a field could be any other object's, members
// included, and would have them read again at every byte.
int Input::skipBlanksRefilling() {
  const bool* const blanks = blanks_;
  for (;;) {
    const unsigned char* const bytes = buffer_;
    std::size_t at = next_;
    const std::size_t end = end_;
    for (; at != end; ++at) {
      const unsigned char c = bytes[at];
      if (!blanks[c]) {
        next_ = at;
        return c;
      }
      if (c == '\n') ++lineEnds_;
    }
    next_ = at;
    if (!fill()) return EOF;
  }
}

// Takes the bytes of the buffer up to the first one for which `ends` holds,
// at most `most` of them, copied to `into` unless it is null; how many.
template <typename Ends>
std::size_t Input::takeRun(Ends ends, std::size_t most, char* into) {
  const unsigned char* const start = buffer_ + next_;
  const unsigned char* const end = start + std::min(end_ - next_, most);
  const unsigned char* at = start;
  if (into != nullptr) {
    while (at != end && !ends(*at)) *into++ = static_cast<char>(*at++);
  } else {
    while (at != end && !ends(*at)) ++at;
  }
  const auto taken = static_cast<std::size_t>(at - start);
  next_ += taken;
  return taken;
}

Read Input::scanInteger(Integer& n) {
  if (skipBlanks() == EOF) return Read::end;
  int c = take();
  if (c == '+' || c == '-') {
    n.negative = c == '-';
    c = take();
  }
  if (!isDigit(c)) {
    giveBack(c);
    return c == EOF ? Read::end : Read::notNumber;
  }
  constexpr std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
  for (; isDigit(c); c = take()) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (n.magnitude > (limit - digit) / 10) {
      n.saturated = true;
      n.magnitude = limit;
    } else if (!n.saturated) {
      n.magnitude = n.magnitude * 10 + digit;
    }
  }
  giveBack(c);
  return Read::value;
}

// As strtoll: clamped to the 64-bit signed range.
std::int64_t Input::clamped(const Integer& n) {
  constexpr std::uint64_t maxLong = std::numeric_limits<std::int64_t>::max();
  if (n.negative) {
    return n.magnitude > maxLong ? std::numeric_limits<std::int64_t>::min()
                                 : -static_cast<std::int64_t>(n.magnitude);
  }
  return n.magnitude > maxLong ? std::numeric_limits<std::int64_t>::max()
                               : static_cast<std::int64_t>(n.magnitude);
}

Read Input::readInt64(std::int64_t& value) {
  Integer n;
  const Read r = scanInteger(n);
  if (r == Read::value) value = clamped(n);
  return r;
}

Read Input::readInt(int& value) {
  Integer n;
  const Read r = scanInteger(n);
  // As "%d" leaves it: the low 32 bits of the clamped value.
  if (r == Read::value)
    value = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(clamped(n))));
  return r;
}

Read Input::readUnsigned(unsigned& value) {
  Integer n;
  const Read r = scanInteger(n);
  if (r != Read::value) return r;
  // As strtoul: an overflow gives the largest value, a sign negates modulo 2^64.
  std::uint64_t wide = n.magnitude;
  if (n.negative && !n.saturated) wide = 0 - wide;
  value = static_cast<unsigned>(static_cast<std::uint32_t>(wide));
  return r;
}

// Appends to `text` the longest run of bytes that can start a decimal real:
// sign, digits, one decimal point or comma, exponent, or the words inf,
// infinity and nan.  A comma goes into `text` as the point that the C
// library's conversion (in the C numeric locale) expects.
Read Input::scanRealText(std::string& text) {
  if (skipBlanks() == EOF) return Read::end;
  int c = take();
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    c = take();
  }
  const int lower = std::tolower(c);
  if (lower == 'i' || lower == 'n') {
    const std::string_view word = lower == 'i' ? "infinity" : "nan";
    std::size_t matched = 0;
    while (matched < word.size() && std::tolower(c) == word[matched]) {
      text += static_cast<char>(c);
      ++matched;
      c = take();
    }
    // The byte that broke the word stays in the input, even when the word is
    // refused: a refused "infini" does not take its line end with it.
    giveBack(c);
    // "inf" or "infinity", nothing in between ("infin" is no number).
    if (matched == 3 || matched == word.size()) return Read::value;
    return c == EOF ? Read::end : Read::notNumber;
  }
  bool digits = false;
  for (; isDigit(c); c = take()) {
    text += static_cast<char>(c);
    digits = true;
  }
  if (c == '.' || c == ',') {
    text += '.';
    for (c = take(); isDigit(c); c = take()) {
      text += static_cast<char>(c);
      digits = true;
    }
  }
  if (!digits) {
    giveBack(c);
    return c == EOF ? Read::end : Read::notNumber;
  }
  // As the C library's reads, which can take back only one byte: in "1e+x"
  // the "e+" that starts no exponent is consumed, and 1 is the value.
  if (c == 'e' || c == 'E') {
    text += static_cast<char>(c);
    c = take();
    if (c == '+' || c == '-') {
      text += static_cast<char>(c);
      c = take();
    }
    for (; isDigit(c); c = take()) text += static_cast<char>(c);
  }
  giveBack(c);
  return Read::value;
}

template <typename Real, typename Convert>
Read Input::readReal(Real& value, Convert convert) {
  std::string text;
  const Read r = scanRealText(text);
  if (r == Read::value) {
    // A dangling exponent ("1e") converts as the number before it.
    value = convert(text.c_str(), nullptr);
  }
  return r;
}

Read Input::readFloat(float& value) { return readReal(value, std::strtof); }

Read Input::readDouble(double& value) { return readReal(value, std::strtod); }

Read Input::readChar(char& c) {
  const int byte = take();
  if (byte == EOF) return Read::end;
  if (byte == '\n') ++lineEnds_;
  c = static_cast<char>(byte);
  return Read::value;
}

Read Input::readCharSkippingBlanks(char& c) {
  if (skipBlanks() == EOF) return Read::end;
  return readChar(c);
}

// The text up to the byte for which `ends` holds (that byte stays in the
// input), into a field of `size` bytes: the field keeps the longest start of
// the text made of whole characters that fits before the terminating zero.
template <typename Ends>
Word Input::readBounded(char* field, std::size_t size, Ends ends, Rest rest) {
  const std::size_t room = size > 0 ? size - 1 : 0;
  std::size_t length = 0;
  int c;
  // Whole runs out of the buffer, a byte at a time where it is refilled.
  for (;;) {
    length += takeRun(ends, room - length, field + length);
    c = take();
    if (ends(c) || length == room) break;
    field[length++] = static_cast<char>(c);
  }
  const bool cut = !ends(c);
  if (cut) {
    // The text goes on past the field.  Read on far enough for the character
    // that straddles the field's end (or, in a field with no room, the first
    // one) to be complete, and cut before it when it does not fit.  The
    // characters that lie wholly inside the field are found in the field;
    // the last few, with the bytes read past it, in `tail`.
    std::size_t at = 0;
    while (room - at >= MB_LEN_MAX)
      at += text::characterLength(std::string_view(field + at, room - at));
    char tail[2 * MB_LEN_MAX];
    std::size_t tailLength = room - at;
    std::memcpy(tail, field + at, tailLength);
    const std::size_t enough = std::max<std::size_t>(room, 1) + MB_CUR_MAX - 1;
    std::size_t taken = room;  // the bytes of the text taken so far
    for (; !ends(c) && taken < enough; c = take()) {
      tail[tailLength++] = static_cast<char>(c);
      ++taken;
    }
    const std::string_view last(tail, tailLength);
    length = at + text::wholeCharactersWithin(last, room - at);
    if (rest == Rest::leave) {
      const std::size_t kept = length > 0 ? length : text::characterLength(last);
      giveBack(c);
      giveBackBytes(taken - kept);
      c = EOF;  // already given back
    } else {
      while (!ends(c)) {
        takeRun(ends, end_ - next_, nullptr);
        c = take();
      }
    }
  }
  giveBack(c);
  if (size > 0) field[length] = '\0';
  return {length, cut};
}

Read Input::readWord(char* field, std::size_t size, Word& word, Rest rest) {
  word = {};
  if (size > 0) field[0] = '\0';
  if (skipBlanks() == EOF) return Read::end;
  const bool* const blanks = blanks_;
  word = readBounded(
      field, size, [blanks](int c) { return c == EOF || blanks[c]; }, rest);
  return Read::value;
}

Read Input::readLine(char* field, std::size_t size) {
  if (size > 0) field[0] = '\0';
  const int first = take();
  if (first == EOF) return Read::end;
  giveBack(first);
  readBounded(field, size, [](int c) { return c == EOF || c == '\n'; }, Rest::drop);
  // The line end, or nothing at the end of input.
  if (take() == '\n') ++lineEnds_;
  return Read::value;
}

void Input::discardLine() {
  int c;
  while ((c = take()) != EOF && c != '\n') {
  }
  if (c == '\n') ++lineEnds_;
}

}  // namespace reader
