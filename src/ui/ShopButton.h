#pragma once
#include "ui/UIPanel.h"

namespace fortfire {

class SkinShop;
class User;

// The menu's shop button, and the shop screen's close button.
class ShopButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<ShopButton>& r);

  void OnOpenButton();
  void OnCloseButton();

 private:
  platform::Ref<SkinShop> _shop;
  User* _user = nullptr;
};

}  // namespace fortfire
