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
  r.Field("_bank", &EconomyInstaller::_bank);
  r.Field("_menuBankDisplay", &EconomyInstaller::_menuBankDisplay);
  r.Field("_rewardController", &EconomyInstaller::_rewardController);
  r.Field("_resultUI", &EconomyInstaller::_resultUI);
  r.Field("_rewardRouletteUI", &EconomyInstaller::_rewardRouletteUI);
  r.Field("_bonusLevelSuggester", &EconomyInstaller::_bonusLevelSuggester);
  r.Field("_bonusLevelSuggestUI", &EconomyInstaller::_bonusLevelSuggestUI);
  r.Field("_skinShop", &EconomyInstaller::_skinShop);
  r.Field("_skinsUnlocker", &EconomyInstaller::_skinsUnlocker);
  r.Field("_shopButton", &EconomyInstaller::_shopButton);
  r.Field("_settingsButton", &EconomyInstaller::_settingsButton);
  r.Field("_settingsUI", &EconomyInstaller::_settingsUI);
}

void EconomyInstaller::InstallBindings(platform::Container& container) {
  container.BindSingle<User>();
  container.BindInstance<Bank>(_bank.Get());
  container.BindInstance<MenuBankDisplay>(_menuBankDisplay.Get());
  container.BindInstance<RewardController>(_rewardController.Get());
  container.BindInstance<ResultUI>(_resultUI.Get());
  container.BindInstance<RewardRouletteUI>(_rewardRouletteUI.Get());
  container.BindInstance<BonusLevelSuggester>(_bonusLevelSuggester.Get());
  container.BindInstance<BonusLevelSuggestUI>(_bonusLevelSuggestUI.Get());
  container.BindInstance<SkinShop>(_skinShop.Get());
  container.BindInstance<SkinsUnlocker>(_skinsUnlocker.Get());
  container.BindInstance<ShopButton>(_shopButton.Get());
  container.BindInstance<SettingsButton>(_settingsButton.Get());
  container.BindInstance<SettingsUI>(_settingsUI.Get());
}

}  // namespace fortfire
