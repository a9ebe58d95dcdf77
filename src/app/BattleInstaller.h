#pragma once
#include <memory>

#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class AimingAidSides;
class AttackParametersDisplay;
class BattleFlowController;
class BuyUnitButton;
class Crosshair;
class ExpandBaseButton;
class ICoinPurse;
class IFortressProfile;
class ProgressDisplay;
class ProjectileSwitchButton;
class ProjectilesSwitch;
class UnitShop;

// Binds the battle's services for one main-scene load: the holders of the level's sides, the
// battle host, the nuke switch, the shop, the coins and profile the shop and the base use, and
// the battle's panels, and the aiming aid's view of the sides.
class BattleInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<BattleInstaller>& r);
  void InstallBindings(platform::Container& container) override;

 private:
  platform::Ref<BattleFlowController> _battleFlowController;
  platform::Ref<ProjectilesSwitch> _projectilesSwitch;
  platform::Ref<ProjectileSwitchButton> _projectileSwitchButton;
  platform::Ref<ProgressDisplay> _progressDisplay;
  platform::Ref<AttackParametersDisplay> _attackParametersDisplay;
  platform::Ref<Crosshair> _crosshair;
  platform::Ref<UnitShop> _unitShop;
  platform::Ref<BuyUnitButton> _buyUnitButton;
  platform::Ref<ExpandBaseButton> _expandBaseButton;
  // The coins and profile seams handed to the shop and the base, one scene load long.
  std::unique_ptr<ICoinPurse> _coins;
  std::unique_ptr<IFortressProfile> _profile;
  std::unique_ptr<AimingAidSides> _aimingAidSides;
};

}  // namespace fortfire
