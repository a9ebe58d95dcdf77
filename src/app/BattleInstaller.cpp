#include "app/BattleInstaller.h"

#include "ballistics/ProjectilesSwitch.h"
#include "battle/BattleFlowController.h"
#include "battle/BossHolder.h"
#include "battle/FortressesHolder.h"
#include "fortress/ICoinPurse.h"
#include "fortress/IFortressProfile.h"
#include "fortress/UnitShop.h"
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
  // Until the bank and the player's profile sit in the scene, coins and the expansion flag come
  // straight from the settings store.
  container.BindSingle<SettingsCoinPurse>();
  container.BindInstance<ICoinPurse>(container.TryResolve<SettingsCoinPurse>(), "BattleInstaller (coins)");
  container.BindSingle<SettingsFortressProfile>();
  container.BindInstance<IFortressProfile>(container.TryResolve<SettingsFortressProfile>(), "BattleInstaller (profile)");
  BindInstanceField(container, _battleFlowController, "_battleFlowController");
  BindInstanceField(container, _projectilesSwitch, "_projectilesSwitch");
  BindInstanceField(container, _projectileSwitchButton, "_projectileSwitchButton");
  BindInstanceField(container, _progressDisplay, "_progressDisplay");
  BindInstanceField(container, _attackParametersDisplay, "_attackParametersDisplay");
  BindInstanceField(container, _crosshair, "_crosshair");
  BindInstanceField(container, _unitShop, "_unitShop");
  BindInstanceField(container, _buyUnitButton, "_buyUnitButton");
  BindInstanceField(container, _expandBaseButton, "_expandBaseButton");
}

}  // namespace fortfire
