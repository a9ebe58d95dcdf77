#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Fortress;
class FortressesHolder;
class ICurrentLevel;
class ProjectileSwitchButton;
class SoundPlayer;
class SoundSO;

// The nuke's charge on levels that allow it: switched on after the first attack, filled at
// once, emptied by a nuke attack and refilled by the attacks after it. When full the player
// may select the nuke for the next attack (free or for a rewarded ad, as the level says).
class ProjectilesSwitch : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<ProjectilesSwitch>& r);

  enum class ChargeState { Charging = 0, Available = 1, Selected = 2 };

  static constexpr float MIN_PROGRESS = 0.0f;
  static constexpr float MAX_PROGRESS = 1.0f;
  // Thirds and tenths do not add up to exactly 1 in floats; a charge this close is full.
  static constexpr float FULL_EPSILON = 1e-4f;

  platform::Event<> OnAvailableEvent;
  // Raised when the nuke is selected; the nuke lesson chains onto it.
  platform::Event<> OnUsingEvent;

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool value);
  float Progress() const { return _progress; }
  void SetProgress(float value);
  ChargeState State() const { return _state; }
  bool Nuke() const;
  bool IsFree() const;
  bool IsAvailable() const;

  void TrySwitchProjectile();

  // For inspection: "Charging", "Available" or "Selected".
  std::string StateName() const;
  // Scene set-up from code (tests).
  void SetButton(ProjectileSwitchButton* button);

  void Awake() override;

 private:
  void SetState(ChargeState value);
  fortfire::Fortress* PlayerFortress() const;
  void OnPlayerEndAttack();

  platform::Ref<ICurrentLevel> _levelsManager;
  FortressesHolder* _fortressesHolder = nullptr;
  platform::Ref<ProjectileSwitchButton> _button;
  // Played each time the charge fills up, through the sound player on this object.
  const SoundSO* _availableSound = nullptr;
  platform::Ref<SoundPlayer> _soundPlayer;
  bool _isActive = false;
  ChargeState _state = ChargeState::Charging;
  float _progress = MIN_PROGRESS;
  platform::Event<>::Token _endAttackToken = 0;
  platform::Ref<fortfire::Fortress> _listenedFortress;
};

}  // namespace fortfire
