/*
 * Checks the picture shown over the game while a simulated ad runs: its cover, label, countdown,
 * close button and banner. The fixture starts an ad service that reads its timing from a config
 * file written beforehand, then asks PlatformServices for the overlay. Tests show an ad through
 * the service, step a frame so that the overlay can follow, and look at the overlay and at the
 * callback's value. A click counter on a game button underneath tells whether taps get through.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "support/World.h"

using platform::AdOverlay;

namespace {

// A headless world whose ad service is ready at once, with the overlay a drawing run would
// have, and one game button covering the whole screen underneath it.
class AdOverlayTest : public ::testing::Test {
 protected:
  // Both config files are written before anything loads them. The 540 x 960 screen puts its middle
  // at (270, 480), and the stretched button receives a tap anywhere on it.
  AdOverlayTest() {
    platform::Screen::SetSize(540, 960);
    platform::Input::Reset();
    world.WriteAsset("config/ads.json", R"({"readyAfterSeconds": 0, "adDurationSeconds": 5})");
    world.WriteAsset("scenes/Empty.json", R"({"name": "Empty"})");
    engine.LoadSceneFromTemplate("scenes/Empty");
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& game = engine.CreateObject("GameButton", &canvas.transform());
    game.AddComponent<platform::RectTransform>().SetStretch();
    game.AddComponent<platform::UiImage>();
    game.AddComponent<platform::Button>().onClick.Subscribe([this] { ++gameClicks; });
    // A headless run has no overlay of its own accord, so it is asked for here; the frame after it
    // lets the new objects settle before the first check.
    overlay = &platform::PlatformServices::Get().ShowAdOverlay();
    engine.StepFrames(1);
  }
  // Input and screen size are static and would leak into the next test.
  ~AdOverlayTest() override {
    platform::Input::Reset();
    platform::Screen::Reset();
  }

  platform::AdService& Ads() { return platform::Ads(); }
  bool CoverShown() const { return overlay->Screen()->activeInHierarchy(); }
  // Press and release get a frame each, so the interface sees the button go down before it comes
  // up.
  void Tap(platform::Vector2 at) {
    platform::Input::InjectPress(at);
    engine.StepFrames(1);
    platform::Input::InjectRelease(at);
    engine.StepFrames(1);
  }
  void TapClose() {
    Tap(overlay->CloseButton()->gameObject().GetComponent<platform::RectTransform>()->ScreenRect().center());
  }

  fortfire::testing::World world{"temp"};
  platform::Engine& engine = world.engine();
  AdOverlay* overlay = nullptr;
  int gameClicks = 0;
};

}  // namespace

TEST_F(AdOverlayTest, ShowsTheRunningAdWithItsCountdownAndGoesWhenItCloses) {
  EXPECT_FALSE(CoverShown());
  EXPECT_FALSE(overlay->Banner()->activeSelf());
  Ads().ToggleBanner(true);
  engine.StepFrames(1);
  EXPECT_TRUE(overlay->Banner()->activeInHierarchy());

  std::optional<bool> dismissed;
  // A result of 0 means that the ad was accepted. The callback runs later, when the ad closes, so
  // `dismissed` is empty until then.
  ASSERT_EQ(Ads().ShowInterstitial(nullptr, [&](bool v) { dismissed = v; }, "ad_on_restart"), 0);
  engine.StepFrames(1);
  EXPECT_TRUE(CoverShown());
  EXPECT_EQ(overlay->Label(), AdOverlay::INTERSTITIAL_LABEL);
  EXPECT_EQ(overlay->Countdown(), "Closes in 5 s");
  world.Step(2.5);
  // 2.5 of the 5 seconds are left, and the countdown rounds up to 3.
  EXPECT_EQ(overlay->Countdown(), "Closes in 3 s");
  // 2.5 + 2.6 = 5.1 seconds in total, just past the ad's length, so it closes by itself.
  world.Step(2.6);
  EXPECT_FALSE(CoverShown());
  EXPECT_EQ(overlay->Label(), "");
  EXPECT_EQ(dismissed, true);
  EXPECT_TRUE(overlay->Banner()->activeInHierarchy()) << "the banner stays";

  ASSERT_EQ(Ads().ShowRewarded(nullptr, [](bool) {}, "coins_adding"), 0);
  engine.StepFrames(1);
  EXPECT_EQ(overlay->Label(), AdOverlay::REWARDED_LABEL);
  EXPECT_EQ(overlay->Countdown(), "Reward in 5 s");
}

// The cover is what a player taps while an ad runs: the game underneath gets nothing, and the
// close button ends the ad early, which forfeits a reward.
TEST_F(AdOverlayTest, TheCoverTakesEveryTapAndItsCloseButtonEndsTheAdEarly) {
  // Without an ad the tap must reach the game; otherwise the unchanged count below would prove
  // nothing.
  Tap({270, 480});
  EXPECT_EQ(gameClicks, 1);

  std::optional<bool> complete;
  ASSERT_EQ(Ads().ShowRewarded(nullptr, [&](bool v) { complete = v; }, "get_bomb"), 0);
  engine.StepFrames(1);
  Tap({270, 480});
  // A second tap close to the corner shows that the cover takes more than the middle of the
  // screen.
  Tap({20, 20});
  EXPECT_EQ(gameClicks, 1);
  EXPECT_TRUE(CoverShown());

  // One second in, the ad still has about four to run, so its end must come from the button.
  world.Step(1);
  TapClose();
  engine.StepFrames(1);
  EXPECT_FALSE(CoverShown());
  // False means that no reward is due; the callback still runs when an ad is cut short.
  EXPECT_EQ(complete, false);
  Tap({270, 480});
  EXPECT_EQ(gameClicks, 2);
}

// The back key over a running ad closes it early, as on a phone, instead of quitting the game.
TEST_F(AdOverlayTest, TheBackKeyEndsTheAdEarlyAndDoesNotQuit) {
  std::optional<bool> complete;
  ASSERT_EQ(Ads().ShowRewarded(nullptr, [&](bool v) { complete = v; }, "get_bomb"), 0);
  engine.StepFrames(1);
  ASSERT_TRUE(CoverShown());
  Input::InjectBack();
  engine.StepFrames(2);
  EXPECT_FALSE(CoverShown());
  EXPECT_EQ(complete, false);
  EXPECT_FALSE(engine.QuitRequested());
}

// Loading a scene replaces the objects of the old one, but the overlay has to live on. Asking for
// it again must return the same object, not build a second cover on top of the first.
TEST_F(AdOverlayTest, StaysAcrossSceneLoadsAndIsBuiltOnce) {
  engine.LoadSceneFromTemplate("scenes/Empty");
  EXPECT_EQ(&platform::PlatformServices::Get().ShowAdOverlay(), overlay);
  ASSERT_EQ(Ads().ShowInterstitial(nullptr, [](bool) {}, "ad_on_restart"), 0);
  engine.StepFrames(1);
  EXPECT_TRUE(CoverShown());
  TapClose();
  engine.StepFrames(1);
  EXPECT_FALSE(CoverShown());
}

TEST(AdOverlayCountdown, CountsWholeSecondsUpAndSaysWhenItIsOver) {
  struct Case {
    bool rewarded;
    double remaining;
    const char* text;
  } cases[] = {
      {false, 5.0, "Closes in 5 s"},  {false, 4.01, "Closes in 5 s"}, {false, 4.0, "Closes in 4 s"},
      {false, 0.0, "Closing"},        {false, -1.0, "Closing"},       {true, 0.2, "Reward in 1 s"},
      {true, 1e-9, "Reward earned"},  {true, 30.5, "Reward in 31 s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdOverlay::CountdownText(c.rewarded, c.remaining), c.text) << c.rewarded << " " << c.remaining;
}
