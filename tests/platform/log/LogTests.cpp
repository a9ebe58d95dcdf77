#include <gtest/gtest.h>

#include "platform/log/Log.h"

using platform::Log;
using platform::LogLevel;

// What a player sees on the terminal: messages and warnings always, debug lines only when asked.
TEST(Log, DebugLinesReachTheTerminalOnlyWhenVerboseAndASinkAlways) {
  Log::SetVerbose(false);
  ::testing::internal::CaptureStderr();
  Log::Debug("Radius: {0}", 9);
  Log::Warning("a real fault");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: a real fault\n");

  Log::SetVerbose(true);
  ::testing::internal::CaptureStderr();
  Log::Debug("Play shoot sound: {0}", false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Play shoot sound: False\n");
  Log::SetVerbose(false);

  platform::LogCapture log;
  Log::Debug("{0}", 1);
  ASSERT_EQ(log.Lines(LogLevel::Debug).size(), 1u);
  EXPECT_EQ(log.Lines(LogLevel::Debug)[0], "1");
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}
