#include "console.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "report.h"
#include "text.h"

namespace console {
namespace {

bool isBlank(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Skips white space; returns the first other byte (not consumed) or EOF.
int peekAfterBlanks(std::FILE* in) {
  std::size_t lineEnds = 0;
  return skipBlanks(in, lineEnds);
}

void unread(int c, std::FILE* in) {
  if (c != EOF) std::ungetc(c, in);
}

// Sign and magnitude of a decimal integer, the magnitude saturated at 2^64-1.
struct Integer {
  bool negative = false;
  std::uint64_t magnitude = 0;
  bool saturated = false;
};

Read scanInteger(Integer& n, std::FILE* in) {
  if (peekAfterBlanks(in) == EOF) return Read::end;
  int c = std::getc(in);
  if (c == '+' || c == '-') {
    n.negative = c == '-';
    c = std::getc(in);
  }
  if (!isDigit(c)) {
    unread(c, in);
    return c == EOF ? Read::end : Read::notNumber;
  }
  constexpr std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
  for (; isDigit(c); c = std::getc(in)) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (n.magnitude > (limit - digit) / 10) {
      n.saturated = true;
      n.magnitude = limit;
    } else if (!n.saturated) {
      n.magnitude = n.magnitude * 10 + digit;
    }
  }
  unread(c, in);
  return Read::value;
}

// Appends to `text` the longest run of bytes that can start a decimal real:
// sign, digits, one decimal point or comma, exponent, or the words inf,
// infinity and nan.  A comma goes into `text` as the point that the C
// library's conversion (in the C numeric locale) expects.
Read scanRealText(std::string& text, std::FILE* in) {
  if (peekAfterBlanks(in) == EOF) return Read::end;
  int c = std::getc(in);
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    c = std::getc(in);
  }
  const int lower = std::tolower(c);
  if (lower == 'i' || lower == 'n') {
    const std::string_view word = lower == 'i' ? "infinity" : "nan";
    std::size_t matched = 0;
    while (matched < word.size() && std::tolower(c) == word[matched]) {
      text += static_cast<char>(c);
      ++matched;
      c = std::getc(in);
    }
    // The byte that broke the word stays in the input, even when the word is
    // refused: a refused "infini" does not take its line end with it.
    unread(c, in);
    // "inf" or "infinity", nothing in between ("infin" is no number).
    if (matched == 3 || matched == word.size()) return Read::value;
    return c == EOF ? Read::end : Read::notNumber;
  }
  bool digits = false;
  for (; isDigit(c); c = std::getc(in)) {
    text += static_cast<char>(c);
    digits = true;
  }
  if (c == '.' || c == ',') {
    text += '.';
    for (c = std::getc(in); isDigit(c); c = std::getc(in)) {
      text += static_cast<char>(c);
      digits = true;
    }
  }
  if (!digits) {
    unread(c, in);
    return c == EOF ? Read::end : Read::notNumber;
  }
  // As the C library's reads, which can take back only one byte: in "1e+x"
  // the "e+" that starts no exponent is consumed, and 1 is the value.
  if (c == 'e' || c == 'E') {
    text += static_cast<char>(c);
    c = std::getc(in);
    if (c == '+' || c == '-') {
      text += static_cast<char>(c);
      c = std::getc(in);
    }
    for (; isDigit(c); c = std::getc(in)) text += static_cast<char>(c);
  }
  unread(c, in);
  return Read::value;
}

template <typename Real, typename Convert>
Read readReal(Real& value, std::FILE* in, Convert convert) {
  std::string text;
  const Read r = scanRealText(text, in);
  if (r == Read::value) {
    // A dangling exponent ("1e") converts as the number before it.
    value = convert(text.c_str(), nullptr);
  }
  return r;
}

bool orDiscard(Read r, std::FILE* in) {
  quitAtEnd(r);
  if (r == Read::notNumber) discardLine(in);
  return r == Read::value;
}

template <typename T, typename Reader>
bool askUntilEnd(const char* prompt, T& value, Reader reader) {
  std::fputs(prompt, stdout);
  for (;;) {
    const Read r = reader(value, stdin);
    if (r != Read::notNumber) return r == Read::value;
    discardLine(stdin);
    std::fputs(notANumberMessage, stdout);
    std::fputs(prompt, stdout);
  }
}

template <typename T, typename Reader>
T ask(const char* prompt, Reader reader) {
  T value{};
  if (!askUntilEnd(prompt, value, reader)) quit();
  return value;
}

}  // namespace

Read readInt64(std::int64_t& value, std::FILE* in) {
  Integer n;
  const Read r = scanInteger(n, in);
  if (r != Read::value) return r;
  // As strtoll: clamp to the 64-bit signed range.
  constexpr std::uint64_t maxLong = std::numeric_limits<std::int64_t>::max();
  if (n.negative) {
    value = n.magnitude > maxLong ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(n.magnitude);
  } else {
    value = n.magnitude > maxLong ? std::numeric_limits<std::int64_t>::max()
                                  : static_cast<std::int64_t>(n.magnitude);
  }
  return r;
}

Read readInt(int& value, std::FILE* in) {
  std::int64_t wide = 0;
  const Read r = readInt64(wide, in);
  // As "%d" leaves it: the low 32 bits of the clamped value.
  if (r == Read::value)
    value = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
  return r;
}

Read readUnsigned(unsigned& value, std::FILE* in) {
  Integer n;
  const Read r = scanInteger(n, in);
  if (r != Read::value) return r;
  // As strtoul: an overflow gives the largest value, a sign negates modulo 2^64.
  std::uint64_t wide = n.magnitude;
  if (n.negative && !n.saturated) wide = 0 - wide;
  value = static_cast<unsigned>(static_cast<std::uint32_t>(wide));
  return r;
}

Read readFloat(float& value, std::FILE* in) { return readReal(value, in, std::strtof); }

Read readDouble(double& value, std::FILE* in) { return readReal(value, in, std::strtod); }

Read readChar(char& c, std::FILE* in) {
  const int byte = std::getc(in);
  if (byte == EOF) return Read::end;
  c = static_cast<char>(byte);
  return Read::value;
}

Read readCharSkippingBlanks(char& c, std::FILE* in) {
  if (peekAfterBlanks(in) == EOF) return Read::end;
  return readChar(c, in);
}

namespace {

bool endsWord(int c) { return c == EOF || isBlank(c); }
bool endsLine(int c) { return c == EOF || c == '\n'; }

enum class Rest { drop, leave };

// Takes back bytes already read, the last one first.  The C standard promises
// one byte of push-back only; the GNU C library takes back as many as were
// read (those just read are still in the stream's buffer, and past its start
// it keeps a push-back area of its own).
void unreadBytes(std::string_view bytes, std::FILE* in) {
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
    std::ungetc(static_cast<unsigned char>(*it), in);
}

// The text up to the byte for which `ends` holds (that byte stays in the
// input), into a field of `size` bytes: the field keeps the longest start of
// the text made of whole characters that fits before the terminating zero.
// The rest of the text is read and dropped, or left in the input from the
// first character that did not fit; when not even the first one fits, that
// one is dropped all the same, so that every read moves the input on.
template <typename Ends>
Word readBounded(char* field, std::size_t size, std::FILE* in, Ends ends, Rest rest) {
  const std::size_t room = size > 0 ? size - 1 : 0;
  std::size_t length = 0;
  int c = std::getc(in);
  for (; !ends(c) && length < room; c = std::getc(in)) field[length++] = static_cast<char>(c);
  const bool cut = !ends(c);
  if (cut) {
    // The text goes on past the field.  Read on far enough for the character
    // that straddles the field's end (or, in a field with no room, the first
    // one) to be complete, and cut before it when it does not fit.
    std::string head(field, length);
    const std::size_t enough = std::max<std::size_t>(room, 1) + MB_CUR_MAX - 1;
    for (; !ends(c) && head.size() < enough; c = std::getc(in)) head += static_cast<char>(c);
    length = text::wholeCharactersWithin(head, room);
    if (rest == Rest::leave) {
      const std::size_t taken = length > 0 ? length : text::characterLength(head);
      unread(c, in);
      unreadBytes(std::string_view(head).substr(taken), in);
      c = EOF;  // already taken back
    } else {
      while (!ends(c)) c = std::getc(in);
    }
  }
  unread(c, in);
  if (size > 0) field[length] = '\0';
  return {length, cut};
}

Read scanWord(char* field, std::size_t size, std::FILE* in, Rest rest, Word& word) {
  word = {};
  if (size > 0) field[0] = '\0';
  if (peekAfterBlanks(in) == EOF) return Read::end;
  word = readBounded(field, size, in, endsWord, rest);
  return Read::value;
}

Read scanWord(char* field, std::size_t size, std::FILE* in, Rest rest) {
  Word ignored;
  return scanWord(field, size, in, rest, ignored);
}

}  // namespace

Read readWord(char* field, std::size_t size, std::FILE* in) {
  return scanWord(field, size, in, Rest::drop);
}

Read readWord(char* field, std::size_t size, Word& word, std::FILE* in) {
  return scanWord(field, size, in, Rest::drop, word);
}

Read readWordLeavingRest(char* field, std::size_t size, std::FILE* in) {
  return scanWord(field, size, in, Rest::leave);
}

Read readLine(char* field, std::size_t size, std::FILE* in) {
  if (size > 0) field[0] = '\0';
  const int first = std::getc(in);
  if (first == EOF) return Read::end;
  std::ungetc(first, in);
  readBounded(field, size, in, endsLine, Rest::drop);
  std::getc(in);  // the line end, or nothing at the end of input
  return Read::value;
}

void discardLine(std::FILE* in) {
  int c;
  while ((c = std::getc(in)) != EOF && c != '\n') {
  }
}

int skipBlanks(std::FILE* in, std::size_t& lineEnds) {
  int c;
  while ((c = std::getc(in)) != EOF && isBlank(c)) {
    if (c == '\n') ++lineEnds;
  }
  unread(c, in);
  return c;
}

// The status rule and the end are the report's.
void recordFailure() { report::recordFailure(); }
int exitStatus() { return report::statusSoFar(); }

void quit() { report::endAtEndOfInput(); }

void resetTerminalAtEnd() {
  static const bool registered = std::atexit([] {
    if (isatty(STDOUT_FILENO) == 1) std::fputs("\033[0m", stdout);
  }) == 0;
  static_cast<void>(registered);
}

Read quitAtEnd(Read r) {
  if (r == Read::end) quit();
  return r;
}

bool readIntOrDiscard(int& value, std::FILE* in) { return orDiscard(readInt(value, in), in); }
bool readInt64OrDiscard(std::int64_t& value, std::FILE* in) {
  return orDiscard(readInt64(value, in), in);
}
bool readUnsignedOrDiscard(unsigned& value, std::FILE* in) {
  return orDiscard(readUnsigned(value, in), in);
}
bool readFloatOrDiscard(float& value, std::FILE* in) {
  return orDiscard(readFloat(value, in), in);
}
bool readDoubleOrDiscard(double& value, std::FILE* in) {
  return orDiscard(readDouble(value, in), in);
}

int askInt(const char* prompt) {
  return ask<int>(prompt, [](int& v, std::FILE* in) { return readInt(v, in); });
}
unsigned askUnsigned(const char* prompt) {
  return ask<unsigned>(prompt, [](unsigned& v, std::FILE* in) { return readUnsigned(v, in); });
}
float askFloat(const char* prompt) {
  return ask<float>(prompt, [](float& v, std::FILE* in) { return readFloat(v, in); });
}
double askDouble(const char* prompt) {
  return ask<double>(prompt, [](double& v, std::FILE* in) { return readDouble(v, in); });
}

bool isRecordWord(const char* field, std::size_t length) {
  return length > 0 && text::showsAsItIs(std::string_view(field, length));
}

void askRecordWord(const char* prompt, char* field, std::size_t size) {
  std::string word(size, '\0');
  for (;;) {
    // Nothing of a refused word stays behind the next one's terminating
    // zero: records are written to files byte for byte.
    std::fill(word.begin(), word.end(), '\0');
    std::fputs(prompt, stdout);
    Word read;
    quitAtEnd(readWord(word.data(), size, read, stdin));
    if (isRecordWord(word.data(), read.length)) {
      std::memcpy(field, word.data(), size);
      return;
    }
    std::fputs(refusedWordMessage, stdout);
  }
}

bool askIntOrEnd(const char* prompt, int& value) {
  return askUntilEnd(prompt, value, [](int& v, std::FILE* in) { return readInt(v, in); });
}
bool askFloatOrEnd(const char* prompt, float& value) {
  return askUntilEnd(prompt, value, [](float& v, std::FILE* in) { return readFloat(v, in); });
}

}  // namespace console
