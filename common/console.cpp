#include "console.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace console {
namespace {

bool isBlank(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Skips white space; returns the first other byte (not consumed) or EOF.
int peekAfterBlanks(std::FILE* in) {
  int c;
  while ((c = std::getc(in)) != EOF && isBlank(c)) {
  }
  if (c != EOF) std::ungetc(c, in);
  return c;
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
// sign, digits, one point, exponent, or the words inf, infinity and nan.
Read scanRealText(std::string& text, std::FILE* in) {
  if (peekAfterBlanks(in) == EOF) return Read::end;
  int c = std::getc(in);
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    c = std::getc(in);
  }
  const int lower = std::tolower(c);
  if (lower == 'i' || lower == 'n') {
    const std::string word = lower == 'i' ? "infinity" : "nan";
    std::size_t matched = 0;
    while (matched < word.size() && std::tolower(c) == word[matched]) {
      text += static_cast<char>(c);
      ++matched;
      c = std::getc(in);
    }
    unread(c, in);
    return matched >= 3 ? Read::value : (c == EOF ? Read::end : Read::notNumber);
  }
  bool digits = false;
  for (; isDigit(c); c = std::getc(in)) {
    text += static_cast<char>(c);
    digits = true;
  }
  if (c == '.') {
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
T ask(const char* prompt, Reader reader) {
  T value{};
  std::fputs(prompt, stdout);
  while (!orDiscard(reader(value, stdin), stdin)) {
    std::fputs(notANumberMessage, stdout);
    std::fputs(prompt, stdout);
  }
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

// A word into its field; the bytes past the field are dropped or left unread.
Read scanWord(char* field, std::size_t size, std::FILE* in, bool dropRest) {
  if (size > 0) field[0] = '\0';
  if (peekAfterBlanks(in) == EOF) return Read::end;
  std::size_t length = 0;
  int c;
  while ((c = std::getc(in)) != EOF && !isBlank(c)) {
    if (length + 1 < size) {
      field[length++] = static_cast<char>(c);
    } else if (!dropRest) {
      break;
    }
  }
  unread(c, in);
  if (size > 0) field[length] = '\0';
  return Read::value;
}

}  // namespace

Read readWord(char* field, std::size_t size, std::FILE* in) {
  return scanWord(field, size, in, true);
}

Read readWordLeavingRest(char* field, std::size_t size, std::FILE* in) {
  return scanWord(field, size, in, false);
}

Read readLine(char* field, std::size_t size, std::FILE* in) {
  if (size > 0) field[0] = '\0';
  int c = std::getc(in);
  if (c == EOF) return Read::end;
  std::size_t length = 0;
  for (; c != EOF && c != '\n'; c = std::getc(in)) {
    if (length + 1 < size) field[length++] = static_cast<char>(c);
  }
  if (size > 0) field[length] = '\0';
  return Read::value;
}

void discardLine(std::FILE* in) {
  int c;
  while ((c = std::getc(in)) != EOF && c != '\n') {
  }
}

void quit() {
  std::fflush(stdout);
  std::exit(0);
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

}  // namespace console
