/*
 * Checks the smooth bar's clamping, change events and animation, and the fade's alpha. The bar
 * tests switch animations off when they need a value to take effect at once, and step the world
 * when they watch a glide.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/ui/UiImage.h"
#include "support/World.h"
#include "ui/SmoothUIBar.h"
#include "ui/UIFade.h"

namespace fortfire {
namespace {

class UIBarTest : public ::testing::Test {
 protected:
  UIBarTest() {
    bar.SetFillImage(&image);
    // A glide of one second lets the tests read stepped seconds as a fraction of the way.
    AnimationProperties glide;
    glide._duration = 1;
    bar.SetAnimation(glide);
    bar.OnFillChangedEvent.Subscribe([this] { ++changes; });
  }
  testing::World world;
  platform::Engine& engine = world.engine();
  platform::GameObject& object = engine.CreateObject("Bar");
  platform::UiImage& image = object.AddComponent<platform::UiImage>();
  SmoothUIBar& bar = object.AddComponent<SmoothUIBar>();
  int changes = 0;
};

TEST_F(UIBarTest, FillAmountIsClampedAndOnlyChangesRaise) {
  bar.SetAnimations(false);
  // 1.7 becomes 1 and raises once, the repeated 1 raises nothing, and -3 becomes 0 and raises the
  // second time.
  bar.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  bar.SetFillAmount(1);
  EXPECT_EQ(changes, 1);
  bar.SetFillAmount(-3);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0);
  EXPECT_EQ(changes, 2);
}

TEST_F(UIBarTest, TheFirstZeroAfterCreationTakesEffect) {
  bar.SetAnimations(false);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  // The image starts full, so a bar that took 0 for its current value would skip this call and
  // stay full.
  bar.SetFillAmount(0);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

TEST_F(UIBarTest, AnimatedChangesGlideFromWhereTheImageIs) {
  bar.SetAnimations(false);
  bar.SetFillAmount(0);
  bar.SetAnimations(true);
  bar.SetFillAmount(1);
  // The image has not moved yet: the new amount only sets the target, and stepping brings it
  // there.
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);
  world.Step(0.5);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 0.02f);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
}

TEST(UIFadeTest, FadesTheImageAlphaAndKeepsItsColour) {
  testing::World world;
  auto& o = world.engine().CreateObject("Fade");
  auto& image = o.AddComponent<platform::UiImage>();
  image.SetColor({0.2f, 0.3f, 0.4f, 0.5f});
  auto& fade = o.AddComponent<UIFade>();
  AnimationProperties second;
  second._duration = 1;
  fade.Setup(&image, second);
  fade.FadeIn();
  // The fade starts from 0, not from the 0.5 set above.
  EXPECT_FLOAT_EQ(image.alpha(), 0);
  world.Step(1);
  EXPECT_EQ(image.color(), (platform::Color{0.2f, 0.3f, 0.4f, 1}));
  fade.FadeOut();
  EXPECT_FLOAT_EQ(image.alpha(), 1);
  world.Step(1);
  EXPECT_FLOAT_EQ(image.alpha(), 0);
}

}  // namespace
}  // namespace fortfire
