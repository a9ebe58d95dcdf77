/*
 * Registers the battle's services with the container in two ways. Describe lists the references to
 * bind, while InstallBindings adds the objects made in code: the two holders, the aiming aid's
 * adapter, and the coins and profile adapters. Which of the latter are made depends on whether a
 * Bank and a User can be resolved at that moment. They are bound as interfaces, so their users
 * need not know which source is in use.
 */
#include "app/BattleInstaller.h"

#include "battle/IProgressDisplay.h"
#include "control/IAimDisplays.h"
#include "battle/ProjectilesSwitch.h"
#include "battle/AimingAidSides.h"
#include "battle/BattleFlowController.h"
#include "battle/BossHolder.h"
#include "battle/FortressesHolder.h"
#include "economy/Bank.h"
#include "economy/User.h"
#include "app/EconomySeams.h"
#include "fortress/ICoinPurse.h"
#include "fortress/IFortressProfile.h"
#include "economy/UnitShop.h"
#include "platform/data/Reflect.h"
#include "ui/AttackParametersDisplay.h"
#include "ui/BuyUnitButton.h"
#include "ui/Crosshair.h"
#include "ui/ExpandBaseButton.h"
#include "ui/ProgressDisplay.h"
#include "ui/ProjectileSwitchButton.h"

namespace fortfire {

PLATFORM_COMPONENT(BattleInstaller);

void BattleInstaller::Describe(platform::Reflect<BattleInstaller>& r) {
  r.BoundField("_battleFlowController", &BattleInstaller::_battleFlowController);
  r.BoundField("_projectilesSwitch", &BattleInstaller::_projectilesSwitch);
  r.BoundField("_projectileSwitchButton", &BattleInstaller::_projectileSwitchButton);
  // The second type is the interface the reference is bound as, so the battle can ask for the
  // panel without knowing its class.
  r.BoundField<ProgressDisplay, IProgressDisplay>("_progressDisplay", &BattleInstaller::_progressDisplay);
  r.BoundField<AttackParametersDisplay, IAttackParametersDisplay>("_attackParametersDisplay",
                                                                  &BattleInstaller::_attackParametersDisplay);
  r.BoundField<Crosshair, ICrosshair>("_crosshair", &BattleInstaller::_crosshair);
  r.BoundField("_unitShop", &BattleInstaller::_unitShop);
  r.BoundField("_buyUnitButton", &BattleInstaller::_buyUnitButton);
  r.BoundField("_expandBaseButton", &BattleInstaller::_expandBaseButton);
}

void BattleInstaller::InstallBindings(platform::Container& container) {
  container.BindSingle<FortressesHolder>();
  container.BindSingle<BossHolder>();
  // Needs the FortressesHolder binding made above, since the adapter is built around the resolved
  // object.
  _aimingAidSides = std::make_unique<AimingAidSides>(*container.TryResolve<FortressesHolder>());
  // The container gets a plain pointer here and for the coins and profile; the unique_ptr fields
  // keep ownership, so this installer must live as long as the bindings are used.
  container.BindInstance<IAimingAidSides>(_aimingAidSides.get(), "BattleInstaller (aiming aid sides)");
  // Coins and the profile come from the bank and the player's profile when the scene has them
  // (the economy installer runs first); otherwise straight from the settings store.
  if (Bank* bank = container.TryResolve<Bank>()) {
    _coins = std::make_unique<BankCoinPurse>(*bank);
    if (_unitShop) bank->SetUnitShop(_unitShop.Get());
  } else {
    _coins = std::make_unique<SettingsCoinPurse>();
  }
  container.BindInstance<ICoinPurse>(_coins.get(), "BattleInstaller (coins)");
  // HasBinding is asked first, so a scene without a User goes straight to the settings profile.
  if (User* user = container.HasBinding<User>() ? container.TryResolve<User>() : nullptr)
    _profile = std::make_unique<UserFortressProfile>(*user);
  else
    _profile = std::make_unique<SettingsFortressProfile>();
  container.BindInstance<IFortressProfile>(_profile.get(), "BattleInstaller (profile)");
}

}  // namespace fortfire
