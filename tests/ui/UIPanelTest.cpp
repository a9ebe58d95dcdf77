/*
 * Checks how a UI panel switches its content object on and off, with or without scale animations
 * and delays. The fixture builds a small world with a panel, its content and two animations, and
 * the tests move time forward only through world.Step. Visibility is read in two ways: IsShowing
 * also depends on the content's parents, while activeSelf looks at the content's own switch. The
 * Try forms report whether the request was accepted, and the plain and delayed forms act without
 * that check.
 */
#include <gtest/gtest.h>

#include "effects/ScaleAnimation.h"
#include "platform/app/Engine.h"
#include "support/World.h"
#include "ui/UIPanel.h"

namespace fortfire {
namespace {

// A panel with content, a 0.5 s show animation and a 0.5 s hide animation on its content.
class UIPanelTest : public ::testing::Test {
 protected:
  UIPanelTest() {
    panel.SetContent(&content);
    AnimationProperties half;
    half._duration = 0.5f;
    show.Setup(&content.transform(), platform::Vector3(0), platform::Vector3(1));
    show.SetProperties(half);
    hide.Setup(&content.transform(), platform::Vector3(1), platform::Vector3(0));
    hide.SetProperties(half);
    panel.SetShowAnimation(&show);
    panel.SetHideAnimation(&hide);
    // Each test starts with hidden content, so a first TryShow is accepted and a TryHide would be
    // refused.
    content.SetActive(false);
  }

  // Members are initialised in declaration order and each reference below is made from earlier
  // ones, so world must stay first and root must precede its children.
  testing::World world;
  platform::Engine& engine = world.engine();
  platform::GameObject& root = engine.CreateObject("Panel");
  UIPanel& panel = root.AddComponent<UIPanel>();
  platform::GameObject& content = engine.CreateObject("Content", &root.transform());
  platform::GameObject& animations = engine.CreateObject("Animations", &root.transform());
  ScaleAnimation& show = animations.AddComponent<ScaleAnimation>();
  ScaleAnimation& hide = animations.AddComponent<ScaleAnimation>();
  float Scale() const { return content.transform().localScale().x; }
};

TEST_F(UIPanelTest, TryShowShowsOnceAndPlaysTheShowAnimation) {
  EXPECT_TRUE(panel.TryShow(true));
  EXPECT_TRUE(panel.IsShowing());
  // The start scale has to be applied inside the call, before any step. After 0.25 s of 0.5 s the
  // scale is then halfway from 0 to 1.
  EXPECT_FLOAT_EQ(Scale(), 0);
  world.Step(0.25);
  EXPECT_NEAR(Scale(), 0.5f, 0.02f);
  EXPECT_FALSE(panel.TryShow(true));  // no replay
  EXPECT_NEAR(Scale(), 0.5f, 0.02f);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(UIPanelTest, ShowWithoutAnimationOnlySwitchesTheContentOn) {
  // 0.7 is neither end of the animations, so a show animation that ran by mistake would be caught
  // by the changed scale.
  content.transform().SetLocalScale(platform::Vector3(0.7f));
  panel.Show(false);
  world.Step(0.5);
  EXPECT_TRUE(panel.IsShowing());
  EXPECT_FLOAT_EQ(Scale(), 0.7f);
  EXPECT_TRUE(panel.TryHide(false));
  EXPECT_FALSE(content.activeSelf());
}

TEST_F(UIPanelTest, HideWithAnimationKeepsTheContentUntilTheAnimationEnds) {
  panel.Show(false);
  EXPECT_TRUE(panel.TryHide(true));
  world.Step(0.25);
  EXPECT_TRUE(panel.IsShowing());
  EXPECT_FALSE(panel.TryShow(true));  // still showing, so refused
  world.Step(0.25);
  EXPECT_FALSE(panel.IsShowing());
  EXPECT_FALSE(panel.TryHide(true));
}

TEST_F(UIPanelTest, HideWithoutAnimationSwitchesOffAtOnceEvenWithAHideAnimation) {
  panel.Show(false);
  panel.Hide(false);
  EXPECT_FALSE(content.activeSelf());
  panel.Show(false);
  panel.Hide();  // the plain form animates
  EXPECT_TRUE(content.activeSelf());
  world.Step(0.5);
  EXPECT_FALSE(content.activeSelf());
}

TEST_F(UIPanelTest, DelayedShowWaitsAndIsNotCancelledByALaterHide) {
  panel.ShowAfter(0.5f, true);
  panel.Hide(false);
  EXPECT_FALSE(panel.IsShowing());
  // 0.45 s is just short of the 0.5 s delay and the next step reaches 0.55 s, so the test does not
  // depend on rounding at the exact limit.
  world.Step(0.45);
  EXPECT_FALSE(panel.IsShowing());
  world.Step(0.1);
  EXPECT_TRUE(panel.IsShowing());
}

TEST_F(UIPanelTest, DelayedFormsOfZeroActInsideTheCallAndIgnoreTheTryRules) {
  panel.ShowAfter(0.0f, false);
  EXPECT_TRUE(panel.IsShowing());
  panel.Show(false);
  panel.HideAfter(0.0f, false);
  EXPECT_FALSE(panel.IsShowing());
  panel.HideAfter(0.2f, true);  // hides even though already hidden: nothing to refuse
  world.Step(0.3);
  EXPECT_FALSE(panel.IsShowing());
}

// A delay handed to the plain forms must not compile as "show at once".
template <class Delay>
concept PlainFormsTakeADelay = requires(UIPanel& p, Delay d) {
  // A float converts implicitly to bool, so Show(bool) alone would accept 0.5f as true.
  p.Show(d);
}
|| requires(UIPanel& p, Delay d) { p.Hide(d); };
static_assert(!PlainFormsTakeADelay<float>);
static_assert(!PlainFormsTakeADelay<double>);
// Guards against a concept that is false for every type, which would let the two assertions above
// pass for nothing.
static_assert(PlainFormsTakeADelay<bool>);

// A panel that adds a condition by overriding Show(animation), as screens do.
class CountingPanel : public UIPanel {
 public:
  using UIPanel::Show;
  // Overriding one Show hides the other overloads of the base, hence the using declaration that
  // keeps Show() callable.
  void Show(bool animation) override {
    ++shows;
    lastAnimation = animation;
    UIPanel::Show(animation);
  }
  int shows = 0;
  bool lastAnimation = false;
};

TEST_F(UIPanelTest, ThePlainShowGoesThroughTheOverriddenShowWithAnimation) {
  auto& counting = engine.CreateObject("Counting").AddComponent<CountingPanel>();
  counting.SetContent(&content);
  counting.Show();
  EXPECT_EQ(counting.shows, 1);
  EXPECT_TRUE(counting.lastAnimation);
  EXPECT_TRUE(counting.IsShowing());
  // The content is already showing here, yet the count rises to 2.
  counting.ShowAfter(0.0f, false);
  EXPECT_EQ(counting.shows, 2);
  EXPECT_FALSE(counting.lastAnimation);
}

TEST_F(UIPanelTest, ContentUnderAnInactiveParentIsNotShowing) {
  platform::GameObject& hiddenParent = engine.CreateObject("HiddenParent");
  content.transform().SetParent(&hiddenParent.transform(), false);
  hiddenParent.SetActive(false);
  EXPECT_FALSE(panel.IsShowing());
  // Accepted because IsShowing is false, although the inactive parent still keeps the content out
  // of sight afterwards.
  EXPECT_TRUE(panel.TryShow(false));
  EXPECT_TRUE(content.activeSelf());
  EXPECT_FALSE(panel.IsShowing());
}

TEST_F(UIPanelTest, APanelWithoutContentNeverShows) {
  panel.SetContent(nullptr);
  EXPECT_FALSE(panel.IsShowing());
  EXPECT_TRUE(panel.TryShow(true));
  EXPECT_FALSE(panel.IsShowing());
  EXPECT_FALSE(panel.TryHide(true));
}

}  // namespace
}  // namespace fortfire
