#include <gtest/gtest.h>

#include "platform/window/FramePacer.h"

using platform::FramePacer;

namespace {

constexpr double HZ60 = 1.0 / 60;

struct PacingCase {
  const char* name;
  int fps;
  FramePacer::Frame frame;  // repeated until the pacer has settled
  double sleep;             // what it then rests after each frame
};
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

const PacingCase kCases[] = {
    // A software renderer swaps at once: the pacer sleeps out the rest of the frame.
    {"swaps that do not wait sleep to the cap", 60, {0.004, HZ60, true, true}, HZ60 - 0.004},
    {"no swap interval at all sleeps to the cap", 60, {0.004, HZ60, false, true}, HZ60 - 0.004},
    {"a display that says nothing counts as 60 Hz", 60, {0.004, 0, true, true}, HZ60 - 0.004},
    {"a lower cap", 30, {0.004, HZ60, false, true}, 1.0 / 30 - 0.004},
    // Swaps that wait for a 60 Hz display already hold frames to the cap.
    {"honoured vertical sync adds nothing", 60, {HZ60, HZ60, true, true}, 0},
    {"a 144 Hz display keeps its rate under a 144 cap", 144, {1.0 / 144, 1.0 / 144, true, true}, 0},
    // ... but a cap below the display's rate still rests between frames.
    {"a 30 cap on a 60 Hz display", 30, {HZ60, HZ60, true, true}, 1.0 / 30 - HZ60},
    {"frames slower than the cap never sleep", 60, {0.030, HZ60, false, true}, 0},
    {"uncapped never sleeps", 0, {0.001, HZ60, false, true}, 0},
    // Nothing on screen: a slow tick, also when uncapped.
    {"a hidden window ticks slowly", 60, {0.002, HZ60, true, false}, 0.1 - 0.002},
    {"a hidden window ticks slowly when uncapped", 0, {0.002, HZ60, false, false}, 0.1 - 0.002},
};

class FramePacerCase : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacerCase, RestsOnlyForWhatTheDisplayDoesNotWait) {
  const PacingCase& c = GetParam();
  FramePacer pacer(c.fps);
  double sleep = -1;
  for (int i = 0; i < 50; ++i) sleep = pacer.SleepAfter(c.frame);
  EXPECT_NEAR(sleep, c.sleep, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FramePacer, FramePacerCase, ::testing::ValuesIn(kCases));

TEST(FramePacer, OneSlowFrameDoesNotTurnOffTheCap) {
  FramePacer pacer(60);
  for (int i = 0; i < 50; ++i) pacer.SleepAfter({0.004, HZ60, true, true});
  EXPECT_EQ(pacer.SleepAfter({0.050, HZ60, true, true}), 0);  // late: no rest for this one
  EXPECT_FALSE(pacer.VsyncHonoured());
  EXPECT_NEAR(pacer.SleepAfter({0.004, HZ60, true, true}), HZ60 - 0.004, 1e-9);
}

TEST(FramePacer, NoticesWhenTheDriverStartsOrStopsWaitingForTheDisplay) {
  FramePacer pacer(60);
  for (int i = 0; i < 100; ++i) pacer.SleepAfter({HZ60, HZ60, true, true});
  EXPECT_TRUE(pacer.VsyncHonoured());
  // The swaps stop waiting (another driver, a compositor that lets frames through).
  for (int i = 0; i < 100; ++i) pacer.SleepAfter({0.003, HZ60, true, true});
  EXPECT_FALSE(pacer.VsyncHonoured());
  EXPECT_NEAR(pacer.SleepAfter({0.003, HZ60, true, true}), HZ60 - 0.003, 1e-9);
}

}  // namespace
