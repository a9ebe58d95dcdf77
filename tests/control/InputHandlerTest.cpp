/*
 * Injected pointer presses and moves land on a full-screen TouchField, which passes them to an
 * InputHandler; the tests read back its positions, deltas and press events. Pointer positions stay
 * in screen pixels, while both deltas are divided by the canvas scale factor.
 */
#include "platform/ui/UiFixture.h"

#include "control/InputHandler.h"
#include "control/TouchField.h"

namespace fortfire {
namespace {

using platform::Vector2;
using platform::Vector3;

// A full-screen touch field feeding an input handler on a canvas of scale factor 2.
class InputHandlerTest : public platform::testing::UiFixture {
 protected:
  InputHandlerTest() {
    auto& field = Element("TouchField", {0, 0}, {540, 960});
    // The image is fully transparent yet still takes the presses.
    ImageOn(field).SetColor({0, 0, 0, 0});
    field.AddComponent<TouchField>().SetInputHandler(&handler);
    handler.SetCanvas(canvas);
    handler.OnPressedEvent.Subscribe([this] { ++presses; });
    handler.OnReleasedEvent.Subscribe([this] { ++releases; });
  }
  // Member initializers run before the constructor's body, so the handler exists by the time the
  // field and the subscriptions use it.
  InputHandler& handler = engine.CreateObject("Input").AddComponent<InputHandler>();
  int presses = 0, releases = 0;
};

TEST_F(InputHandlerTest, DragDeltaPointsBackToThePressInCanvasUnits) {
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), 2);
  Press({100, 200});
  EXPECT_TRUE(handler.IsPressed());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(handler.OriginPointerPosition(), Vector3(100, 200, 0));
  MoveTo({40, 260});
  EXPECT_EQ(handler.PointerPosition(), Vector3(40, 260, 0));
  // Press point minus pointer, over the scale: (100 - 40) / 2 = 30 and (200 - 260) / 2 = -30.
  EXPECT_EQ(handler.DragDelta(), Vector3(30, -30, 0));
  Release({40, 260});
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(handler.DragDelta(), Vector3(0));
  EXPECT_EQ(handler.PointerPosition(), Vector3(0));
  EXPECT_EQ(handler.OriginPointerPosition(), Vector3(0));
}

TEST_F(InputHandlerTest, UpdateDragDeltaIsTheLastFramesMoveScaledBySensitivity) {
  handler.SetSensitivity(0.5f);
  Press({100, 200});
  EXPECT_EQ(handler.UpdateDragDelta(), Vector3(0));
  MoveTo({110, 200});
  // This delta follows the finger, unlike DragDelta: (110 - 100) / 2 * 0.5 = 2.5.
  EXPECT_EQ(handler.UpdateDragDelta(), Vector3(2.5f, 0, 0));
  engine.StepFrames(1);  // no movement this frame
  EXPECT_EQ(handler.UpdateDragDelta(), Vector3(0));
  Release({110, 200});
  EXPECT_EQ(handler.UpdateDragDelta(), Vector3(0));
}

TEST_F(InputHandlerTest, BlockedPressesRaiseNothing) {
  handler.SetIsBlocked(true);
  Press({100, 200});
  EXPECT_FALSE(handler.IsPressed());
  EXPECT_EQ(presses, 0);
  Release({100, 200});
  EXPECT_EQ(releases, 0);
}

// The handler starts out not pressed, so both calls leave the value unchanged and still count as
// releases.
TEST_F(InputHandlerTest, EveryAssignmentRaisesItsEvent) {
  handler.SetIsPressed(false);
  handler.SetIsPressed(false);
  EXPECT_EQ(releases, 2);
}

}  // namespace
}  // namespace fortfire
