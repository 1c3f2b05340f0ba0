#include "text.h"

#include <climits>
#include <cwchar>

namespace text {

std::size_t characterLength(std::string_view s) {
  if (s.empty()) return 0;
  std::mbstate_t state{};
  const std::size_t n = std::mbrlen(s.data(), s.size(), &state);
  // (size_t)-1: invalid, (size_t)-2: cut short, 0: the NUL character.
  if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2) || n == 0) return 1;
  return n;
}

std::size_t characterLengthAt(const char* start) {
  std::mbstate_t state{};
  for (std::size_t taken = 1; taken <= MB_LEN_MAX; ++taken) {
    const std::size_t n = std::mbrlen(start + taken - 1, 1, &state);
    if (n == static_cast<std::size_t>(-2)) continue;  // the character goes on
    if (n == static_cast<std::size_t>(-1)) break;     // broken
    return taken;
  }
  return 1;  // a broken character: its first byte alone
}

std::size_t countCharacters(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < s.size(); at += characterLength(s.substr(at))) ++count;
  return count;
}

std::vector<std::string_view> characters(std::string_view s) {
  std::vector<std::string_view> result;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t length = characterLength(s.substr(at));
    result.push_back(s.substr(at, length));
    at += length;
  }
  return result;
}

std::size_t wholeCharactersWithin(std::string_view s, std::size_t maxBytes) {
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t length = characterLength(s.substr(at));
    if (at + length > maxBytes) break;
    at += length;
  }
  return at;
}

std::string reversed(std::string_view s) {
  std::string result;
  result.reserve(s.size());
  const auto parts = characters(s);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) result.append(*it);
  return result;
}

namespace {

// What stands at the start of a text, for showing it.
enum class Kind { plain, control, bidirectional, invalid };

struct Piece {
  Kind kind;
  std::size_t length;  // bytes: 1 for an invalid byte
  char32_t code;       // the character's code; the byte's value when invalid
};

// Decodes by the rules of UTF-8 alone, whatever the C library's character
// type: the shortest form only, no surrogate, nothing past U+10FFFF.
Piece firstPiece(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char first = byte(0);
  const Piece invalid{Kind::invalid, 1, first};
  std::size_t length = 0;
  char32_t code = 0;
  unsigned char low = 0x80;  // the bounds of the second byte
  unsigned char high = 0xBF;
  if (first < 0x80) {
    length = 1;
    code = first;
  } else if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    code = first & 0x1Fu;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    code = first & 0x0Fu;
    if (first == 0xE0) low = 0xA0;   // shorter forms
    if (first == 0xED) high = 0x9F;  // surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    code = first & 0x07u;
    if (first == 0xF0) low = 0x90;   // shorter forms
    if (first == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return invalid;
  }
  if (s.size() < length) return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return invalid;
    code = (code << 6) | (next & 0x3Fu);
  }
  Kind kind = Kind::plain;
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
    kind = Kind::control;
  } else if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) {
    kind = Kind::bidirectional;
  }
  return {kind, length, code};
}

}  // namespace

bool showsAsItIs(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    const Piece piece = firstPiece(s.substr(at));
    if (piece.kind != Kind::plain) return false;
    at += piece.length;
  }
  return true;
}

std::string shownSafely(std::string_view s) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(s.size());
  for (std::size_t at = 0; at < s.size();) {
    const Piece piece = firstPiece(s.substr(at));
    switch (piece.kind) {
      case Kind::plain:
        shown.append(s.substr(at, piece.length));
        break;
      case Kind::control: {
        // The C1 controls are the C0 ones with the high bit: "M-" before them.
        if (piece.code >= 0x80) shown += "M-";
        const char32_t low = piece.code & 0x7Fu;
        shown += '^';
        shown += low == 0x7F ? '?' : static_cast<char>(low + 0x40);
        break;
      }
      case Kind::bidirectional:
        shown += "<U+";
        for (int shift = 12; shift >= 0; shift -= 4) shown += hex[(piece.code >> shift) & 0xFu];
        shown += '>';
        break;
      case Kind::invalid:
        shown += "\\x";
        shown += hex[piece.code >> 4];
        shown += hex[piece.code & 0xFu];
        break;
    }
    at += piece.length;
  }
  return shown;
}

}  // namespace text
