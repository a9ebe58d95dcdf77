/*
 * Runs the shop screen from the shop's and user's events. Opening, closing and page changes go
 * through SkinShop, whose events show, hide or refill the screen. RefreshState fills the slots
 * from the current page and selects the worn skin's slot if it is there. The selected slot then
 * decides _action in RefreshActionButton, and OnActionButton carries out whatever _action was last
 * set.
 */
#include "ui/ShopUI.h"

#include <algorithm>

#include "economy/Bank.h"
#include "economy/SkinData.h"
#include "economy/SkinShop.h"
#include "economy/SkinsBase.h"
#include "economy/User.h"
#include "platform/input/Input.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"
#include "ui/ShopItemUI.h"
#include "ui/SkinPreview.h"

namespace fortfire {

PLATFORM_COMPONENT(ShopUI);

void ShopUI::Describe(platform::Reflect<ShopUI>& r) {
  r.Base<UIPanel>();
  r.Field("_nextButton", &ShopUI::_nextButton);
  r.Field("_backButton", &ShopUI::_backButton);
  r.Field("_nextButtonTutorialPoint", &ShopUI::_nextButtonTutorialPoint);
  r.Field("_shopItemsUI", &ShopUI::_shopItemsUI);
  r.Field("_viewUnit", &ShopUI::_viewUnit);
  r.Field("_buyButton", &ShopUI::_buyButton);
  r.Field("_softBuyButton", &ShopUI::_softBuyButton);
  r.Field("_adGetButton", &ShopUI::_adGetButton);
  r.Field("_selectedButton", &ShopUI::_selectedButton);
  r.Field("_selectButton", &ShopUI::_selectButton);
  r.Field("_softPriceText", &ShopUI::_softPriceText);
  r.Field("_buyButtonSound", &ShopUI::_buyButtonSound);
  r.Inject(&ShopUI::_shop, "_shop");
  r.Inject(&ShopUI::_bank, "_bank");
  r.Inject(&ShopUI::_user, "_user");
  r.Handler("TryScrollNext", &ShopUI::TryScrollNext);
  r.Handler("TryScrollBack", &ShopUI::TryScrollBack);
  r.Handler("OnActionButton", &ShopUI::OnActionButton);
  r.Property("Action", &ShopUI::ActionNumber);
}

void ShopUI::Awake() {
  _soundPlayer = gameObject().GetComponent<SoundPlayer>();
  _shop->OnOpenedEvent.Subscribe(this, &ShopUI::ShowScreen);
  _shop->OnClosedEvent.Subscribe(this, &ShopUI::HideScreen);
  // Lets the action button follow a change of worn skin, including one made by its own click.
  _user->OnSkinChangedEvent.Subscribe(this, &ShopUI::RefreshActionButton);
  _shop->OnPageChangedEvent.Subscribe(this, &ShopUI::RefreshState);
  if (auto* button = _buyButton.Get()) button->onClick.Subscribe(this, &ShopUI::OnActionButton);
}

void ShopUI::Update() {
  if (!platform::Input::WasBackPressedThisFrame() || !IsShowing() || !_shop->IsOpened()) return;
  // Goes through the shop, so the screen hides by way of OnClosedEvent like any other close.
  _shop->SetIsOpened(false);
  // Takes the press only after the shop has used it; the early return above leaves other presses
  // alone.
  platform::Input::TakeBack();
}

void ShopUI::Show(bool animation) {
  UIPanel::Show(animation);
  if (auto* preview = _viewUnit.Get()) preview->SetShown(true);
  // Page or skin changes may have come since the last showing, so the content is rebuilt each
  // time.
  RefreshState();
}

void ShopUI::Hide(bool animation) {
  UIPanel::Hide(animation);
  if (auto* preview = _viewUnit.Get()) preview->SetShown(false);
}

platform::Vector3 ShopUI::NextButtonTutorialPoint() const {
  auto* point = _nextButtonTutorialPoint.Get();
  return point ? point->position() : platform::Vector3(0.0f);
}

void ShopUI::RefreshState() {
  // A page may hold fewer skins than there are slots: the spare slots are hidden.
  const ShopPage* page = _shop->Page();
  const size_t skins = page ? page->Items().size() : 0;
  for (size_t i = 0; i < _shopItemsUI.size(); ++i) {
    ShopItemUI* slot = _shopItemsUI[i].Get();
    if (!slot) continue;
    // With 4 skins and 6 slots, slots 0 to 3 are filled and slots 4 and 5 are hidden. A null entry
    // on the page hides its slot too.
    const bool filled = i < skins && page->Items()[i];
    slot->gameObject().SetActive(filled);
    if (filled) slot->SetSkin(page->Items()[i]);
  }
  // Signed, so that with no pages the limit below is -1 rather than a huge unsigned number.
  const int pages = static_cast<int>(_shop->Pages().size());
  if (auto* next = _nextButton.Get()) {
    // With 3 pages the arrow shows on pages 0 and 1 and hides on page 2.
    if (_shop->PageNumber() < pages - 1) next->TryShow(true); else next->TryHide(true);
  }
  if (auto* back = _backButton.Get()) {
    if (_shop->PageNumber() > 0) back->TryShow(true); else back->TryHide(true);
  }
  const std::string worn = _user->CurrentSkin();
  // Done here as well as in SetSelectedItemUI, because the worn skin may be on another page and a
  // null selection does not touch the preview.
  if (auto* preview = _viewUnit.Get()) {
    if (SkinData* skin = SkinsBase::GetSkinByID(worn)) preview->SetSkinMaterial(skin->Material());
  }
  ShopItemUI* wornSlot = nullptr;
  // Stops at the page's skin count, since a hidden spare slot still holds the skin of an earlier
  // page and could match by mistake.
  for (size_t i = 0; i < _shopItemsUI.size() && i < skins; ++i)
    if (ShopItemUI* slot = _shopItemsUI[i].Get(); slot && slot->SkinID() == worn) wornSlot = slot;
  SetSelectedItemUI(wornSlot);
  // Needed even after the selection call, which returns early for the same slot although that slot
  // may now hold another skin.
  RefreshActionButton();
}

void ShopUI::SetSelectedItemUI(ShopItemUI* item) {
  if (item == _selectedItemUI.Get()) return;
  // The old slot must drop its frame before the reference moves on, or two slots would look
  // selected.
  if (auto* previous = _selectedItemUI.Get()) previous->SetSelected(false);
  _selectedItemUI = item;
  if (!item) {
    RefreshActionButton();
    return;
  }
  // A slot without a skin passes null, which leaves the preview's meshes in their last material.
  if (auto* preview = _viewUnit.Get()) preview->SetSkinMaterial(item->Skin() ? item->Skin()->Material() : nullptr);
  // A worn slot becomes the selected item but keeps its worn frame; its own selected flag is not
  // set.
  if (!item->Equipped()) item->SetSelected(true);
  RefreshActionButton();
}

SkinData* ShopUI::SelectedSkin() const {
  auto* item = _selectedItemUI.Get();
  return item ? item->Skin() : nullptr;
}

// Turns every look off, then picks one by rank: worn, unlocked, soft price, ad. With no skin
// selected all looks stay off and _action is None.
void ShopUI::RefreshActionButton() {
  for (auto* look : {_softBuyButton.Get(), _adGetButton.Get(), _selectedButton.Get(), _selectButton.Get()})
    if (look) look->SetActive(false);
  _action = Action::None;
  SkinData* skin = SelectedSkin();
  if (!skin) return;
  if (_user->CurrentSkin() == skin->ID()) {
    _action = Action::Selected;
    if (auto* look = _selectedButton.Get()) look->SetActive(true);
  } else if (_user->CheckSkinUnlocked(skin->ID())) {
    _action = Action::Select;
    if (auto* look = _selectButton.Get()) look->SetActive(true);
  } else if (skin->UnlockType() == UnlockType::Soft) {
    _action = Action::SoftBuy;
    if (auto* look = _softBuyButton.Get()) look->SetActive(true);
    if (auto* price = _softPriceText.Get()) price->SetText(std::to_string(skin->Price()));
  } else {
    // Takes every locked skin whose unlock type is not Soft.
    _action = Action::AdGet;
    if (auto* look = _adGetButton.Get()) look->SetActive(true);
  }
}

void ShopUI::OnActionButton() {
  // Read afresh on each click, since the slot may have been refilled or deselected.
  SkinData* skin = SelectedSkin();
  if (!skin) return;
  switch (_action) {
    case Action::None:
    case Action::Selected:
      break;
    case Action::Select:
      _user->SetCurrentSkin(skin->ID());
      PlayBuySound();
      break;
    case Action::SoftBuy:
      // The skin is put on and the sound played only if the purchase goes through.
      if (_shop->TryBuySkin(*skin)) {
        _user->SetCurrentSkin(skin->ID());
        PlayBuySound();
      }
      break;
    case Action::AdGet:
      // Unlike a soft purchase, SetCurrentSkin is not called here.
      _shop->TryUnlockSkinForReward(*skin);
      PlayBuySound();
      break;
  }
}

void ShopUI::PlayBuySound() {
  if (auto* player = _soundPlayer.Get(); player && _buyButtonSound) player->PlayOneShot(_buyButtonSound);
}

void ShopUI::TryScrollNext() {
  // On page 1 of 3 this moves on to page 2, where the check stops it, as pages count from 0.
  if (_isNextButtonLocked || _shop->PageNumber() >= static_cast<int>(_shop->Pages().size()) - 1) return;
  // The slots are not refreshed here; that comes through OnPageChangedEvent.
  _shop->SetPageNumber(_shop->PageNumber() + 1);
}

void ShopUI::TryScrollBack() {
  // This lock holds only scrolling back; the back key in Update does not look at it.
  if (_isBackButtonLocked || _shop->PageNumber() <= 0) return;
  _shop->SetPageNumber(_shop->PageNumber() - 1);
}

}  // namespace fortfire
