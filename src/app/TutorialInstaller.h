#pragma once
#include <memory>

#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class BaseTutorial;
class ITutorialShop;
class TutorialController;
class TutorialPointer;
class UnitShop;

// Binds the lessons for one main-scene load: the controller, the finger it shows, the battle
// hint, and the unit shop as the buy lesson sees it. Runs after the battle installer, which
// binds the shop.
class TutorialInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<TutorialInstaller>& r);
  void InstallBindings(platform::Container& container) override;

 private:
  platform::Ref<TutorialController> _tutorialController;
  platform::Ref<TutorialPointer> _tutorialPointer;
  platform::Ref<BaseTutorial> _baseTutorial;
  std::unique_ptr<ITutorialShop> _shop;
};

}  // namespace fortfire
