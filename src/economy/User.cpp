/*
 * Keeps the player's profile in the settings store and in save files, and raises an event after
 * each change of base, worn skin or owned skins. The owned list is loaded on first use and then
 * kept in memory, where TryUnlockSkin extends it and writes it back. Construction already loads
 * it, to decide whether the default skins must be given.
 */
#include "economy/User.h"

#include <algorithm>
#include <unordered_set>

#include "economy/SaveSystem.h"
#include "economy/SkinData.h"
#include "economy/SkinsBase.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

User::User() { UnlockDefaultSkins(); }

void User::UnlockDefaultSkins() {
  // An empty list marks a first run. If the catalogue has no default skins nothing is saved, so
  // the next User tries again.
  if (!UnlockedSkins().empty()) {
    platform::Log::Debug("[USER] Default skins already unlocked");
    return;
  }
  const std::vector<SkinData*> defaults = SkinsBase::GetSkinsByUnlockType(UnlockType::Default);
  if (defaults.empty()) {
    platform::Log::Warning("[USER] There is no defaultSkins");
    return;
  }
  for (const SkinData* skin : defaults) static_cast<void>(TryUnlockSkin(skin->ID()));
  platform::Log::Debug("[USER] Default skins unlocked");
  // Comes after the unlocks, so the skin put on is already owned.
  SetCurrentSkin(defaults.front()->ID());
}

bool User::IsBaseExpanded() const {
  // Any stored value other than TRUE_VALUE reads as not expanded.
  return platform::Settings().GetInt(BASE_EAXPANDED_KEY, FALSE_VALUE) == TRUE_VALUE;
}

void User::SetIsBaseExpanded(bool value) {
  platform::Settings().SetInt(BASE_EAXPANDED_KEY, value ? TRUE_VALUE : FALSE_VALUE);
  OnBaseExpandedChangedEvent.Raise();
}

int User::RewardSkips() const { return platform::Settings().GetInt(REWARD_SKIPS_KEY, 0); }

void User::SetRewardSkips(int value) { platform::Settings().SetInt(REWARD_SKIPS_KEY, value); }

const std::vector<std::string>& User::UnlockedSkins() {
  if (!_unlockedSkins) {
    std::vector<std::string> loaded = SaveSystem::TryLoadListFromJson<std::string>(UNLOCKED_SKINS_FILE_NAME);
    // A hand-edited file may repeat an id; the list never holds one twice.
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    for (auto& id : loaded)
      if (seen.insert(id).second) unique.push_back(std::move(id));
    _unlockedSkins = std::move(unique);
  }
  return *_unlockedSkins;
}

std::string User::CurrentSkin() const { return SaveSystem::TryLoadString(CURRENT_SKIN_FILE_NAME); }

void User::SetCurrentSkin(const std::string& skinID) {
  SaveSystem::SaveString(skinID, CURRENT_SKIN_FILE_NAME);
  OnSkinChangedEvent.Raise();
}

bool User::TryUnlockSkin(const std::string& skinID) {
  // This check also loads the list, which makes the direct use of _unlockedSkins below valid.
  if (CheckSkinUnlocked(skinID)) return false;
  _unlockedSkins->push_back(skinID);
  platform::Log::Debug("{0}", _unlockedSkins->size());
  SaveSystem::SaveListToJson(*_unlockedSkins, UNLOCKED_SKINS_FILE_NAME);
  platform::Log::Debug("[USER] Skin {0} Unlocked", skinID);
  // Raised after the save, so a listener finds the skin both in the list and in the file.
  OnSkinUnlockedEvent.Raise(skinID);
  return true;
}

bool User::CheckSkinUnlocked(const std::string& skinID) {
  const auto& list = UnlockedSkins();
  return std::find(list.begin(), list.end(), skinID) != list.end();
}

}  // namespace fortfire
