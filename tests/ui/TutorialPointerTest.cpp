/*
 * Checks the tutorial finger: single moves to world points and the repeating drag mime. The
 * fixture builds a small canvas with the finger on it and half-second moves, so the tests can step
 * to chosen moments of a move or cycle and read the finger's position, its pose and whether a drag
 * is running.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/app/Engine.h"
#include "platform/math/MathUtils.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"
#include "support/World.h"
#include "ui/TutorialPointer.h"

namespace fortfire {
namespace {

// The finger on a 540 x 960 canvas, a camera at the origin looking along +z, moves of 0.5 s.
class TutorialPointerTest : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so the objects and their parents already exist
  // and only need components.
  TutorialPointerTest() {
    platform::Screen::SetSize(540, 960);
    camera.transform().SetPosition(platform::Vector3(0.0f));
    canvasObject.AddComponent<platform::RectTransform>();
    canvasObject.AddComponent<platform::Canvas>();
    pointerObject.AddComponent<platform::RectTransform>().SetStretch();
    content.AddComponent<platform::RectTransform>().SetStretch();
    auto& rect = finger.AddComponent<platform::RectTransform>();
    // Both anchors sit in the lower left corner, so positions count from there and the middle of
    // the canvas is (270, 480).
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta({96, 96});
    auto& animator = finger.AddComponent<platform::Animator>();
    animator.SetController(engine.Assets().Load<platform::AnimatorController>("animators/TutorialPointer"));
    pointer = &pointerObject.AddComponent<TutorialPointer>();
    pointer->SetContent(&content);
    pointer->SetFinger(&rect, &animator);
    AnimationProperties half;
    half._duration = 0.5f;
    pointer->SetMoveAnimation(half);
    pointer->TryShow(false);
    engine.StepFrames(1);
  }
  // The screen size is global and would otherwise carry over into later tests.
  ~TutorialPointerTest() override { platform::Screen::Reset(); }

  testing::World world;
  platform::Engine& engine = world.engine();
  platform::Camera& camera = engine.CreateObject("Camera").AddComponent<platform::Camera>();
  // Each object is created after the one it takes as parent, so the order of these declarations
  // matters.
  platform::GameObject& canvasObject = engine.CreateObject("Canvas");
  platform::GameObject& pointerObject = engine.CreateObject("Pointer", &canvasObject.transform());
  platform::GameObject& content = engine.CreateObject("Content", &pointerObject.transform());
  platform::GameObject& finger = engine.CreateObject("Finger", &content.transform());
  TutorialPointer* pointer = nullptr;
};

TEST_F(TutorialPointerTest, APointNoCameraShowsLeavesTheFingerAndNeverCallsBack) {
  const platform::Vector2 start = pointer->FingerPosition();
  bool arrived = false;
  // Straight behind the camera: its mirrored picture would land mid-screen.
  pointer->MoveToPosition(platform::Vector3(0, 0, -10), [&] { arrived = true; }, false);
  // In front of the camera this time, but 500 to the side at a depth of 10, far outside the
  // picture.
  pointer->MoveToPosition(platform::Vector3(500, 0, 10), [&] { arrived = true; }, false);
  // Twice the length of a move, so one that had wrongly started would have arrived by now.
  world.Step(1.0);
  EXPECT_FALSE(arrived);
  EXPECT_EQ(pointer->FingerPosition(), start);

  // Straight ahead of the camera, which is the middle of the canvas. This also shows that the
  // refused moves did not block a later one.
  pointer->MoveToPosition(platform::Vector3(0, 0, 10), [&] { arrived = true; }, false);
  world.Step(0.6);
  EXPECT_TRUE(arrived);
  EXPECT_NEAR(pointer->FingerPosition().x, 270.0f, 1.0f);
  EXPECT_NEAR(pointer->FingerPosition().y, 480.0f, 1.0f);
}

TEST_F(TutorialPointerTest, ADragCyclePressesSlidesLiftsAndRestsInTwoSeconds) {
  pointer->TryStopDragAnimation();  // nothing to stop: nothing changes
  EXPECT_FALSE(pointer->IsDragging());
  pointer->PlayDragAnimation(platform::Vector3(-1, 0, 10), platform::Vector3(1, 0, 10));
  // The glide to the start takes 0.5 s, so the finger has just pressed. The slide takes another
  // 0.5 s, and at 1.05 s the finger has lifted right of the middle, where x = 1 appears.
  world.Step(0.55);
  EXPECT_TRUE(pointer->IsDragPose()) << "pressed at the start";
  world.Step(0.5);
  EXPECT_FALSE(pointer->IsDragPose()) << "lifted at the end";
  EXPECT_GT(pointer->FingerPosition().x, 270.0f);
  world.Step(0.9);  // the rest, then back to the start
  // Total 2.55 s: the second cycle starts at 2 s and its glide ends at 2.5 s, so the finger is
  // pressed again.
  world.Step(0.6);
  EXPECT_TRUE(pointer->IsDragPose()) << "the next cycle began after 2 s";
  EXPECT_TRUE(pointer->IsDragging());
}

TEST_F(TutorialPointerTest, AStoppedMimeForgetsItsRoutineAndItsGlideNoLongerPresses) {
  pointer->PlayDragAnimation(platform::Vector3(-1, 0, 10), platform::Vector3(1, 0, 10));
  world.Step(0.2);  // gliding to the start
  // Stopped at 0.2 s, while the glide would end at 0.5 s; the following second runs past that
  // arrival.
  pointer->TryStopDragAnimation();
  EXPECT_FALSE(pointer->IsDragging());
  world.Step(1.0);
  EXPECT_FALSE(pointer->IsDragPose()) << "the glide's arrival after the stop pressed the finger";

  // A move that is not part of a drag ends a mime first.
  pointer->PlayDragAnimation(platform::Vector3(-1, 0, 10), platform::Vector3(1, 0, 10));
  world.Step(0.1);
  pointer->MoveToPosition(platform::Vector3(0, 0, 10), nullptr, false);
  EXPECT_FALSE(pointer->IsDragging());
  // By now, 3.1 s in, a mime still running would have finished its second slide and left the
  // finger right of the middle, so the position check below would notice it.
  world.Step(3.0);
  EXPECT_FALSE(pointer->IsDragPose());
  EXPECT_NEAR(pointer->FingerPosition().x, 270.0f, 1.0f);
}

}  // namespace
}  // namespace fortfire
