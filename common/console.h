// Console input shared by every program.
//
// Each reader stands for one formatted read ("%d", "%u", "%f", "%c", " %c",
// "%s") or for a whole line, on any stream, and keeps what such a read does
// to the input: leading white space is skipped (except by readChar and
// readLine), a refused number leaves its text in the input, a word stops at
// the first blank and the rest of the line stays for the next read.  On top
// of that, words and lines are bounded by their field: a field of N bytes
// keeps the longest start of the word (or line) made of whole characters
// that fits in N-1 bytes (the cut falls before a letter that does not fit,
// never inside it), and the rest is read and thrown away.  Characters are
// those of the C library's character type, UTF-8 in the programs.
//
// Reals take a decimal comma as well as a point ("1,5" is 1.5), for people
// who write numbers the French way; integers and printed numbers are as in C.
//
// The rules are the reader's (reader.h), which reads a file of text back the
// same way: each of these readers reads through one, and leaves in the
// stream what it did not use, for the next read.  The ask* helpers are the
// dialogue policies used at the terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "reader.h"

namespace console {

using reader::Read;

// "%d": optional sign and decimal digits.  Out-of-range values end up as the C
// library's conversion leaves them (clamped to the 64-bit range, then reduced
// modulo 2^32), with no undefined behaviour.
Read readInt(int& value, std::FILE* in = stdin);
// "%lld": the same digits kept in 64 bits (clamped to that range), for callers
// that must refuse a number the int range cannot hold instead of wrapping it.
Read readInt64(std::int64_t& value, std::FILE* in = stdin);
// "%u": as "%d", a negative number giving its two's complement (-1 -> 4294967295).
Read readUnsigned(unsigned& value, std::FILE* in = stdin);
// "%f" and "%lf": decimal reals with optional exponent ("1.6e+1", "2e-3"),
// inf, infinity and nan, with a point or a comma before the decimals ("1,5",
// ",5").  Text that starts no exponent after the digits ("1e+x") is consumed
// and the number before it kept, as the C library does; a word cut short
// ("infin", "nax") is refused, the byte that broke it left in the input.
Read readFloat(float& value, std::FILE* in = stdin);
Read readDouble(double& value, std::FILE* in = stdin);

// "%c": the very next byte, white space included.
Read readChar(char& c, std::FILE* in = stdin);
// " %c": the next byte that is not white space.
Read readCharSkippingBlanks(char& c, std::FILE* in = stdin);

// "%s" into a field of `size` bytes (size >= 1); always NUL-terminated.
Read readWord(char* field, std::size_t size, std::FILE* in = stdin);
template <std::size_t N>
Read readWord(char (&field)[N], std::FILE* in = stdin) {
  return readWord(field, N, in);
}

// What a word read into its field was: the bytes stored, whether it was cut.
using reader::Word;
// readWord, telling what the word was.
Read readWord(char* field, std::size_t size, Word& word, std::FILE* in = stdin);
template <std::size_t N>
Read readWord(char (&field)[N], Word& word, std::FILE* in = stdin) {
  return readWord(field, N, word, in);
}

// "%<size-1>s", bounded as readWord: the rest of a longer word, from the
// first character that did not fit, stays in the input for the next read.  A
// field too small for even the first character stays empty and that character
// is dropped, so that a caller reading on always gets further.
Read readWordLeavingRest(char* field, std::size_t size, std::FILE* in = stdin);
template <std::size_t N>
Read readWordLeavingRest(char (&field)[N], std::FILE* in = stdin) {
  return readWordLeavingRest(field, N, in);
}

// A whole line into a field of `size` bytes: the line end is consumed, not
// stored.  A last line without a line end still counts as a line.
Read readLine(char* field, std::size_t size, std::FILE* in = stdin);
template <std::size_t N>
Read readLine(char (&field)[N], std::FILE* in = stdin) {
  return readLine(field, N, in);
}

// Throws away the rest of the current line, its line end included.
void discardLine(std::FILE* in = stdin);

// For a program that sets colours or attributes: when it ends, whichever way
// it ends, "\033[0m" gives the terminal back its normal text.  Only when
// standard output is a terminal, so that piped output stays as printed; it
// goes out before standard output is checked at the end of the run.
void resetTerminalAtEnd();

// Ends the program at the end of input (report::endAtEndOfInput) when `r` is
// Read::end; returns `r` otherwise.
Read quitAtEnd(Read r);

// Reads a number; at end of input ends the program; text that is not a number
// is discarded with the rest of its line and the call returns false.
bool readIntOrDiscard(int& value, std::FILE* in = stdin);
bool readInt64OrDiscard(std::int64_t& value, std::FILE* in = stdin);
bool readFloatOrDiscard(float& value, std::FILE* in = stdin);

// Prints `prompt` as is and reads a number, asking again (after a short French
// line saying a number is expected) as long as the answer is not a number; at
// end of input ends the program.
int askInt(const char* prompt);
unsigned askUnsigned(const char* prompt);
float askFloat(const char* prompt);

// The same dialogue for a caller that goes on past the end of input (the
// hangman module, which takes it as an answer): false at end of input,
// instead of ending.
bool askIntOrEnd(const char* prompt, int& value);

// The line printed before a prompt is asked again.
inline constexpr const char* notANumberMessage = "Saisie incorrecte : un nombre est attendu.\n";

// A word that a person types into a record (a name, a first name, a course)
// is shown later to other people, on their terminals: it must hold at least
// one character, be UTF-8 text and hold no character that would act on their
// screens or hide in them (a C0, DEL or C1 control, a format character such
// as a bidirectional control or a zero-width space, a line separator: see
// text::showsAsItIs).  The line printed when a word is refused:
inline constexpr const char* refusedWordMessage =
    "Mot refusé : il doit avoir au moins un caractère et aucun caractère de contrôle.\n";

// Whether the `length` bytes that a read stored in a field (a NUL byte read
// from the input counts) make a word a record may keep.
bool isRecordWord(const char* field, std::size_t length);

// Prints `prompt` as is and reads a word into a record's field of `size`
// bytes (as readWord: the longest start of whole characters that fits), asking
// again after refusedWordMessage as long as the word is no record word.  The
// field keeps what it held until a word is taken, then holds that word and
// zeros after it.  At end of input ends the program.
void askRecordWord(const char* prompt, char* field, std::size_t size);
template <std::size_t N>
void askRecordWord(const char* prompt, char (&field)[N]) {
  askRecordWord(prompt, field, N);
}

}  // namespace console
