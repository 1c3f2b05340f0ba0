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

// The length of the control character that starts `s`, 0 when it starts none.
std::size_t controlLength(std::string_view s) {
  const auto first = static_cast<unsigned char>(s[0]);
  if (first < 0x20 || first == 0x7F) return 1;
  if (first == 0xC2 && s.size() > 1) {
    const auto second = static_cast<unsigned char>(s[1]);
    if (second >= 0x80 && second <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

bool hasControlCharacter(std::string_view s) {
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (controlLength(s.substr(at)) != 0) return true;
  }
  return false;
}

std::string shownSafely(std::string_view s) {
  std::string shown;
  shown.reserve(s.size());
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t control = controlLength(s.substr(at));
    if (control == 0) {
      shown += s[at++];
      continue;
    }
    // The C1 controls are the C0 ones with the high bit: "M-" before them.
    const auto code = static_cast<unsigned char>(control == 2 ? s[at + 1] & 0x7F : s[at]);
    if (control == 2) shown += "M-";
    shown += '^';
    shown += code == 0x7F ? '?' : static_cast<char>(code + 0x40);
    at += control;
  }
  return shown;
}

}  // namespace text
