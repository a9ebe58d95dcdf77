/*
 * Makes impact and vibration requests and checks the counters and the debug log, where each
 * request leaves one line.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/Haptics.h"

using platform::HapticImpact;

TEST(Haptics, CountsAndLogsEveryRequest) {
  platform::LogCapture log;
  platform::Haptics haptics;
  haptics.Impact(HapticImpact::Light, false);
  haptics.Impact(HapticImpact::Light, false);
  haptics.Impact(HapticImpact::Heavy, true);
  haptics.Vibrate(40);
  haptics.Vibrate({0, 30, 50, 30});
  EXPECT_EQ(haptics.ImpactCount(HapticImpact::Light), 2);
  EXPECT_EQ(haptics.ImpactCount(HapticImpact::Medium), 0);
  // Without an argument the count covers all strengths: 2 light and 1 heavy make 3, and the 2
  // vibrations are counted apart.
  EXPECT_EQ(haptics.ImpactCount(), 3);
  EXPECT_EQ(haptics.VibrationCount(), 2);
  EXPECT_EQ(log.Lines(platform::LogLevel::Debug).size(), 5u);  // a desktop has no motor: chatter for --verbose
  EXPECT_TRUE(log.Contains("[Haptics] Vibrate pattern [0 30 50 30] ms"));
  haptics.ResetCounts();
  EXPECT_EQ(haptics.ImpactCount() + haptics.VibrationCount(), 0);
}
