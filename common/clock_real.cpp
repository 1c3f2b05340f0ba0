/*
 * Takes the time from the system's real-time clock and sleeps through signals.
 */
#include <cerrno>
#include <ctime>

#include "clock.h"

namespace wallclock {

Instant now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return {static_cast<std::int64_t>(ts.tv_sec), static_cast<unsigned>(ts.tv_nsec / 1000000)};
}

void pause(unsigned ms) {
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // nanosleep stores the unslept time in left, so a retry sleeps only the remainder.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace wallclock
