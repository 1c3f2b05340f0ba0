/*
 * Checks that the stamp of an instant wraps modulo 2^32 and that the real clock gives a plausible
 * time split into seconds and milliseconds.
 */
#include "clock.h"

#include <gtest/gtest.h>

namespace {

TEST(MillisecondStamp, IsSecondsTimesAThousandPlusMillisecondsModulo2To32) {
  EXPECT_EQ(wallclock::millisecondStamp({1, 234}), 1234u);
  // 4294968 s x 1000 = 4294968000 = 2^32 + 704
  EXPECT_EQ(wallclock::millisecondStamp({4294968, 5}), 709u);
}

TEST(RealClock, GivesMillisecondsBelowAThousand) {
  const wallclock::Instant t = wallclock::now();
  EXPECT_LT(t.milliseconds, 1000u);
  EXPECT_GT(t.seconds, 1600000000);  // after September 2020
}

}  // namespace
