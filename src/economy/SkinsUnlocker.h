#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace fortfire {

class IGameState;
}  // namespace fortfire
#include "economy/SkinData.h"
namespace fortfire {
class User;

// Unlocks a chain of skins by winning: every win adds 1 / UnlockLevels of the current skin to
// a stored progress, and a full bar unlocks it. The next scene starts the bar again at 0.
// A win's step shows at once but is stored with the battle's reward (CommitWin, called inside
// the reward's transaction): a player who quits before the reward is paid plays the level again
// and does not get its step twice.
class SkinsUnlocker : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<SkinsUnlocker>& r);
  static constexpr const char* ITEM_UNLOCK_PROGRESS_KEY = "UnlockItemProgress";
  // Float steps (twelve of 1/12 sum to 0.99999988) count as a full bar this close to 1.
  static constexpr float FULL_EPSILON = 1e-4f;

  void Awake() override;
  void Start() override;

  platform::Event<> OnItemUnlockProgressChangedEvent;

  // The stored progress, with a won battle's step that is not stored yet.
  float ItemUnlockProgress() const;
  // Stores the won battle's step and unlocks the skin of a full bar; nothing without a win.
  void CommitWin();
  // Clamped to 0..1, stored, then OnItemUnlockProgressChangedEvent.
  void SetItemUnlockProgress(float value);
  float LastItemUnlockProgress() const { return _lastItemUnlockProgress; }
  int UnlockingItemNum();
  SkinData* UnlockingSkin();
  bool HasUnlockingItems();

  void SetUnlockingSkins(std::vector<SkinData*> skins) { _unlockingSkins = std::move(skins); }

 private:
  void OnWin();
  void OnSkinUnlocked(std::string skinID);
  static bool IsFull(float progress) { return progress >= 1.0f - FULL_EPSILON; }

  std::vector<SkinData*> _unlockingSkins;
  platform::Ref<IGameState> _gameStateController;
  User* _user = nullptr;
  float _lastItemUnlockProgress = 0;
  std::optional<float> _wonProgress;  // the win's progress until the reward stores it
  std::string _wonSkinID;
  int _unlockingItemNum = -1;
};

}  // namespace fortfire
