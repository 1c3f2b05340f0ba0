// UTF-8 text taken character by character.
//
// The programs read and print French, so a letter may take several bytes.
// Whatever cuts, pads, reverses or counts text goes through these routines,
// which ask the C library (under the UTF-8 character type chosen at start-up)
// where each character ends.  A byte that starts no valid character counts as
// one character of its own, so broken input still moves on and is never made
// worse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Bytes of the character that starts `s` (1 for an invalid or cut byte; 0
// for empty text).
std::size_t characterLength(std::string_view s);

// The same for a character measured in place, in a buffer that need hold
// nothing after it (no terminator): its bytes are read one at a time and
// none past the character.  A zero byte is a character of one byte.
std::size_t characterLengthAt(const char* start);

// Number of characters in `s`.
std::size_t countCharacters(std::string_view s);

// The characters of `s` in order, each a view into `s`.
std::vector<std::string_view> characters(std::string_view s);

// Bytes of the longest start of `s` that holds whole characters only and
// fits in `maxBytes`.
std::size_t wholeCharactersWithin(std::string_view s, std::size_t maxBytes);

// `s` with its characters in reverse order.
std::string reversed(std::string_view s);

// Whether `s` holds a control character: a byte below 0x20 (NUL included),
// DEL (0x7F), or one of the C1 controls U+0080 to U+009F (0xC2 then 0x80 to
// 0x9F).  A terminal acts on such characters instead of showing them, so a
// name that holds one could clear or rewrite the screen of whoever reads it.
bool hasControlCharacter(std::string_view s);

// `s` as it may safely be shown on a terminal: every control character made
// visible in caret notation, as `cat -v` writes it ("^[" for ESC, "^?" for
// DEL, "M-^[" for the C1 control U+009B), every other character as it is.
std::string shownSafely(std::string_view s);

}  // namespace text
