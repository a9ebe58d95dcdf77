/*
 * Drives an ad service with hand-fed clock times and checks what a show request returns, when its
 * callback comes and what the history records. Tests that show an ad build the service with Start,
 * make the request, then move the clock with RunUntil, because the callback arrives from a later
 * Update and not from the show call. The refusal tests run one body over several configurations.
 * The last tests load AdConfig from JSON and check which file and field an error names.
 */
#include <gtest/gtest.h>

#include <memory>

#include <optional>

#include "platform/core/Object.h"
#include "platform/data/DataError.h"
#include "platform/services/AdService.h"
#include "platform/storage/TempFolder.h"

using platform::AdConfig;
using platform::AdKind;
using platform::AdResult;
using platform::AdService;

namespace {

// With both delays at zero the service is ready and has ads loaded after its first Update. The
// tests below work out their times from the other two numbers: an ad shown at 0 ends at 5, and the
// interstitial cooldown then runs until 35.
AdConfig QuickConfig() {
  AdConfig config;
  config.readyAfterSeconds = 0;
  config.adDurationSeconds = 5;
  config.loadSeconds = 0;
  config.interstitialCooldownSeconds = 30;
  return config;
}

// Records the callback of one show request.
struct Answer {
  // Empty until a callback comes, which keeps "not called" apart from a call with false.
  std::optional<bool> value;
  int calls = 0;
  std::function<void(bool)> Callback() {
    // The callback holds a pointer to this Answer, so the Answer must stay where it is for as long
    // as the service may still call back.
    return [this](bool v) {
      value = v;
      ++calls;
    };
  }
};

// The service sits in an optional so that a test can build it with its own configuration. RunUntil
// needs a service to be there already, and it continues from the time where the last call stopped.
class AdServiceTest : public ::testing::Test {
 protected:
  void Start(AdConfig config = QuickConfig()) {
    ads.emplace(config);
    // The first Update starts the service's clock; a test that wants another starting time calls
    // emplace itself.
    ads->Update(0);
  }
  // Steps the game clock at 60 frames a second up to `until`, adding up frames as the engine does.
  void RunUntil(double until) {
    // Adding 1/60 again and again gathers rounding error, so the small tolerance keeps the last
    // frame from being lost. From 0, RunUntil(5.0) makes 300 steps, while RunUntil(4.98) stops
    // after 298, at about 4.967.
    while (now + 1.0 / 60 <= until + 1e-6) {
      now += 1.0 / 60;
      ads->Update(now);
    }
  }

  std::optional<AdService> ads;
  double now = 0;
};

}  // namespace

TEST_F(AdServiceTest, BecomesReadyAfterTheConfiguredDelayFromTheFirstUpdate) {
  AdConfig config = QuickConfig();
  config.readyAfterSeconds = 1.0;
  ads.emplace(config);
  EXPECT_FALSE(ads->IsReady());
  // A banner asked for before the service is ready is remembered: it stays hidden at 10.95 and
  // appears at 11.0 without a second request.
  ads->ToggleBanner(true, platform::BannerPosition::BottomCenter);
  now = 10;
  ads->Update(now);  // the clock need not start at zero
  RunUntil(10.95);
  EXPECT_FALSE(ads->IsReady());
  EXPECT_FALSE(ads->IsBannerShown());
  EXPECT_EQ(ads->ShowRewarded(nullptr, nullptr, "coins_adding"), AdResult::NO_AD_LOADED);
  RunUntil(11.0);
  EXPECT_TRUE(ads->IsReady());
  EXPECT_TRUE(ads->IsBannerShown());
  EXPECT_EQ(ads->CurrentBannerPosition(), platform::BannerPosition::BottomCenter);
  ads->ToggleBanner(false);
  EXPECT_FALSE(ads->IsBannerShown());

  // Taking readiness away also takes away the loaded ads, so both questions must answer no.
  ads->SetReady(false);
  EXPECT_FALSE(ads->IsReady());
  EXPECT_FALSE(ads->HasLoadedAd(AdKind::Rewarded));
}

// One configuration under which both kinds of ad are refused, with the code expected for each.
struct RefusalCase {
  const char* name;
  std::function<void(AdConfig&)> configure;
  int rewarded;
  int interstitial;
};
// GoogleTest finds this by argument lookup and prints the name in failure messages, so it has to
// stay in the namespace of RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class AdServiceRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AdServiceRefusals, RefusedShowsGiveTheirCodeAndNeverCallBack) {
  AdConfig config = QuickConfig();
  GetParam().configure(config);
  AdService ads(config);
  ads.Update(0);
  Answer rewarded, interstitial;
  EXPECT_EQ(ads.ShowRewarded(nullptr, rewarded.Callback(), "get_bomb"), GetParam().rewarded);
  EXPECT_EQ(ads.ShowInterstitial(nullptr, interstitial.Callback(), "ad_on_restart"), GetParam().interstitial);
  EXPECT_FALSE(ads.IsShowingAd());
  EXPECT_FALSE(ads.HasLoadedAd(AdKind::Rewarded));
  // Two hundred updates up to 99.5 seconds leave ample time for a 5 second ad to end, so a
  // callback wrongly kept from a refused request would show up here.
  for (double t = 0; t < 100; t += 0.5) ads.Update(t);
  EXPECT_EQ(rewarded.calls, 0);
  EXPECT_EQ(interstitial.calls, 0);
  // Refused requests are recorded too, in the order they were made.
  ASSERT_EQ(ads.History().size(), 2u);
  EXPECT_EQ(ads.History()[0].placement, "get_bomb");
  EXPECT_EQ(ads.History()[0].result, GetParam().rewarded);
  EXPECT_EQ(ads.History()[1].kind, AdKind::Interstitial);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. NotReadyYet waits 1000 seconds, well past the 99.5 that the test body plays.
INSTANTIATE_TEST_SUITE_P(
    AdService, AdServiceRefusals,
    ::testing::Values(
        RefusalCase{"NoService", [](AdConfig& c) { c.enabled = false; }, AdResult::NO_SERVICE, AdResult::NO_SERVICE},
        RefusalCase{"SwitchedOff", [](AdConfig& c) { c.rewardedEnabled = c.interstitialEnabled = false; },
                    AdResult::KIND_SWITCHED_OFF, AdResult::KIND_SWITCHED_OFF},
        RefusalCase{"NothingLoads", [](AdConfig& c) { c.rewardedAvailable = c.interstitialAvailable = false; },
                    AdResult::NO_AD_LOADED, AdResult::NO_AD_LOADED},
        RefusalCase{"NotReadyYet", [](AdConfig& c) { c.readyAfterSeconds = 1000; }, AdResult::NO_AD_LOADED,
                    AdResult::NO_AD_LOADED}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, AnHourOfPlayKeepsOnlyTheLatestRequests) {
  AdConfig config = QuickConfig();
  config.enabled = false;  // every request is refused at once and still recorded
  ads.emplace(config);
  // The placement is the request's number, which shows afterwards which requests were kept: of
  // three times the limit, the first two thirds must be gone and the oldest one left is number
  // HISTORY_LIMIT * 2.
  for (size_t i = 0; i < AdService::HISTORY_LIMIT * 3; ++i) ads->ShowRewarded(nullptr, nullptr, std::to_string(i));
  ASSERT_EQ(ads->History().size(), AdService::HISTORY_LIMIT);
  EXPECT_EQ(ads->History().front().placement, std::to_string(AdService::HISTORY_LIMIT * 2));
  EXPECT_EQ(ads->History().back().placement, std::to_string(AdService::HISTORY_LIMIT * 3 - 1));
}

TEST_F(AdServiceTest, AServiceThatDoesNotExistDoesNotHoldUpStartUp) {
  AdConfig config = QuickConfig();
  config.enabled = false;
  ads.emplace(config);
  // No Update has run yet. A disabled service counts as ready at once, so code that waits for
  // readiness does not wait for ever, but it still shows no banner.
  EXPECT_TRUE(ads->IsReady());
  ads->ToggleBanner(true);
  EXPECT_FALSE(ads->IsBannerShown());
}

TEST_F(AdServiceTest, RewardedCallbackComesOnTheUpdateAfterTheAdsDuration) {
  Start();
  Answer answer;
  EXPECT_TRUE(ads->HasLoadedAd(AdKind::Rewarded));
  ASSERT_EQ(ads->ShowRewarded(nullptr, answer.Callback(), "level_result"), AdResult::SHOWN);
  EXPECT_EQ(answer.calls, 0);  // never from inside the show call
  EXPECT_TRUE(ads->IsShowingAd());
  EXPECT_EQ(ads->CurrentAdKind(), AdKind::Rewarded);
  EXPECT_EQ(ads->CurrentAdPlacement(), "level_result");
  // Showing an ad uses up the loaded one, so a second request during the ad finds nothing to show.
  EXPECT_FALSE(ads->HasLoadedAd(AdKind::Rewarded));
  EXPECT_EQ(ads->ShowRewarded(nullptr, nullptr, "shop"), AdResult::NO_AD_LOADED);

  RunUntil(2.0);
  // Compared with a tolerance because the clock is a sum of many rounded steps.
  EXPECT_NEAR(ads->CurrentAdRemaining(), 3.0, 1e-6);
  RunUntil(4.98);
  EXPECT_EQ(answer.calls, 0);
  RunUntil(5.0);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.value, true);
  EXPECT_FALSE(ads->IsShowingAd());
  EXPECT_EQ(ads->CurrentAdRemaining(), 0);
  // Fifteen more seconds of updates must not repeat the callback.
  RunUntil(20);
  EXPECT_EQ(answer.calls, 1);
}

TEST_F(AdServiceTest, SkippedOrClosedEarlyRewardedAdsAreNotComplete) {
  Start();
  Answer skipped;
  ads->SetRewardedBehaviour(platform::RewardedBehaviour::Skip);
  ASSERT_EQ(ads->ShowRewarded(nullptr, skipped.Callback(), "unit_buyment"), AdResult::SHOWN);
  // A skipped ad still runs its full 5 seconds and still calls back, but with false.
  RunUntil(5.0);
  EXPECT_EQ(skipped.calls, 1);
  EXPECT_EQ(skipped.value, false);

  Answer closed;
  ads->SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
  ASSERT_EQ(ads->ShowRewarded(nullptr, closed.Callback(), "get_size_up"), AdResult::SHOWN);
  // This ad began at 5, so closing it at 6 cuts off its last 4 seconds; even with the Complete
  // behaviour it then reports false.
  RunUntil(6.0);
  ads->CloseCurrentAd();
  EXPECT_EQ(closed.calls, 0);  // the close lands on the next update
  // Just one frame fits before 6.02, the one at about 6.017.
  RunUntil(6.02);
  EXPECT_EQ(closed.value, false);

  ads->SetRewardedBehaviour(platform::RewardedBehaviour::Unavailable);
  EXPECT_FALSE(ads->HasLoadedAd(AdKind::Rewarded));
  EXPECT_EQ(ads->ShowRewarded(nullptr, nullptr, "shop"), AdResult::NO_AD_LOADED);
}

TEST_F(AdServiceTest, InterstitialCooldownRunsFromTheLastClose) {
  Start();
  Answer first, second;
  ASSERT_EQ(ads->ShowInterstitial(nullptr, first.Callback(), "ad_on_restart"), AdResult::SHOWN);
  RunUntil(5.0);
  EXPECT_EQ(first.value, true);
  EXPECT_EQ(ads->ShowInterstitial(nullptr, second.Callback(), "ad_on_restart"), AdResult::COOLDOWN_RUNNING);
  // The first ad closed at 5, so the 30 second cooldown ends at 35. Counted from the show call it
  // would have ended at 30, and this request would go through.
  RunUntil(34.9);
  EXPECT_EQ(ads->ShowInterstitial(nullptr, second.Callback(), "ad_on_restart"), AdResult::COOLDOWN_RUNNING);
  // Rewarded ads have no cooldown.
  EXPECT_EQ(ads->ShowRewarded(nullptr, nullptr, "coins_adding"), AdResult::SHOWN);
  // The rewarded ad shown at 34.9 ends at 39.9, so no ad is on screen when the interstitial is
  // asked for again.
  RunUntil(40.0);
  ads->SetInterstitialBehaviour(platform::InterstitialBehaviour::Unavailable);
  EXPECT_EQ(ads->ShowInterstitial(nullptr, second.Callback(), "ad_on_restart"), AdResult::NO_AD_LOADED);
  ads->SetInterstitialBehaviour(platform::InterstitialBehaviour::Show);
  EXPECT_EQ(ads->ShowInterstitial(nullptr, second.Callback(), "ad_on_restart"), AdResult::SHOWN);
  EXPECT_EQ(second.calls, 0);

  std::vector<int> codes;
  for (const auto& request : ads->History()) codes.push_back(request.result);
  // Compares the plain numbers, so renumbering the AdResult codes breaks this test: shown, two
  // cooldown refusals, the rewarded ad, nothing loaded, shown.
  EXPECT_EQ(codes, (std::vector<int>{0, 3, 3, 0, 1, 0}));
}

TEST_F(AdServiceTest, TheNextAdTakesLoadSecondsAfterOneCloses) {
  AdConfig config = QuickConfig();
  config.loadSeconds = 2;
  Start(config);
  ASSERT_EQ(ads->ShowRewarded(nullptr, nullptr, "get_bomb"), AdResult::SHOWN);
  // The ad closes at 5 and the next one needs 2 seconds to load, so it is there at 7.
  RunUntil(5.0);
  EXPECT_FALSE(ads->HasLoadedAd(AdKind::Rewarded));
  EXPECT_EQ(ads->ShowRewarded(nullptr, nullptr, "get_bomb"), AdResult::NO_AD_LOADED);
  RunUntil(7.0);
  EXPECT_TRUE(ads->HasLoadedAd(AdKind::Rewarded));
}

TEST_F(AdServiceTest, ACallbackMayAskForTheNextAd) {
  Start();
  Answer second;
  // Starts at a value that is not SHOWN, so the check below fails if the callback did not run.
  int chainedCode = -1;
  ASSERT_EQ(
      ads->ShowRewarded(
          nullptr, [&](bool) { chainedCode = ads->ShowRewarded(nullptr, second.Callback(), "shop"); }, "level_result"),
      AdResult::SHOWN);
  // The callback runs inside the Update at 5.0 and asks again from there. By then the finished ad
  // must no longer count as showing, and the second ad ends at 10.
  RunUntil(5.0);
  EXPECT_EQ(chainedCode, AdResult::SHOWN);
  RunUntil(10.0);
  EXPECT_EQ(second.value, true);
}

TEST_F(AdServiceTest, ACallbackIsDroppedWhenItsRequesterIsDestroyed) {
  Start();
  platform::Object alive;
  auto doomed = std::make_unique<platform::Object>();
  Answer kept, dropped;
  ASSERT_EQ(ads->ShowRewarded(doomed.get(), dropped.Callback(), "level_result"), AdResult::SHOWN);
  // The requester goes while its ad is on screen. The ad still runs to its end, but its callback
  // is dropped; a null requester, as in the other tests, does get its callback.
  doomed.reset();
  RunUntil(5.0);
  EXPECT_EQ(dropped.calls, 0);
  EXPECT_FALSE(ads->IsShowingAd());
  ASSERT_EQ(ads->ShowRewarded(&alive, kept.Callback(), "level_result"), AdResult::SHOWN);
  RunUntil(10.0);
  EXPECT_EQ(kept.value, true);
}

TEST(AdConfig, TheShippedConfigurationLoads) {
  // The path starts at the source folder, so the test does not depend on the working directory.
  const AdConfig config = AdConfig::Load(std::filesystem::path(FORTFIRE_SOURCE_DIR) / "assets/config/ads.json");
  EXPECT_TRUE(config.enabled);
  EXPECT_GT(config.adDurationSeconds, 0);
}

// Covers a wrong type, a negative duration, a number in place of a boolean, an unknown key, a root
// that is not an object and text that does not parse.
TEST(AdConfig, LoadErrorsNameTheFileAndTheField) {
  TempFolder temp;
  const auto file = temp / "ads.json";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"interstitialCooldownSeconds": "long"})", "/interstitialCooldownSeconds"},
      {R"({"adDurationSeconds": -1})", "/adDurationSeconds"},
      {R"({"rewardedCompletes": 1})", "/rewardedCompletes"},
      {R"({"rewardedAvailible": true})", "/rewardedAvailible"},
      {R"([true])", "/"},
      {R"({"enabled": tru)", "/"},
  };
  for (const auto& [text, field] : cases) {
    temp.WriteText("ads.json", text);
    try {
      AdConfig::Load(file);
      // Reached only when Load did not throw. It does not end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << "loaded " << text;
    } catch (const platform::DataError& e) {
      EXPECT_EQ(e.file(), file.string()) << text;
      // An error about the whole document may carry an empty path, which is compared as "/".
      EXPECT_EQ(e.jsonPath().empty() ? "/" : e.jsonPath(), field) << text;
    }
  }
  EXPECT_THROW(AdConfig::Load(temp / "missing.json"), platform::DataError);
}
