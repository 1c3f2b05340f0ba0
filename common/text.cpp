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

}  // namespace text
