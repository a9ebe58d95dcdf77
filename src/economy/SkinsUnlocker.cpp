/*
 * Fills a bar toward the first skin in _unlockingSkins that the user can still unlock. A win goes
 * first into _wonProgress, which is held in memory and reported as the current progress; CommitWin
 * then saves it and, when the bar is full, unlocks the skin. The full bar is kept after the win,
 * and the next Start empties it.
 */
#include "economy/SkinsUnlocker.h"

#include <algorithm>

#include "economy/SkinData.h"
#include "economy/User.h"
#include "contracts/IGameState.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace fortfire {

PLATFORM_COMPONENT(SkinsUnlocker);

void SkinsUnlocker::Describe(platform::Reflect<SkinsUnlocker>& r) {
  r.Field("_unlockingSkins", &SkinsUnlocker::_unlockingSkins);
  r.Inject(&SkinsUnlocker::_gameStateController, "_gameStateController");
  r.Inject(&SkinsUnlocker::_user, "_user");
  r.Property("ItemUnlockProgress", &SkinsUnlocker::ItemUnlockProgress);
  r.Property("LastItemUnlockProgress", &SkinsUnlocker::LastItemUnlockProgress);
}

void SkinsUnlocker::Awake() {
  if (auto* controller = _gameStateController.Get()) controller->OnWinEvent.Subscribe(this, &SkinsUnlocker::OnWin);
  _user->OnSkinUnlockedEvent.Subscribe(this, &SkinsUnlocker::OnSkinUnlocked);
}

void SkinsUnlocker::Start() {
  // Only a bar that was filled (its skin unlocked last scene) or whose skin is owned some other
  // way starts again; a bar at 6/7 keeps its progress.
  const float stored = ItemUnlockProgress();
  SkinData* skin = UnlockingSkin();
  if (IsFull(stored) || (stored > 0 && !skin)) SetItemUnlockProgress(0);
  // Taken after the reset, so a bar that was just emptied starts from 0.
  _lastItemUnlockProgress = ItemUnlockProgress();
}

float SkinsUnlocker::ItemUnlockProgress() const {
  if (_wonProgress) return *_wonProgress;
  return platform::Settings().GetFloat(ITEM_UNLOCK_PROGRESS_KEY, 0.0f);
}

void SkinsUnlocker::SetItemUnlockProgress(float value) {
  platform::Settings().SetFloat(ITEM_UNLOCK_PROGRESS_KEY, std::clamp(value, 0.0f, 1.0f));
  OnItemUnlockProgressChangedEvent.Raise();
}

// The index is searched for once and cached, a negative value meaning not yet searched. An index
// equal to the list's size means no skin is left, which HasUnlockingItems tests.
int SkinsUnlocker::UnlockingItemNum() {
  if (_unlockingItemNum < 0) {
    _unlockingItemNum = static_cast<int>(_unlockingSkins.size());
    for (size_t i = 0; i < _unlockingSkins.size(); ++i)
      if (_unlockingSkins[i] && _user->CanUnlockSkin(_unlockingSkins[i]->ID())) {
        _unlockingItemNum = static_cast<int>(i);
        break;
      }
  }
  return _unlockingItemNum;
}

SkinData* SkinsUnlocker::UnlockingSkin() {
  return HasUnlockingItems() ? _unlockingSkins[static_cast<size_t>(UnlockingItemNum())] : nullptr;
}

bool SkinsUnlocker::HasUnlockingItems() { return UnlockingItemNum() < static_cast<int>(_unlockingSkins.size()); }

void SkinsUnlocker::OnWin() {
  SkinData* skin = UnlockingSkin();
  // A win still waiting for CommitWin is not counted twice.
  if (!skin || _wonProgress) return;
  const float step = 1.0f / static_cast<float>(std::max(1, skin->UnlockLevels()));
  float progress = ItemUnlockProgress() + step;
  // With 4 unlock levels and 0.5 stored, the step is 0.25 and the bar goes to 0.75. Adding
  // fractions such as 1/7 in float may miss 1 slightly, so a value that IsFull accepts becomes
  // exactly 1.
  if (IsFull(progress)) progress = 1.0f;
  _wonProgress = std::clamp(progress, 0.0f, 1.0f);
  _wonSkinID = skin->ID();
  platform::Log::Debug("Unlock. +{0} Progress: {1}", step, *_wonProgress);
  OnItemUnlockProgressChangedEvent.Raise();
}

void SkinsUnlocker::CommitWin() {
  if (!_wonProgress) return;
  const float progress = *_wonProgress;
  const std::string skinID = _wonSkinID;
  // Cleared before saving because ItemUnlockProgress prefers the pending value; listeners of the
  // change event then read the stored one. A second call finds nothing to commit.
  _wonProgress.reset();
  // The full bar and the owned skin are saved together (the caller's transaction holds them
  // with the reward): a kill between them never resets the bar with the skin still locked.
  platform::Settings().Batch([&] {
    SetItemUnlockProgress(progress);
    if (IsFull(progress)) static_cast<void>(_user->TryUnlockSkin(skinID));
  });
}

void SkinsUnlocker::OnSkinUnlocked(std::string skinID) {
  SkinData* skin = UnlockingSkin();
  if (!skin || skin->ID() != skinID) return;
  // After a won battle the bar stays full and the index stays put, so UnlockingSkin still returns
  // the skin just won.
  if (_gameStateController && _gameStateController->IsWined()) return;
  SetItemUnlockProgress(0);
  ++_unlockingItemNum;
}

}  // namespace fortfire
