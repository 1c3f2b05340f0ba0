// The wall clock, as the programs that seed their random draws see it.
//
// Programs link either the real clock (library `clock`) or, in test-only
// builds, the fixed clock (library `clock_fake`), whose readings come from the
// environment variable FAKE_CLOCK_MS: a comma-separated list of instants in
// milliseconds since the epoch, one per reading, the last one repeated.  The
// fixed clock's pause returns at once and moves the clock on by the pause.
#pragma once

#include <cstdint>

namespace wallclock {

struct Instant {
  std::int64_t seconds;       // since the epoch
  unsigned milliseconds;      // 0 to 999
};

Instant now();

// Sleeps for `ms` milliseconds (resumed when a signal cuts it short).
void pause(unsigned ms);

// seconds x 1000 + milliseconds, in unsigned 32-bit arithmetic: the seed that
// the random draws use.
inline std::uint32_t millisecondStamp(Instant t) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t.seconds)) * 1000u +
         t.milliseconds;
}

}  // namespace wallclock
