/*
 * Runs the start-up sequence as two chained routines, from Awake to the load of the main scene.
 * The first is only a short delay that then starts the second, which waits for ads, shows the
 * banner and moves on.
 */
#include "app/GameRunner.h"

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

PLATFORM_COMPONENT(GameRunner);

void GameRunner::Describe(platform::Reflect<GameRunner>& r) {
  r.Field("_adServiceTimeout", &GameRunner::_adServiceTimeout);
}

void GameRunner::Awake() { LoadLevel(); }

// Owned by this runner: start-up goes on if its object is switched off, and ends with it.
void GameRunner::LoadLevel() { StartAsync(StartUp()); }

platform::Routine GameRunner::StartUp() {
  co_await platform::Delay(FIRST_DELAY_MS);
  StartRoutine(WaitForAdService());
}

platform::Routine GameRunner::WaitForAdService() {
  // A fixed deadline taken once: with the default 15 s, a wait begun at time 1 ends at 16 at the
  // latest.
  const float giveUpAt = platform::Time::time() + _adServiceTimeout;
  co_await platform::WaitWhile(
      [giveUpAt] { return !platform::Ads().IsReady() && platform::Time::time() < giveUpAt; });
  // The wait ends on readiness or on the deadline, so readiness is asked again to tell which; a
  // timeout is only logged.
  if (!platform::Ads().IsReady())
    platform::Log::Warning("[GameRunner] the ad service is not ready after {0} s; starting without it",
                           _adServiceTimeout);
  co_await platform::WaitForSeconds(AFTER_ADS_DELAY);
  platform::Ads().ToggleBanner(true, platform::BannerPosition::BottomCenter);
  co_await platform::WaitForSeconds(AFTER_BANNER_DELAY);
  LoadMainScene();
}

void GameRunner::LoadMainScene() {
  auto& engine = platform::Engine::Get();
  // Goes by position in the scene list: from build index 0 this loads index 1.
  engine.LoadScene(engine.ActiveScene().buildIndex() + 1);
}

}  // namespace fortfire
