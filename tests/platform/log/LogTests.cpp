/*
 * Checks which log lines reach stderr and which reach a capture, and how oversized values are
 * shortened.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"

using platform::Log;
using platform::LogLevel;

// What a player sees on the terminal: messages and warnings always, debug lines only when asked.
TEST(Log, DebugLinesReachTheTerminalOnlyWhenVerboseAndASinkAlways) {
  // The verbose switch is shared by the whole process, so it is set explicitly here and turned off
  // again after use.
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

  // Verbose is off again here, yet the capture still receives the debug line.
  platform::LogCapture log;
  Log::Debug("{0}", 1);
  ASSERT_EQ(log.Lines(LogLevel::Debug).size(), 1u);
  EXPECT_EQ(log.Lines(LogLevel::Debug)[0], "1");
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

TEST(Log, ALongValueIsShownByItsBeginningAndLength) {
  platform::LogCapture log;
  // The first character takes two bytes in UTF-8, so the length is 2 + 1048576 = 1048578 bytes.
  const std::string huge = "\xC3\xA9" + std::string(1 << 20, 'x');
  platform::Log::Warning("[Save] {0} is damaged: {1}", "UnlockedSkins.json", huge);
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0];
  EXPECT_LT(line.size(), 300u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(line.rfind("[Save] UnlockedSkins.json is damaged: \xC3\xA9xxx", 0), 0u) << line;
  EXPECT_NE(line.find("... (1048578 bytes)"), std::string::npos) << line;
  // Values of a normal length are left whole.
  platform::Log::Message("{0}", std::string(platform::Log::MAX_VALUE_BYTES, 'y'));
  EXPECT_EQ(log.Lines()[1].size(), platform::Log::MAX_VALUE_BYTES);
}
