/*
 * Declares the installer that carries references to the main scene's economy objects and their
 * screens. The fields are plain references that own nothing visible here; Describe names them for
 * the data, and InstallBindings adds what has no field.
 */
#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Forward declarations are enough for the Ref fields below, which keeps the economy and UI headers
// out of whatever includes this one.
class Bank;
class BonusLevelSuggestUI;
class BonusLevelSuggester;
class MenuBankDisplay;
class ResultUI;
class RewardController;
class RewardRouletteUI;
class SettingsButton;
class SettingsUI;
class ShopButton;
class SkinShop;
class SkinsUnlocker;

// Binds the main scene's economy (bank, profile, rewards, skins) and its screens.
class EconomyInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<EconomyInstaller>& r);
  void InstallBindings(platform::Container& container) override;

 private:
  platform::Ref<Bank> _bank;
  platform::Ref<MenuBankDisplay> _menuBankDisplay;
  platform::Ref<RewardController> _rewardController;
  platform::Ref<ResultUI> _resultUI;
  platform::Ref<RewardRouletteUI> _rewardRouletteUI;
  platform::Ref<BonusLevelSuggester> _bonusLevelSuggester;
  platform::Ref<BonusLevelSuggestUI> _bonusLevelSuggestUI;
  platform::Ref<SkinShop> _skinShop;
  platform::Ref<SkinsUnlocker> _skinsUnlocker;
  platform::Ref<ShopButton> _shopButton;
  platform::Ref<SettingsButton> _settingsButton;
  platform::Ref<SettingsUI> _settingsUI;
};

}  // namespace fortfire
