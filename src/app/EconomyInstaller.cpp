/*
 * Connects the economy's scene references to their keys in the designer data and adds the player's
 * profile to the container. What the scene holds comes in through the described fields, while User
 * has no field here and is bound by type alone. A new economy object therefore goes into Describe
 * or InstallBindings, depending on whether the scene supplies it.
 */
#include "app/EconomyInstaller.h"

#include "economy/Bank.h"
#include "ui/MenuBankDisplay.h"
#include "economy/RewardController.h"
#include "economy/SkinShop.h"
#include "economy/SkinsUnlocker.h"
#include "economy/User.h"
#include "game/BonusLevelSuggester.h"
#include "platform/data/Reflect.h"
#include "ui/BonusLevelSuggestUI.h"
#include "ui/ResultUI.h"
#include "ui/RewardRouletteUI.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsUI.h"
#include "ui/ShopButton.h"

namespace fortfire {

PLATFORM_COMPONENT(EconomyInstaller);

void EconomyInstaller::Describe(platform::Reflect<EconomyInstaller>& r) {
  // The quoted key is what ties a field to the data, so changing a key here means changing the
  // data with it.
  r.BoundField("_bank", &EconomyInstaller::_bank);
  r.BoundField("_menuBankDisplay", &EconomyInstaller::_menuBankDisplay);
  r.BoundField("_rewardController", &EconomyInstaller::_rewardController);
  r.BoundField("_resultUI", &EconomyInstaller::_resultUI);
  r.BoundField("_rewardRouletteUI", &EconomyInstaller::_rewardRouletteUI);
  r.BoundField("_bonusLevelSuggester", &EconomyInstaller::_bonusLevelSuggester);
  r.BoundField("_bonusLevelSuggestUI", &EconomyInstaller::_bonusLevelSuggestUI);
  r.BoundField("_skinShop", &EconomyInstaller::_skinShop);
  r.BoundField("_skinsUnlocker", &EconomyInstaller::_skinsUnlocker);
  r.BoundField("_shopButton", &EconomyInstaller::_shopButton);
  r.BoundField("_settingsButton", &EconomyInstaller::_settingsButton);
  r.BoundField("_settingsUI", &EconomyInstaller::_settingsUI);
}

void EconomyInstaller::InstallBindings(platform::Container& container) {
  container.BindSingle<User>();
}

}  // namespace fortfire
