// The fixed clock of the test-only builds (see clock.h).
#include <cstdlib>
#include <string>
#include <vector>

#include "clock.h"

namespace wallclock {
namespace {

struct FixedClock {
  std::vector<std::uint64_t> readings;
  std::size_t next = 0;
  std::uint64_t slept = 0;

  FixedClock() {
    const char* setting = std::getenv("FAKE_CLOCK_MS");
    std::string text = setting != nullptr ? setting : "0";
    std::size_t start = 0;
    // The inclusive bound gives an empty setting one reading, 0, so read() has an element to
    // index.
    while (start <= text.size()) {
      const std::size_t comma = text.find(',', start);
      const std::string item = text.substr(start, comma - start);
      readings.push_back(std::strtoull(item.c_str(), nullptr, 10));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }

  std::uint64_t read() {
    const std::uint64_t value = readings[next];
    if (next + 1 < readings.size()) ++next;
    // Pauses shift the readings that follow them: with "1000,2000", now(), pause(500), now() gives
    // 1000 then 2500 ms.
    return value + slept;
  }
};

// Built on first use, so the environment is read once and now() and pause() share one state.
FixedClock& fixedClock() {
  static FixedClock clock;
  return clock;
}

}  // namespace

Instant now() {
  const std::uint64_t ms = fixedClock().read();
  return {static_cast<std::int64_t>(ms / 1000), static_cast<unsigned>(ms % 1000)};
}

void pause(unsigned ms) { fixedClock().slept += ms; }

}  // namespace wallclock
