// The console readers on arbitrary input: every sequence of reads must end at
// the end of the input, keep each word inside its field, and never cut a
// character of valid UTF-8 text in two.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console.h"
#include "text.h"

namespace {

void checkWord(const char* field, std::size_t size, bool validText) {
  const std::size_t length = std::strlen(field);
  if (length >= size) std::abort();
  if (validText && text::wholeCharactersWithin(field, length) != length) std::abort();
}

bool isValidUtf8(const std::uint8_t* data, std::size_t size) {
  std::mbstate_t state{};
  const char* bytes = reinterpret_cast<const char*>(data);
  for (std::size_t at = 0; at < size;) {
    const std::size_t n = std::mbrlen(bytes + at, size - at, &state);
    if (n == 0) {
      ++at;
    } else if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      return false;
    } else {
      at += n;
    }
  }
  return true;
}

// One read of the kind chosen by `kind`; false at the end of the input.
bool readOnce(unsigned kind, std::FILE* in, bool validText) {
  console::Read r = console::Read::end;
  switch (kind % 9) {
    case 0: { int v; r = console::readInt(v, in); break; }
    case 1: { std::int64_t v; r = console::readInt64(v, in); break; }
    case 2: { unsigned v; r = console::readUnsigned(v, in); break; }
    case 3: { float v; r = console::readFloat(v, in); break; }
    case 4: { double v; r = console::readDouble(v, in); break; }
    case 5: { char c; r = console::readCharSkippingBlanks(c, in); break; }
    case 6: { char w[8]; r = console::readWord(w, in); checkWord(w, sizeof w, validText); break; }
    case 7: {
      char w[5];
      r = console::readWordLeavingRest(w, in);
      checkWord(w, sizeof w, validText);
      break;
    }
    default: { char l[12]; r = console::readLine(l, in); checkWord(l, sizeof l, validText); break; }
  }
  // A refused number stays in the input: drop its line, as the dialogues do.
  if (r == console::Read::notNumber) console::discardLine(in);
  return r != console::Read::end;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned plan = data[0];
  const bool validText = isValidUtf8(data + 1, size - 1);
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "r");
  if (in == nullptr) return 0;
  // Each read takes at least one byte or a line, so the input bounds the reads.
  std::size_t reads = 0;
  for (unsigned kind = plan; readOnce(kind, in, validText); kind = kind * 7 + 3) {
    if (++reads > 2 * size + 2) std::abort();
  }
  std::fclose(in);
  return 0;
}
