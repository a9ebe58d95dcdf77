/*
 * Puts each side of a level into the holder that the battle flow later reads. On Awake an
 * installer looks for the side on its own object and passes it on; if the side is missing, a
 * warning is logged and the holder keeps what it had. The injected fields must be filled before
 * Awake runs.
 */
#include "battle/BattleSideInstallers.h"

#include "battle/BossHolder.h"
#include "battle/FortressesHolder.h"
#include "fortress/Fortress.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace fortfire {

PLATFORM_COMPONENT(PlayerFortressInstaller);
PLATFORM_COMPONENT(EnemyFortressInstaller);
PLATFORM_COMPONENT(BossFightFortressInstaller);
PLATFORM_COMPONENT(BossInstaller);

namespace {

// An installer on an object without its side is a level mistake worth a line, not a crash.
template <class T>
T* SideOf(const platform::Component& installer, const char* what) {
  T* side = installer.GetComponent<T>();
  if (!side)
    platform::Log::Warning("[{0}] {1} carries no {2}", installer.TypeName(), installer.gameObject().Path(), what);
  return side;
}

}  // namespace

void PlayerFortressInstaller::Describe(platform::Reflect<PlayerFortressInstaller>& r) {
  r.Inject(&PlayerFortressInstaller::_holder, "_holder");
}

// The holder is used without a null check: a player's fortress requires a scene that provides one.
void PlayerFortressInstaller::Awake() {
  if (auto* fortress = SideOf<Fortress>(*this, "Fortress")) _holder->SetPlayerFortress(fortress);
}

void EnemyFortressInstaller::Describe(platform::Reflect<EnemyFortressInstaller>& r) {
  r.Inject(&EnemyFortressInstaller::_container, "_container");
}

void EnemyFortressInstaller::Awake() {
  // Resolved on demand, not injected, so a missing holder is an ordinary case. It is checked
  // before the fortress lookup, which keeps scenes without a battle free of warnings.
  auto* holder = _container ? _container->TryResolve<FortressesHolder>() : nullptr;
  if (!holder) return;
  if (auto* fortress = SideOf<Fortress>(*this, "Fortress")) holder->SetEnemyFortress(fortress);
}

void BossFightFortressInstaller::Describe(platform::Reflect<BossFightFortressInstaller>& r) {
  r.Inject(&BossFightFortressInstaller::_fortressesHolder, "_fortressesHolder");
}

void BossFightFortressInstaller::Awake() {
  if (auto* fortress = SideOf<Fortress>(*this, "Fortress")) _fortressesHolder->TryAddBossFightFortress(fortress);
}

void BossInstaller::Describe(platform::Reflect<BossInstaller>& r) {
  r.Inject(&BossInstaller::_bossHolder, "_bossHolder");
}

void BossInstaller::Awake() {
  // Looked up by interface, so whichever component plays the battle side is registered, whatever
  // its concrete class.
  if (auto* boss = SideOf<IPlayingCharacter>(*this, "boss")) _bossHolder->SetBoss(boss);
}

}  // namespace fortfire
