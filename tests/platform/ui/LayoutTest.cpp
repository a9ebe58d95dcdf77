#include "UiFixture.h"

namespace platform::testing {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, ScaleFactorFollowsTheReferenceResolution) {
  struct Case { int w, h; float match; float expected; };
  const Case cases[] = {
      {1080, 1920, 0, 2},  {540, 960, 0.5f, 1}, {1080, 960, 0, 2},
      {1080, 960, 1, 1},   {1080, 960, 0.5f, 1.41421f}, {270, 480, 0.5f, 0.5f},
  };
  for (auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
  }
  // Expand fits the whole reference layout (a tall phone is limited by its width), Shrink fills
  // the screen; the blend is ignored by both.
  struct MatchCase { int w, h; CanvasScreenMatch mode; float expected; };
  const MatchCase matches[] = {
      {412, 846, CanvasScreenMatch::Expand, 412 / 540.0f}, {960, 540, CanvasScreenMatch::Expand, 0.5625f},
      {1080, 1920, CanvasScreenMatch::Expand, 2},          {412, 846, CanvasScreenMatch::Shrink, 846 / 960.0f},
      {960, 540, CanvasScreenMatch::Shrink, 960 / 540.0f},
  };
  canvas->SetMatchWidthOrHeight(1);
  for (auto& c : matches) {
    Screen::SetSize(c.w, c.h);
    canvas->SetScreenMatch(c.mode);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode);
  }
  canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  canvas->SetConstantScaleFactor(3);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3);
}

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRectInPixels) {
  // A 200x100 panel pinned 10 units below the top-right corner of the canvas (540x960 units).
  GameObject& panel = engine.CreateObject("Panel", &canvasObject->transform());
  auto& rect = panel.AddComponent<RectTransform>();
  rect.SetAnchorMin({1, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({1, 1});
  rect.SetAnchoredPosition({0, -10});
  rect.SetSizeDelta({200, 100});
  EXPECT_EQ(rect.ScreenRect(), (Rect{680, 1700, 400, 200}));

  // A child stretched over the panel's lower half with a 5-unit margin.
  GameObject& bar = engine.CreateObject("Bar", &panel.transform());
  auto& barRect = bar.AddComponent<RectTransform>();
  barRect.SetAnchorMin({0, 0});
  barRect.SetAnchorMax({1, 0.5f});
  barRect.SetSizeDelta({-10, -10});
  EXPECT_EQ(barRect.ScreenRect(), (Rect{690, 1710, 380, 80}));
  EXPECT_EQ(barRect.Size(), Vector2(190, 40));

  // The panel's local scale shrinks it and its children about its pivot.
  panel.transform().SetLocalScale(Vector3(0.5f));
  EXPECT_EQ(rect.ScreenRect(), (Rect{880, 1800, 200, 100}));
  EXPECT_EQ(barRect.ScreenRect(), (Rect{885, 1805, 190, 40}));
}

TEST_F(LayoutTest, SafeAreaDefaultsToTheWholeScreen) {
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 1080, 1920}));
  SafeArea::Set({0, 60, 1080, 1800});
  EXPECT_EQ(SafeArea::Get(), (Rect{0, 60, 1080, 1800}));
}

TEST_F(LayoutTest, DrawListHoldsActiveCanvasesInSortOrderAndSkipsHiddenBranches) {
  auto& a = ImageOn(Element("A", {0, 0}, {10, 10}));
  a.SetColor({1, 0, 0, 1});
  GameObject& hidden = Element("Hidden", {0, 0}, {10, 10});
  ImageOn(hidden);
  hidden.SetActive(false);

  GameObject& overlay = engine.CreateObject("Overlay");
  overlay.AddComponent<Canvas>().SetSortOrder(-1);  // below the main canvas
  GameObject& b = engine.CreateObject("B", &overlay.transform());
  b.AddComponent<UiImage>().SetColor({0, 0, 1, 1});

  engine.StepFrames(1);
  const auto& batches = ui().DrawList().Batches();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].triangles.size(), 12u);
  EXPECT_EQ(batches[0].triangles[0].color, (Color{0, 0, 1, 1}));  // the overlay first
  EXPECT_EQ(batches[0].triangles[6].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(batches[0].triangles[6].position, Vector2(0, 0));
}

}  // namespace
}  // namespace platform::testing
