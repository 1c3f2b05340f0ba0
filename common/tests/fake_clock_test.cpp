#include <gtest/gtest.h>

#include <cstdlib>

#include "clock.h"

namespace {

TEST(FixedClock, ReadsTheListedInstantsThenRepeatsTheLastMovedOnByPauses) {
  // Read once per process: the variable must be set before the first reading.
  setenv("FAKE_CLOCK_MS", "1234,5000999", 1);
  wallclock::Instant t = wallclock::now();
  EXPECT_EQ(t.seconds, 1);
  EXPECT_EQ(t.milliseconds, 234u);
  t = wallclock::now();
  EXPECT_EQ(t.seconds, 5000);
  EXPECT_EQ(t.milliseconds, 999u);
  wallclock::pause(250);
  t = wallclock::now();
  EXPECT_EQ(t.seconds, 5001);
  EXPECT_EQ(t.milliseconds, 249u);
}

}  // namespace
