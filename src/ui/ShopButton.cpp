#include "ui/ShopButton.h"

#include "economy/SkinShop.h"
#include "economy/User.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(ShopButton);

void ShopButton::Describe(platform::Reflect<ShopButton>& r) {
  r.Base<UIPanel>();
  r.Inject(&ShopButton::_shop, "_shop");
  r.Inject(&ShopButton::_user, "_user");
  r.Handler("OnOpenButton", &ShopButton::OnOpenButton);
  r.Handler("OnCloseButton", &ShopButton::OnCloseButton);
}

void ShopButton::OnOpenButton() { _shop->SetIsOpened(true); }

// Closing through the shop raises its closed event once; the screen hides on that event.
void ShopButton::OnCloseButton() {
  if (_shop->IsOpened()) _shop->SetIsOpened(false);
}

}  // namespace fortfire
