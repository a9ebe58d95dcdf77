#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace fortfire {

// The player's profile beyond coins and the unit layout: whether the base was expanded, how
// many roulette ads in a row were declined, which skins are owned and which one is worn. One
// plain object per main-scene load, made by the container on first request; the values live
// in the settings store and in the save files UnlockedSkins and CurrentSkin.
class User {
 public:
  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;
  static constexpr const char* BASE_EAXPANDED_KEY = "BaseExpanded";
  static constexpr const char* REWARD_SKIPS_KEY = "RewardSkips";
  static constexpr const char* UNLOCKED_SKINS_FILE_NAME = "UnlockedSkins";
  static constexpr const char* CURRENT_SKIN_FILE_NAME = "CurrentSkin";

  // Gives a first-time player the catalogue's default skins and wears the first one.
  User();

  platform::Event<std::string> OnSkinUnlockedEvent;
  platform::Event<> OnSkinChangedEvent;
  platform::Event<> OnBaseExpandedChangedEvent;

  bool IsBaseExpanded() const;
  // Writes, then raises OnBaseExpandedChangedEvent (also for an unchanged value).
  void SetIsBaseExpanded(bool value);
  int RewardSkips() const;
  void SetRewardSkips(int value);
  // Loaded from its file once; every unlock writes the whole list back.
  const std::vector<std::string>& UnlockedSkins();
  // Read from its file on every call: the file is the only copy.
  std::string CurrentSkin() const;
  // Writes, then raises OnSkinChangedEvent.
  void SetCurrentSkin(const std::string& skinID);

  [[nodiscard]] bool TryUnlockSkin(const std::string& skinID);
  bool CanUnlockSkin(const std::string& skinID) { return !CheckSkinUnlocked(skinID); }
  bool CheckSkinUnlocked(const std::string& skinID);

 private:
  void UnlockDefaultSkins();

  std::optional<std::vector<std::string>> _unlockedSkins;
};

}  // namespace fortfire
