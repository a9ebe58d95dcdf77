// The keyboard and the game controller as a frame sees them, and the script lines that drive them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/automation/ScriptDriver.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/routine/Time.h"
#include "support/World.h"

using namespace platform;

namespace {

class KeyboardAndPad : public ::testing::Test {
 protected:
  fortfire::testing::World world;
  void Frame() { world.engine().StepFrames(1); }
};

// The frame after the press tells the two queries apart: IsDown stays true while the key is held,
// whereas WasPressedThisFrame is true for the first frame only.
TEST_F(KeyboardAndPad, AKeyActsFromTheNextFrameAndATapWithinOneFrameStillCounts) {
  Keyboard::InjectPress(Key::Up);
  EXPECT_FALSE(Keyboard::IsDown(Key::Up));
  Frame();
  EXPECT_TRUE(Keyboard::IsDown(Key::Up));
  EXPECT_TRUE(Keyboard::WasPressedThisFrame(Key::Up));
  Frame();
  EXPECT_TRUE(Keyboard::IsDown(Key::Up));
  EXPECT_FALSE(Keyboard::WasPressedThisFrame(Key::Up)) << "a held key is pressed once";
  Keyboard::InjectPress(Key::Up);  // a repeat that slipped through changes nothing
  Frame();
  EXPECT_FALSE(Keyboard::WasPressedThisFrame(Key::Up));
  Keyboard::InjectRelease(Key::Up);
  Frame();
  EXPECT_FALSE(Keyboard::IsDown(Key::Up));
  EXPECT_TRUE(Keyboard::WasReleasedThisFrame(Key::Up));

  // Down and up before the frame: pressed (and let go) in it, not held after it.
  Keyboard::InjectPress(Key::Space);
  Keyboard::InjectRelease(Key::Space);
  Frame();
  EXPECT_TRUE(Keyboard::WasPressedThisFrame(Key::Space));
  EXPECT_FALSE(Keyboard::IsDown(Key::Space));
  EXPECT_FALSE(Keyboard::WasPressedThisFrame(Key::Enter));
}

TEST(InputNames, KeysButtonsAndAxesAreNamedBothWays) {
  // Running up to Count covers newly added values without a change here. Two values sharing a name
  // would fail, since a name can lead back to only one of them.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(i))), static_cast<Key>(i)) << KeyName(static_cast<Key>(i));
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
    EXPECT_EQ(PadButtonFromName(PadButtonName(static_cast<PadButton>(i))), static_cast<PadButton>(i));
  // Lookup accepts other spellings and ignores case, but keys and pad buttons keep separate sets
  // of names. An unknown or empty name gives nullopt.
  EXPECT_EQ(KeyFromName("return"), Key::Enter);
  EXPECT_EQ(KeyFromName("ESC"), Key::Escape);
  EXPECT_EQ(KeyFromName("leftshoulder"), std::nullopt);
  EXPECT_EQ(PadButtonFromName("leftshoulder"), PadButton::LeftShoulder);
  EXPECT_EQ(PadAxisFromName("RightTrigger"), PadAxis::RightTrigger);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
}

TEST_F(KeyboardAndPad, SticksLoseTheirDeadZoneAndAxesStayInTheirRange) {
  struct Case { float x, y; Vector2 want; };
  const float zone = Gamepad::DEAD_ZONE;
  const Case cases[] = {
      {0.1f, -0.1f, {0, 0}},                      // resting slack
      {zone, 0, {0, 0}},                          // the zone's edge is still rest
      {0.6f, 0, {(0.6f - zone) / (1 - zone), 0}}, // measured from the edge
      {0, -1, {0, -1}},                           // full travel down
      {1, 1, {std::sqrt(0.5f), std::sqrt(0.5f)}}, // a corner is no longer than full travel
  };
  for (const Case& c : cases) {
    // Both axes are set in each case, so none inherits a value from the case before.
    Gamepad::InjectAxis(PadAxis::LeftX, c.x);
    Gamepad::InjectAxis(PadAxis::LeftY, c.y);
    Frame();
    EXPECT_NEAR(Gamepad::LeftStick().x, c.want.x, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(Gamepad::LeftStick().y, c.want.y, 1e-5f) << c.x << "," << c.y;
  }
  // NaN fails every ordinary comparison, so a plain range check can let it through; it has to read
  // as 0. The other two lie outside their ranges and are pulled to the nearest end, -0.5 to 0 for
  // a trigger and 7 to 1 for a stick.
  Gamepad::InjectAxis(PadAxis::RightX, std::numeric_limits<float>::quiet_NaN());
  Gamepad::InjectAxis(PadAxis::LeftTrigger, -0.5f);
  Gamepad::InjectAxis(PadAxis::RightY, 7.0f);
  Frame();
  EXPECT_EQ(Gamepad::RawAxis(PadAxis::RightX), 0.0f);
  EXPECT_EQ(Gamepad::RawAxis(PadAxis::LeftTrigger), 0.0f) << "a trigger rests at 0";
  EXPECT_EQ(Gamepad::RawAxis(PadAxis::RightY), 1.0f);
}

TEST_F(KeyboardAndPad, TheLastControllerUnpluggedLetsGoOfWhatItHeld) {
  // Connections are counted: two arrive here, so the held button must survive the first disconnect
  // and be dropped at the second.
  Gamepad::Queue({PadEvent::Type::Connected});
  Gamepad::Queue({PadEvent::Type::Connected});
  Gamepad::InjectButton(PadButton::A, true);
  Gamepad::InjectAxis(PadAxis::LeftX, 1.0f);
  Frame();
  ASSERT_TRUE(Gamepad::IsConnected());
  ASSERT_TRUE(Gamepad::IsDown(PadButton::A));
  Gamepad::Queue({PadEvent::Type::Disconnected});
  Frame();
  EXPECT_TRUE(Gamepad::IsDown(PadButton::A)) << "one controller is still there";
  Gamepad::Queue({PadEvent::Type::Disconnected});
  Frame();
  EXPECT_FALSE(Gamepad::IsConnected());
  EXPECT_FALSE(Gamepad::IsDown(PadButton::A));
  // Letting go this way counts as an ordinary release, so code that waits for one still sees it.
  EXPECT_TRUE(Gamepad::WasReleasedThisFrame(PadButton::A));
  EXPECT_EQ(Gamepad::LeftStick(), Vector2(0.0f));
}

TEST_F(KeyboardAndPad, ScriptsPressKeysButtonsAndSticks) {
  ScriptDriver driver(world.engine());
  auto run = [&](const std::string& line) { return driver.Run(line); };
  // The reply carries the key's own name, "Space", whatever case the script used.
  EXPECT_EQ(run("key space down")["key"], "Space");
  // No Frame() call is needed in this test, because the command steps the engine itself.
  EXPECT_TRUE(Keyboard::IsDown(Key::Space)) << "down after its frame";
  run("key Space up");
  EXPECT_FALSE(Keyboard::IsDown(Key::Space));
  const long before = Time::frameCount();
  run("pad A tap");
  EXPECT_EQ(Time::frameCount() - before, 2) << "a tap is a frame down and a frame up";
  EXPECT_FALSE(Gamepad::IsDown(PadButton::A));
  EXPECT_EQ(run("stick left 0 1")["ok"], true);
  EXPECT_EQ(Gamepad::LeftStick(), Vector2(0, 1));
  run("stick left 0 0");

  struct Bad { const char* line; const char* says; };
  // Each line is paired with a fragment of the error it must produce. The name lists are matched
  // only by their beginning, so names added at the end do not break the test.
  const Bad bad[] = {{"key Hyper down", "no key \"Hyper\" (keys: A, B"},
                     {"key A hold", "down, up or tap, not \"hold\""},
                     {"pad Z tap", "no controller button \"Z\" (buttons: A, B, X, Y"},
                     {"stick middle 0 0", "left or right"},
                     {"stick left 1.5 0", "from -1 to 1"},
                     {"stick right 0 nan", "Y"}};
  for (const Bad& b : bad) {
    // A new driver for each line keeps anything a refused line leaves in the driver away from the
    // next.
    ScriptDriver fresh(world.engine());
    const auto result = fresh.Run(b.line);
    EXPECT_EQ(result["ok"], false) << b.line;
    // A reply without an error field reads as an empty string, so it fails this check with a
    // message instead of throwing.
    EXPECT_NE(result.value("error", "").find(b.says), std::string::npos) << b.line << ": " << result.dump();
  }
}

}  // namespace
