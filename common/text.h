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

// Names that people type are shown later on other people's terminals, which
// act on some characters instead of showing them: the C0 controls (bytes
// below 0x20, NUL included) and DEL (0x7F), the C1 controls U+0080 to U+009F
// (0xC2 then 0x80 to 0x9F in UTF-8; a terminal that honours 8-bit controls
// takes the raw bytes 0x80 to 0x9F as the same, 0x9B starting a command),
// and the bidirectional controls U+202A to U+202E and U+2066 to U+2069,
// which reorder the text after them.  Bytes that are no UTF-8 text (a
// stray continuation byte, a character cut short, an overlong form, a
// surrogate, anything past U+10FFFF) have no meaning a reader can trust.
//
// Whether `s` is UTF-8 text holding none of these: shownSafely gives it back
// as it is.
bool showsAsItIs(std::string_view s);

// `s` as it may safely be shown on a terminal, each of the above made
// visible in plain ASCII: a control in caret notation, as `cat -v` writes it
// ("^[" for ESC, "^?" for DEL, "M-^[" for the C1 control U+009B); a
// bidirectional control by its code ("<U+202E>"); a byte that is no UTF-8
// text by its value ("\x9B").  Every other character stays as it is, so the
// result is UTF-8 text whose characters are the columns it takes.
std::string shownSafely(std::string_view s);

}  // namespace text
