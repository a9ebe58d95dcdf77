#pragma once
#include <filesystem>

namespace platform {

// How the local ad simulator behaves, from assets/config/ads.json. Fields left out of the file
// keep the values below; an unknown field or a value of the wrong kind is a load error.
struct AdConfig {
  bool enabled = true;                      // false: the service does not exist (code 4)
  double readyAfterSeconds = 0.5;           // game time from the first update until ready
  double adDurationSeconds = 5.0;           // how long a shown ad stays on screen
  double loadSeconds = 0.0;                 // time to load the next ad of a kind after one shows
  bool rewardedEnabled = true;              // false: rewarded ads switched off (code 2)
  bool rewardedAvailable = true;            // false: no rewarded ad ever loads (code 1)
  bool rewardedCompletes = true;            // whether the player watches rewarded ads to the end
  bool interstitialEnabled = true;          // false: interstitials switched off (code 2)
  bool interstitialAvailable = true;        // false: no interstitial ever loads (code 1)
  double interstitialCooldownSeconds = 30;  // minimum time from one interstitial's close to the next

  // Throws DataError naming the file and the field.
  static AdConfig Load(const std::filesystem::path& file);
};

}  // namespace platform
