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
  r.Field("_battleFlowController", &BattleInstaller::_battleFlowController);
  r.Field("_projectilesSwitch", &BattleInstaller::_projectilesSwitch);
  r.Field("_projectileSwitchButton", &BattleInstaller::_projectileSwitchButton);
  r.Field("_progressDisplay", &BattleInstaller::_progressDisplay);
  r.Field("_attackParametersDisplay", &BattleInstaller::_attackParametersDisplay);
  r.Field("_crosshair", &BattleInstaller::_crosshair);
  r.Field("_unitShop", &BattleInstaller::_unitShop);
  r.Field("_buyUnitButton", &BattleInstaller::_buyUnitButton);
  r.Field("_expandBaseButton", &BattleInstaller::_expandBaseButton);
}

void BattleInstaller::InstallBindings(platform::Container& container) {
  container.BindSingle<FortressesHolder>();
  container.BindSingle<BossHolder>();
  _aimingAidSides = std::make_unique<AimingAidSides>(*container.TryResolve<FortressesHolder>());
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
  if (User* user = container.HasBinding<User>() ? container.TryResolve<User>() : nullptr)
    _profile = std::make_unique<UserFortressProfile>(*user);
  else
    _profile = std::make_unique<SettingsFortressProfile>();
  container.BindInstance<IFortressProfile>(_profile.get(), "BattleInstaller (profile)");
  BindInstanceField(container, _battleFlowController, "_battleFlowController");
  BindInstanceField(container, _projectilesSwitch, "_projectilesSwitch");
  BindInstanceField(container, _projectileSwitchButton, "_projectileSwitchButton");
  BindInstanceField(container, _progressDisplay, "_progressDisplay");
  BindInstanceField(container, _attackParametersDisplay, "_attackParametersDisplay");
  BindInstanceField(container, _crosshair, "_crosshair");
  // The battle and the player's controller know the read-outs by their contracts.
  container.BindInstance<IProgressDisplay>(_progressDisplay.Get(), "BattleInstaller (field _progressDisplay)");
  container.BindInstance<IAttackParametersDisplay>(_attackParametersDisplay.Get(), "BattleInstaller (field _attackParametersDisplay)");
  container.BindInstance<ICrosshair>(_crosshair.Get(), "BattleInstaller (field _crosshair)");
  BindInstanceField(container, _unitShop, "_unitShop");
  BindInstanceField(container, _buyUnitButton, "_buyUnitButton");
  BindInstanceField(container, _expandBaseButton, "_expandBaseButton");
}

}  // namespace fortfire
