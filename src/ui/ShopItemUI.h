/*
 * Declares a shop slot that holds a skin pointer and a selected flag. Whether the skin is worn or
 * unlocked is not stored but asked of the user on each call, so these answers cannot go stale. The
 * panels do not follow by themselves: they change only through the setters and the refresh
 * methods.
 */
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T> class Reflect;
class Text;
class UiImage;
}  // namespace platform

namespace fortfire {

class ShopUI;
class SkinData;
class SkinShop;
class User;

// One slot of the shop page: the skin's icon, its lock badge and its frame (worn, selected,
// neither).
class ShopItemUI : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<ShopItemUI>& r);

  void Awake() override;

  SkinData* Skin() const { return _skin; }
  void SetSkin(SkinData* skin);
  bool Selected() const { return _selected; }
  void SetSelected(bool value);
  bool Unlocked() const;
  bool Equipped() const;

  void OnClick();
  std::string SkinID() const;

 private:
  void RefreshEquipped();
  void RefreshLock();
  // The id is ignored: every slot rechecks its own skin on any unlock.
  void OnSkinUnlocked(std::string skinID) { RefreshLock(); }
  static void SetActive(const platform::Ref<platform::GameObject>& object, bool active);

  platform::Ref<platform::UiImage> _itemIconImage;
  platform::Ref<platform::GameObject> _defaultLock;
  platform::Ref<platform::GameObject> _adLock;
  platform::Ref<platform::GameObject> _softLock;
  platform::Ref<platform::Text> _softPriceText;
  platform::Ref<platform::GameObject> _equippedPanel;
  platform::Ref<platform::GameObject> _emptyPanel;
  platform::Ref<platform::GameObject> _selectedPanel;
  User* _user = nullptr;
  platform::Ref<SkinShop> _shop;
  // Found among the parents in Awake; without it clicks do nothing.
  platform::Ref<ShopUI> _shopUI;
  SkinData* _skin = nullptr;
  // Also cleared by RefreshEquipped once the skin is worn.
  bool _selected = false;
};

}  // namespace fortfire
