#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "ui/UIPanel.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

namespace fortfire {

class Bank;
class ShopItemUI;
class SkinData;
class SkinPreview;
class SkinShop;
class SoundPlayer;
class SoundSO;
class User;

// The shop screen: a page of skin slots, the turntable unit, page arrows and one action button
// whose look fits the selected skin (worn, wear, buy for soft, get for an ad).
class ShopUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<ShopUI>& r);

  // The looks of the action button, for inspection and tests.
  enum class Action { None, Selected, Select, SoftBuy, AdGet };

  void Awake() override;
  // The back key closes the open shop, as its close button does, instead of leaving the game.
  void Update() override;

  ShopItemUI* SelectedItemUI() const { return _selectedItemUI.Get(); }
  void SetSelectedItemUI(ShopItemUI* item);
  platform::Vector3 NextButtonTutorialPoint() const;
  bool IsNextButtonLocked() const { return _isNextButtonLocked; }
  void SetIsNextButtonLocked(bool value) { _isNextButtonLocked = value; }
  bool IsBackButtonLocked() const { return _isBackButtonLocked; }
  void SetIsBackButtonLocked(bool value) { _isBackButtonLocked = value; }
  Action CurrentAction() const { return _action; }
  int ActionNumber() const { return static_cast<int>(_action); }

  void TryScrollNext();
  void TryScrollBack();
  // The action button's click.
  void OnActionButton();

  void Show(bool animation) override;
  void Hide(bool animation) override;
  using UIPanel::Hide;
  using UIPanel::Show;

 private:
  void ShowScreen() { TryShow(true); }
  void HideScreen() { TryHide(true); }
  void RefreshState();
  void RefreshActionButton();
  void PlayBuySound();
  SkinData* SelectedSkin() const;

  platform::Ref<UIPanel> _nextButton;
  platform::Ref<UIPanel> _backButton;
  platform::Ref<platform::Transform> _nextButtonTutorialPoint;
  std::vector<platform::Ref<ShopItemUI>> _shopItemsUI;
  platform::Ref<SkinPreview> _viewUnit;
  platform::Ref<platform::Button> _buyButton;
  platform::Ref<platform::GameObject> _softBuyButton;
  platform::Ref<platform::GameObject> _adGetButton;
  platform::Ref<platform::GameObject> _selectedButton;
  platform::Ref<platform::GameObject> _selectButton;
  platform::Ref<platform::Text> _softPriceText;
  const SoundSO* _buyButtonSound = nullptr;
  platform::Ref<SkinShop> _shop;
  platform::Ref<Bank> _bank;
  User* _user = nullptr;
  platform::Ref<SoundPlayer> _soundPlayer;
  bool _isNextButtonLocked = false;
  bool _isBackButtonLocked = false;
  platform::Ref<ShopItemUI> _selectedItemUI;
  Action _action = Action::None;
};

}  // namespace fortfire
