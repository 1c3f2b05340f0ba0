// UTF-8 text taken character by character.
//
// The programs read and print French, so a letter may take several bytes.
// Whatever cuts, pads, reverses or counts text goes through these routines,
// which ask the C library (under the UTF-8 character type chosen at start-up)
// where each character ends.  A byte that starts no valid character counts as
// one character of its own, so broken input still moves on and is never made
// worse.  The columns a text takes on a terminal, which pad and cut the cells
// of a table, come from tables of this module's own, so that a table is laid
// out the same whatever the locale the program runs under.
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
// act on some characters instead of showing them, or show nothing where a
// character stands: the C0 controls (bytes below 0x20, NUL included) and DEL
// (0x7F), the C1 controls U+0080 to U+009F (0xC2 then 0x80 to 0x9F in UTF-8;
// a terminal that honours 8-bit controls takes the raw bytes 0x80 to 0x9F as
// the same, 0x9B starting a command), and the format characters of Unicode
// (category Cf: the bidirectional controls U+202A to U+202E and U+2066 to
// U+2069, which reorder the text after them, the marks U+200E, U+200F and
// U+061C, the zero-width space, joiners and no-break space U+200B to U+200D
// and U+FEFF, the word joiner, the soft hyphen, the tags) and the line and
// paragraph separators U+2028 and U+2029, which break a line in some views.
// Two names that differ by such a character look the same.  Bytes that are
// no UTF-8 text (a stray continuation byte, a character cut short, an
// overlong form, a surrogate, anything past U+10FFFF) have no meaning a
// reader can trust.  Letters with accents, precomposed or combining, the
// apostrophes and the hyphens are none of these.
//
// Whether `s` is UTF-8 text holding none of these: shownSafely gives it back
// as it is.
bool showsAsItIs(std::string_view s);

// `s` as it may safely be shown on a terminal, each of the above made
// visible in plain ASCII: a control in caret notation, as `cat -v` writes it
// ("^[" for ESC, "^?" for DEL, "M-^[" for the C1 control U+009B); a format
// character or a separator by its code ("<U+202E>", "<U+E0001>"); a byte
// that is no UTF-8 text by its value ("\x9B").  Every other character stays
// as it is, so the result is UTF-8 text that shows as it is.
std::string shownSafely(std::string_view s);

// The columns `s` takes on a terminal, by the tables of Unicode 15 (the same
// whatever the C library's character type): a combining mark takes none, an
// East Asian wide or fullwidth character (李, 김) two, every other character
// one, and so does each byte that is no UTF-8 text.  Meant for text that
// shows as it is, such as shownSafely's.
std::size_t width(std::string_view s);

// Bytes of the longest start of `s` that takes at most `columns` columns and
// ends on a whole character, the combining marks after it included: a cut
// never parts a letter from its accents nor halves a wide character.
std::size_t cutToWidth(std::string_view s, std::size_t columns);

// `s` after the blanks that make it `columns` columns wide, right-aligned as
// "%*s" aligns ASCII; `s` as it is when it takes as many or more.
std::string padToWidth(std::string_view s, std::size_t columns);

}  // namespace text
