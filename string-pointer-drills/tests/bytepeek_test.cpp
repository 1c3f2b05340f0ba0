#include <gtest/gtest.h>
#include <regex.h>

#include <string>
#include <vector>

#include "transcript.h"

namespace {

// POSIX extended regular expressions (std::regex trips a false
// maybe-uninitialized warning of g++ 12 in the sanitizer build).
class Pattern {
 public:
  explicit Pattern(const char* expression) {
    ok_ = regcomp(&compiled_, expression, REG_EXTENDED) == 0;
  }
  ~Pattern() {
    if (ok_) regfree(&compiled_);
  }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // The groups of a match of the whole text, or nothing.
  std::vector<std::string> match(const std::string& text) const {
    std::vector<regmatch_t> groups(compiled_.re_nsub + 1);
    if (!ok_ || regexec(&compiled_, text.c_str(), groups.size(), groups.data(), 0) != 0) return {};
    std::vector<std::string> found;
    for (const regmatch_t& g : groups)
      found.push_back(text.substr(static_cast<std::size_t>(g.rm_so),
                                  static_cast<std::size_t>(g.rm_eo - g.rm_so)));
    return found;
  }

 private:
  regex_t compiled_{};
  bool ok_ = false;
};

}  // namespace

// The addresses change from run to run: check the shape of each line, the
// byte values in memory order and that the four addresses follow each other.
TEST(Bytepeek, BytesInMemoryOrderAtConsecutiveAddresses) {
  const transcript::Result r = transcript::run({"bytepeek"});
  ASSERT_EQ(r.status, 0) << transcript::describe(r);

  const Pattern lines(
      "^adr : ([0-9A-F]{1,8})  -> val octet : 4\n"
      "adr : ([0-9A-F]{1,8})  -> val octet : 3\n"
      "adr : ([0-9A-F]{1,8})  -> val octet : 2\n"
      "adr : ([0-9A-F]{1,8})  -> val octet : 1\n$");
  const std::vector<std::string> m = lines.match(r.out);
  ASSERT_EQ(m.size(), 5u) << r.out;

  const unsigned long first = std::stoul(m[1], nullptr, 16);
  for (unsigned i = 1; i < 4; ++i) {
    const unsigned long expected = (first + i) & 0xFFFFFFFFul;
    EXPECT_EQ(std::stoul(m[i + 1], nullptr, 16), expected) << r.out;
  }
}
