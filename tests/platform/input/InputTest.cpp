/*
 * Checks that injected pointer and back-key input takes effect when the engine steps a frame, and
 * that pressed, released and back flags last for that frame alone. The tests inject through static
 * calls, step the world's engine, then read the state back. One component stands in for game code
 * that claims the back key, and the last test runs two engines in turn.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "support/World.h"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
 protected:
  fortfire::testing::World world;
  void Frame() { world.engine().StepFrames(1); }
};

TEST_F(InputTest, InjectedPointerActsFromTheNextFrame) {
  Input::InjectPress({100, 200});
  EXPECT_FALSE(Input::IsDown());
  Frame();
  EXPECT_TRUE(Input::IsDown());
  EXPECT_TRUE(Input::WasPressedThisFrame());
  EXPECT_EQ(Input::Position(), Vector2(100, 200));
  EXPECT_EQ(Input::Delta(), Vector2(0, 0));  // a finger appears where it touches

  // The moves add (10, -10) and (30, 70), which makes the (40, 60) expected below.
  Input::InjectMove({110, 190});
  Input::InjectMove({140, 260});
  Frame();
  EXPECT_FALSE(Input::WasPressedThisFrame());
  EXPECT_EQ(Input::Position(), Vector2(140, 260));
  EXPECT_EQ(Input::Delta(), Vector2(40, 60));  // both moves of the frame add up
  Frame();
  EXPECT_EQ(Input::Delta(), Vector2(0, 0));

  Input::InjectRelease();
  Frame();
  EXPECT_FALSE(Input::IsDown());
  EXPECT_TRUE(Input::WasReleasedThisFrame());
  EXPECT_EQ(Input::Position(), Vector2(140, 260));
  Frame();
  EXPECT_FALSE(Input::WasReleasedThisFrame());
}

TEST_F(InputTest, TapWithinOneFrameIsPressedAndReleasedInOrder) {
  Input::InjectPress({10, 20});
  Input::InjectRelease();
  Frame();
  EXPECT_TRUE(Input::WasPressedThisFrame());
  EXPECT_TRUE(Input::WasReleasedThisFrame());
  EXPECT_FALSE(Input::IsDown());
  // Must hold before the events are indexed below.
  ASSERT_EQ(Input::Events().size(), 2u);
  EXPECT_EQ(Input::Events()[0].type, PointerEventType::Press);
  EXPECT_EQ(Input::Events()[1].type, PointerEventType::Release);
  EXPECT_EQ(Input::Events()[1].position, Vector2(10, 20));  // released where it pressed
  Frame();
  EXPECT_TRUE(Input::Events().empty());
}

TEST_F(InputTest, ReleaseWithoutPressIsNoRelease) {
  Input::InjectRelease({5, 5});
  Frame();
  EXPECT_FALSE(Input::WasReleasedThisFrame());
  EXPECT_EQ(Input::Position(), Vector2(5, 5));
}

// Takes the back key in the frames it is told to, as a pause card does in a battle.
class BackTaker : public Behaviour {
 public:
  void Update() override {
    if (take && Input::WasBackPressedThisFrame()) Input::TakeBack();
  }
  bool take = true;
};

TEST_F(InputTest, ABackPressThatNothingTakesQuitsTheGame) {
  auto& taker = world.engine().CreateObject("Pause").AddComponent<BackTaker>();
  Input::InjectBack();
  Frame();
  EXPECT_TRUE(Input::WasBackPressedThisFrame());
  // The quit request only shows one frame after the press, so this second frame is needed before
  // its absence proves anything.
  Frame();
  EXPECT_FALSE(Input::WasBackPressedThisFrame()) << "one press is one frame's";
  EXPECT_FALSE(world.engine().QuitRequested()) << "the taker kept the game running";

  taker.take = false;
  Input::InjectBack();
  Frame();
  EXPECT_FALSE(world.engine().QuitRequested());
  Frame();
  EXPECT_TRUE(world.engine().QuitRequested());
}

// A plain test without the fixture, because it needs two worlds one after the other. The inner
// scope ends the first while its pointer is still down; a press left behind in the static Input
// would show up in the second.
TEST(InputEngineTest, ANewEngineStartsWithThePointerUp) {
  {
    fortfire::testing::World first;
    Input::InjectPress({1, 1});
    first.engine().StepFrames(1);
    ASSERT_TRUE(Input::IsDown());
  }
  fortfire::testing::World second;
  second.engine().StepFrames(1);
  EXPECT_FALSE(Input::IsDown());
}

}  // namespace
