#pragma once
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Starts the game from the start-up scene: waits, waits for the ad service, turns the banner on
// and loads the main scene.
class GameRunner : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<GameRunner>& r);

  static constexpr int FIRST_DELAY_MS = 1000;
  static constexpr float AFTER_ADS_DELAY = 2.5f;
  static constexpr float AFTER_BANNER_DELAY = 1.0f;

  void Awake() override;
  void LoadLevel();
  void LoadMainScene();

 private:
  platform::Routine StartUp();
  platform::Routine WaitForAdService();

  // The ad service may never become ready (no network); start-up then goes on without it.
  float _adServiceTimeout = 15.0f;
};

}  // namespace fortfire
