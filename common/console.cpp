/*
 * Reads numbers, characters, words and lines from a stdio stream, and builds the terminal
 * dialogues on those reads. A read reports a value, text that is not a number, or the end of
 * input, and the layers above differ in how they answer the last two. The OrDiscard functions drop
 * the refused line and return false, while the number dialogues drop it and prompt again. Both end
 * the program at end of input, except askIntOrEnd, which returns false there.
 */
#include "console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "reader.h"
#include "report.h"
#include "text.h"

namespace console {
namespace {

// The end of input is dealt with first, so only a value or a refused number gets past it. On "abc
// 12" the whole line goes, and the 12 is not taken by the next read.
bool orDiscard(Read r, std::FILE* in) {
  quitAtEnd(r);
  if (r == Read::notNumber) discardLine(in);
  return r == Read::value;
}

template <typename T, typename Reader>
bool askUntilEnd(const char* prompt, T& value, Reader readValue) {
  std::fputs(prompt, stdout);
  for (;;) {
    const Read r = readValue(value, stdin);
    if (r != Read::notNumber) return r == Read::value;
    // The refused text is still in the stream: without this the next turn would meet it again and
    // the loop would never end.
    discardLine(stdin);
    std::fputs(notANumberMessage, stdout);
    std::fputs(prompt, stdout);
  }
}

template <typename T, typename Reader>
T ask(const char* prompt, Reader readValue) {
  T value{};
  if (!askUntilEnd(prompt, value, readValue)) report::endAtEndOfInput();
  return value;
}

}  // namespace

// Each read goes through a reader of its own, which hands the stream back
// what it took and did not use: the stream stays the one place where the
// input stands, for the next read and for whatever else reads it.
Read readInt64(std::int64_t& value, std::FILE* in) {
  return reader::StreamInput(in).readInt64(value);
}

Read readInt(int& value, std::FILE* in) { return reader::StreamInput(in).readInt(value); }

Read readUnsigned(unsigned& value, std::FILE* in) {
  return reader::StreamInput(in).readUnsigned(value);
}

Read readFloat(float& value, std::FILE* in) { return reader::StreamInput(in).readFloat(value); }

Read readDouble(double& value, std::FILE* in) { return reader::StreamInput(in).readDouble(value); }

Read readChar(char& c, std::FILE* in) { return reader::StreamInput(in).readChar(c); }

Read readCharSkippingBlanks(char& c, std::FILE* in) {
  return reader::StreamInput(in).readCharSkippingBlanks(c);
}

Read readWord(char* field, std::size_t size, std::FILE* in) {
  Word ignored;
  return reader::StreamInput(in).readWord(field, size, ignored);
}

Read readWord(char* field, std::size_t size, Word& word, std::FILE* in) {
  return reader::StreamInput(in).readWord(field, size, word);
}

Read readWordLeavingRest(char* field, std::size_t size, std::FILE* in) {
  Word ignored;
  return reader::StreamInput(in).readWord(field, size, ignored, reader::Rest::leave);
}

Read readLine(char* field, std::size_t size, std::FILE* in) {
  return reader::StreamInput(in).readLine(field, size);
}

void discardLine(std::FILE* in) { reader::StreamInput(in).discardLine(); }

void resetTerminalAtEnd() {
  // The static's initialiser runs once, so repeated calls register a single handler. Whether
  // output is a terminal is tested when the handler runs, not here.
  static const bool registered = std::atexit([] {
    if (isatty(STDOUT_FILENO) == 1) std::fputs("\033[0m", stdout);
  }) == 0;
  static_cast<void>(registered);
}

Read quitAtEnd(Read r) {
  if (r == Read::end) report::endAtEndOfInput();
  return r;
}

bool readIntOrDiscard(int& value, std::FILE* in) { return orDiscard(readInt(value, in), in); }
bool readInt64OrDiscard(std::int64_t& value, std::FILE* in) {
  return orDiscard(readInt64(value, in), in);
}
bool readFloatOrDiscard(float& value, std::FILE* in) {
  return orDiscard(readFloat(value, in), in);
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

bool isRecordWord(const char* field, std::size_t length) {
  return length > 0 && text::showsAsItIs(std::string_view(field, length));
}

void askRecordWord(const char* prompt, char* field, std::size_t size) {
  // Words are tried out in a buffer of the field's own size, so a refused one never touches the
  // caller's record. The final copy takes all the bytes: with a size of 8, "Ana" gives three
  // letters and five zeros.
  std::string word(size, '\0');
  for (;;) {
    // Nothing of a refused word stays behind the next one's terminating
    // zero: records are written to files byte for byte.
    std::fill(word.begin(), word.end(), '\0');
    std::fputs(prompt, stdout);
    Word read;
    // Unlike the number dialogues, a refusal here discards no line: a further word already typed
    // on it answers the next prompt.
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

}  // namespace console
