/*
 * Runs the nuke's charge as a small state machine: SetProgress moves it between Charging and
 * Available, and TrySwitchProjectile moves it to Selected. Selecting puts the player's fortress in
 * nuke mode and listens for the end of its attack, which empties the charge and starts the cycle
 * again. The button mirrors progress and state but may be missing, so the logic does not depend on
 * it. On levels without the nuke the setters do nothing.
 */
#include "battle/ProjectilesSwitch.h"

#include <algorithm>
#include <cmath>

#include "battle/FortressesHolder.h"
#include "fortress/Fortress.h"
#include "contracts/ICurrentLevel.h"
#include "platform/data/Reflect.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"
#include "ui/ProjectileSwitchButton.h"

namespace fortfire {

PLATFORM_COMPONENT(ProjectilesSwitch);

void ProjectilesSwitch::Describe(platform::Reflect<ProjectilesSwitch>& r) {
  r.Inject(&ProjectilesSwitch::_levelsManager, "_levelsManager");
  r.Inject(&ProjectilesSwitch::_fortressesHolder, "_fortressesHolder");
  r.Inject(&ProjectilesSwitch::_button, "_button");
  r.Field("_availableSound", &ProjectilesSwitch::_availableSound);
  r.Property("IsActive", &ProjectilesSwitch::IsActive);
  r.Property("Progress", &ProjectilesSwitch::Progress);
  r.Property("State", &ProjectilesSwitch::StateName);
  r.Property("IsAvailable", &ProjectilesSwitch::IsAvailable);
  r.Property("Nuke", &ProjectilesSwitch::Nuke);
  r.Property("IsFree", &ProjectilesSwitch::IsFree);
}

void ProjectilesSwitch::SetButton(ProjectileSwitchButton* button) { _button.Reset(button); }

void ProjectilesSwitch::Awake() { _soundPlayer = gameObject().GetComponent<SoundPlayer>(); }

// False also when there is no levels manager or no current level, which blocks SetIsActive and
// SetProgress as well.
bool ProjectilesSwitch::Nuke() const {
  auto* levels = _levelsManager.Get();
  auto* level = levels ? levels->CurrentLevel() : nullptr;
  return level && level->Nuke();
}

bool ProjectilesSwitch::IsFree() const {
  auto* levels = _levelsManager.Get();
  auto* level = levels ? levels->CurrentLevel() : nullptr;
  return level && level->NukeFree();
}

bool ProjectilesSwitch::IsAvailable() const {
  // Selecting leaves the progress at full, so the state has to be checked too or a selected nuke
  // could be selected again.
  return Nuke() && _progress >= MAX_PROGRESS && _state != ChargeState::Selected;
}

std::string ProjectilesSwitch::StateName() const {
  switch (_state) {
    case ChargeState::Charging: return "Charging";
    case ChargeState::Available: return "Available";
    case ChargeState::Selected: return "Selected";
  }
  return "";
}

Fortress* ProjectilesSwitch::PlayerFortress() const {
  return _fortressesHolder ? _fortressesHolder->PlayerFortress() : nullptr;
}

// Switching off hides the button and keeps charge and state as they are; switching on fills the
// charge, which also plays the sound and raises OnAvailableEvent if it was not full already.
void ProjectilesSwitch::SetIsActive(bool value) {
  if (!Nuke() || value == _isActive) return;
  _isActive = value;
  if (auto* button = _button.Get()) {
    if (value)
      button->TryShow(true);
    else
      button->TryHide(true);
  }
  if (value) SetProgress(MAX_PROGRESS);
}

void ProjectilesSwitch::SetProgress(float value) {
  if (!Nuke()) return;
  // std::clamp lets a NaN through, and a NaN charge would compare unequal to itself and never
  // count as full.
  if (std::isnan(value)) value = MIN_PROGRESS;
  value = std::clamp(value, MIN_PROGRESS, MAX_PROGRESS);
  // With the epsilon at 0.0001, a charge of 0.99995 is stored as exactly 1, which IsAvailable
  // needs for its comparison.
  if (value >= MAX_PROGRESS - FULL_EPSILON) value = MAX_PROGRESS;
  // This also protects a selected nuke: charging it further, say to 1.33, clamps to 1 and stops
  // here, before the state below would fall back to Charging.
  if (value == _progress) return;
  _progress = value;
  if (auto* button = _button.Get()) button->SetProgress(value);
  const bool becameAvailable = value >= MAX_PROGRESS && _state != ChargeState::Selected;
  SetState(becameAvailable ? ChargeState::Available : ChargeState::Charging);
  if (!becameAvailable) return;
  if (auto* player = _soundPlayer.Get(); player && _availableSound) player->PlayOneShot(_availableSound);
  OnAvailableEvent.Raise();
}

void ProjectilesSwitch::SetState(ChargeState value) {
  if (value == _state) return;
  // Stored before the button is looked up, so the state stays right in a scene without one.
  _state = value;
  auto* button = _button.Get();
  if (!button) return;
  switch (value) {
    case ChargeState::Available: button->SetAvailableState(); break;
    case ChargeState::Charging: button->SetChargingState(); break;
    case ChargeState::Selected: button->SetSelectedState(); break;
  }
}

void ProjectilesSwitch::TrySwitchProjectile() {
  if (!IsAvailable()) return;
  auto* fortress = PlayerFortress();
  if (!fortress) return;
  // Mode and state are set before the event is raised, so its listeners already find the nuke
  // selected.
  fortress->SetNukeMode(true);
  SetState(ChargeState::Selected);
  OnUsingEvent.Raise();
  // If the subscription to this fortress still stands, a second one would run the end-of-attack
  // handler twice.
  if (_listenedFortress.Get() != fortress) {
    _listenedFortress = fortress;
    _endAttackToken = fortress->OnEndAttackEvent.Subscribe(*this, [this] { OnPlayerEndAttack(); });
  }
}

void ProjectilesSwitch::OnPlayerEndAttack() {
  auto* fortress = _listenedFortress.Get();
  if (!fortress) return;
  // An attack that ended before the nuke was fired keeps it selected for the next one.
  if (!fortress->NukeMode() || !fortress->NukeAttackStarted()) return;
  fortress->SetNukeMode(false);
  SetState(ChargeState::Available);
  // SetProgress sees a charge below full and moves the state on from Available to Charging.
  SetProgress(MIN_PROGRESS);
  fortress->OnEndAttackEvent.Unsubscribe(_endAttackToken);
  // Forgetting the fortress lets the next selection subscribe again.
  _listenedFortress = nullptr;
}

}  // namespace fortfire
