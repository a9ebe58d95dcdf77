/*
 * Keeps one shop slot in step with its skin and the user. SetSkin fills the slot, and the user's
 * events later refresh the frame when the worn skin changes and the lock badge when a skin is
 * unlocked. A click only reports the slot to the parent ShopUI, which decides on the selection and
 * calls SetSelected back.
 */
#include "ui/ShopItemUI.h"

#include "economy/SkinData.h"
#include "economy/SkinShop.h"
#include "economy/User.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/ShopUI.h"

namespace fortfire {

PLATFORM_COMPONENT(ShopItemUI);

void ShopItemUI::Describe(platform::Reflect<ShopItemUI>& r) {
  r.Field("_itemIconImage", &ShopItemUI::_itemIconImage);
  r.Field("_defaultLock", &ShopItemUI::_defaultLock);
  r.Field("_adLock", &ShopItemUI::_adLock);
  r.Field("_softLock", &ShopItemUI::_softLock);
  r.Field("_softPriceText", &ShopItemUI::_softPriceText);
  r.Field("_equippedPanel", &ShopItemUI::_equippedPanel);
  r.Field("_emptyPanel", &ShopItemUI::_emptyPanel);
  r.Field("_selectedPanel", &ShopItemUI::_selectedPanel);
  r.Inject(&ShopItemUI::_user, "_user");
  r.Inject(&ShopItemUI::_shop, "_shop");
  r.Handler("OnClick", &ShopItemUI::OnClick);
  r.Property("SkinID", &ShopItemUI::SkinID);
  r.Property("Selected", &ShopItemUI::Selected);
  r.Property("Equipped", &ShopItemUI::Equipped);
}

void ShopItemUI::Awake() {
  _user->OnSkinChangedEvent.Subscribe(this, &ShopItemUI::RefreshEquipped);
  _user->OnSkinUnlockedEvent.Subscribe(this, &ShopItemUI::OnSkinUnlocked);
  _shopUI = gameObject().GetComponentInParent<ShopUI>();
}

void ShopItemUI::SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

std::string ShopItemUI::SkinID() const { return _skin ? _skin->ID() : ""; }

bool ShopItemUI::Unlocked() const { return _skin && _user->CheckSkinUnlocked(_skin->ID()); }

bool ShopItemUI::Equipped() const { return _skin && _user->CurrentSkin() == _skin->ID(); }

void ShopItemUI::SetSkin(SkinData* skin) {
  // Stored first, because both refreshes below read it.
  _skin = skin;
  if (auto* icon = _itemIconImage.Get()) icon->SetSprite(skin ? skin->Icon() : nullptr);
  RefreshEquipped();
  RefreshLock();
}

void ShopItemUI::RefreshLock() {
  // An empty slot keeps its badges as they were.
  if (!_skin) return;
  // Ownership comes before the unlock type, so a bought skin shows no price or ad badge.
  if (Unlocked()) {
    SetActive(_defaultLock, false);
    SetActive(_adLock, false);
    SetActive(_softLock, false);
    return;
  }
  switch (_skin->UnlockType()) {
    case UnlockType::Soft:
      SetActive(_defaultLock, false);
      SetActive(_adLock, false);
      SetActive(_softLock, true);
      if (auto* price = _softPriceText.Get()) price->SetText(std::to_string(_skin->Price()));
      break;
    case UnlockType::Ad:
      SetActive(_defaultLock, false);
      SetActive(_adLock, true);
      SetActive(_softLock, false);
      break;
    case UnlockType::Progressive:
      SetActive(_defaultLock, true);
      SetActive(_adLock, false);
      SetActive(_softLock, false);
      break;
    // A skin of this type that is still locked leaves the badges untouched.
    case UnlockType::Default:
      break;
  }
}

void ShopItemUI::SetSelected(bool value) {
  _selected = value;
  // The worn frame wins over the selected one: the flag is stored, but the panels stay as they
  // are.
  if (Equipped()) return;
  SetActive(_equippedPanel, false);
  SetActive(_selectedPanel, value);
  SetActive(_emptyPanel, !value);
}

void ShopItemUI::RefreshEquipped() {
  const bool equipped = Equipped();
  // Wearing the selected skin ends its selection. The slot goes from selected to worn here, and
  // when another skin is worn later it falls back to the empty frame.
  if (_selected && equipped) {
    _selected = false;
    SetActive(_selectedPanel, false);
  }
  SetActive(_equippedPanel, equipped);
  // A selected slot that is not worn shows neither of these two panels, as SetSelected has already
  // turned on its own.
  SetActive(_emptyPanel, !equipped && !_selected);
}

void ShopItemUI::OnClick() {
  if (auto* shopUI = _shopUI.Get()) shopUI->SetSelectedItemUI(this);
}

}  // namespace fortfire
