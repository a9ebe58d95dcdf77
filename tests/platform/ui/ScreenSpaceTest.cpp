/*
 * Checks the conversions between world points, screen pixels and the anchored positions of UI
 * elements. A camera on the z axis projects world points, and elements are then moved to a screen
 * or world point. The outcome is read back through the element's screen rect, so placing and
 * measuring check each other.
 */
#include "platform/render/Camera.h"
#include "platform/ui/ScreenSpace.h"
#include "UiFixture.h"

namespace platform {
namespace {

class ScreenSpaceTest : public testing::UiFixture {
 protected:
  Camera& MakeCamera() {
    auto& go = engine.CreateObject("Camera");
    // Unrotated, the camera looks along +z, so the origin lies 10 units in front of it.
    go.transform().SetPosition({0, 0, -10});
    return go.AddComponent<Camera>();
  }
};

TEST_F(ScreenSpaceTest, WorldPointsSayWhetherTheyAreInFrontAndOnScreen) {
  Camera& cam = MakeCamera();
  struct Case {
    Vector3 world;
    bool inFront, onScreen;
  };
  // In turn: straight ahead, behind the camera, ahead but far off to the side, and at the camera
  // itself, which does not count as in front.
  for (const Case& c : {Case{{0, 0, 0}, true, true}, Case{{0, 0, -20}, false, false},
                        Case{{50, 0, 0}, true, false}, Case{{0, 0, -10}, false, false}}) {
    const WorldScreenPoint p = WorldToScreenPoint(cam, c.world);
    EXPECT_EQ(p.inFront, c.inFront) << c.world.z;
    EXPECT_EQ(p.onScreen, c.onScreen) << c.world.x << " " << c.world.z;
  }
  EXPECT_NEAR(WorldToScreenPoint(cam, {0, 0, 0}).position.x, 540, 1e-3f);
  EXPECT_NEAR(WorldToScreenPoint(cam, {0, 0, 0}).depth, 10, 1e-4f);
}

TEST_F(ScreenSpaceTest, AnElementLandsOnAScreenPointThroughCanvasAndParentScales) {
  Camera& cam = MakeCamera();
  // A bar holder offset in a scaled panel; the bar is centred on its anchor in the middle.
  GameObject& panel = Element("Panel", {40, 60}, {440, 860});
  // One bar unit is now 2 * 0.5 = 1 pixel; leaving out either scale would miss the targets.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject& bar = Element("Bar", {0, 0}, {60, 10}, &panel);
  auto& rect = *bar.GetComponent<RectTransform>();
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  for (Vector2 target : {Vector2(100, 1500), Vector2(900, 200), Vector2(540, 960)}) {
    // The pivot is the bar's middle, so the placed point is the centre of its screen rect.
    rect.SetAnchoredPosition(AnchoredPositionAtScreenPoint(rect, target));
    const Vector2 centre = rect.ScreenRect().center();
    EXPECT_NEAR(centre.x, target.x, 1e-2f);
    EXPECT_NEAR(centre.y, target.y, 1e-2f);
  }
  const auto above = AnchoredPositionAtWorldPoint(rect, cam, {0, 2, 0});
  ASSERT_TRUE(above.has_value());
  rect.SetAnchoredPosition(*above);
  EXPECT_NEAR(rect.ScreenRect().center().y, WorldToScreenPoint(cam, {0, 2, 0}).position.y, 1e-2f);
  EXPECT_FALSE(AnchoredPositionAtWorldPoint(rect, cam, {0, 2, -30}).has_value()) << "behind the camera";
}

TEST_F(ScreenSpaceTest, ATapPointIsTheCentreOfAShownElementWithArea) {
  GameObject& button = Element("Next", {400, 100}, {500, 140});
  // The element's centre is (450, 120) in canvas units.
  const auto tap = ScreenTapPoint(*button.GetComponent<RectTransform>());
  ASSERT_TRUE(tap.has_value());
  EXPECT_EQ(*tap, Vector2(900, 240));  // canvas units times the scale factor of 2
  // Zero width is enough to leave no area, even with a height of 40.
  button.GetComponent<RectTransform>()->SetSizeDelta({0, 40});
  EXPECT_FALSE(ScreenTapPoint(*button.GetComponent<RectTransform>()).has_value());
  // Gives the area back, so that being inactive is the only reason left for no tap point.
  button.GetComponent<RectTransform>()->SetSizeDelta({100, 40});
  button.SetActive(false);
  EXPECT_FALSE(ScreenTapPoint(*button.GetComponent<RectTransform>()).has_value());
}

}  // namespace
}  // namespace platform
