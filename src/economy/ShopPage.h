#pragma once
#include <vector>

#include "platform/data/Reflect.h"

namespace fortfire {

}  // namespace fortfire
#include "economy/SkinData.h"
namespace fortfire {

// The skins the shop shows together on one page.
struct ShopPage {
  std::vector<SkinData*> _items;

  const std::vector<SkinData*>& Items() const { return _items; }
  static void Describe(platform::Reflect<ShopPage>& r) { r.Field("_items", &ShopPage::_items); }
};

}  // namespace fortfire
