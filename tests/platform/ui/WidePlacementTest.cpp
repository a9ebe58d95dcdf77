#include "platform/ui/WidePlacement.h"

#include "UiFixture.h"

namespace platform::testing {

class WidePlacementTest : public UiFixture {};

// An element placed for a tall screen moves to its wide place in a wide window and back when
// the window is tall again; an element without a rect is left alone.
TEST_F(WidePlacementTest, TheRectFollowsTheShapeOfTheScreen) {
  GameObject& start = Element("Start", {100, 200}, {400, 284});
  auto& place = start.AddComponent<WidePlacement>();
  place.SetWide({700, 120}, {260, 70});
  auto& rect = *start.GetComponent<RectTransform>();
  engine.StepFrames(1);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(100, 200)) << "a tall screen keeps the data's place";

  Screen::SetSize(1920, 1080);
  engine.StepFrames(1);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(700, 120));
  EXPECT_EQ(rect.sizeDelta(), Vector2(260, 70));

  Screen::SetSize(1080, 1920);
  engine.StepFrames(1);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(100, 200));
  EXPECT_EQ(rect.sizeDelta(), Vector2(300, 84));

  Screen::SetSize(1000, 1000);
  engine.StepFrames(1);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(100, 200)) << "a square screen is not wide";

  GameObject& bare = engine.CreateObject("Bare", &canvasObject->transform());
  bare.AddComponent<WidePlacement>();
  Screen::SetSize(1920, 1080);
  engine.StepFrames(1);  // nothing to move, nothing breaks
}

}  // namespace platform::testing
