/*
 * Binds the tutorial's scene objects by hand and wraps the unit shop for the buy lesson. The
 * fields are described with Field rather than BoundField, so InstallBindings does the binding
 * itself.
 */
#include "app/TutorialInstaller.h"

#include "app/TutorialSeams.h"
#include "economy/UnitShop.h"
#include "platform/data/Reflect.h"
#include "tutorial/ITutorialPointer.h"
#include "tutorial/TutorialController.h"
#include "ui/BaseTutorial.h"
#include "ui/TutorialPointer.h"

namespace fortfire {

PLATFORM_COMPONENT(TutorialInstaller);

void TutorialInstaller::Describe(platform::Reflect<TutorialInstaller>& r) {
  r.Field("_tutorialController", &TutorialInstaller::_tutorialController);
  r.Field("_tutorialPointer", &TutorialInstaller::_tutorialPointer);
  r.Field("_baseTutorial", &TutorialInstaller::_baseTutorial);
}

void TutorialInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _tutorialController, "_tutorialController");
  BindInstanceField(container, _tutorialPointer, "_tutorialPointer");
  // The same pointer object is bound a second time under its interface, for code that knows only
  // ITutorialPointer.
  container.BindInstance<ITutorialPointer>(static_cast<ITutorialPointer*>(_tutorialPointer.Get()),
                                           "TutorialInstaller (field _tutorialPointer)");
  BindInstanceField(container, _baseTutorial, "_baseTutorial");
  // The shop must already be bound by now; a null result is accepted, and the wrapper then offers
  // no purchase.
  _shop = std::make_unique<UnitShopLessons>(container.TryResolve<UnitShop>());
  // The container gets a raw pointer while this installer keeps ownership.
  container.BindInstance<ITutorialShop>(_shop.get(), "TutorialInstaller (unit shop)");
}

}  // namespace fortfire
