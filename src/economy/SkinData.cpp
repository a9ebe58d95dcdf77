/*
 * Binds a skin's fields to their names in the data and rejects a bad skin by throwing from
 * OnLoaded, with the field's name opening the message.
 */
#include "economy/SkinData.h"

#include <stdexcept>

#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace fortfire {

PLATFORM_ASSET(SkinData);

void SkinData::Describe(platform::Reflect<SkinData>& r) {
  r.Field("_id", &SkinData::_id);
  r.Field("_icon", &SkinData::_icon);
  r.Field("_material", &SkinData::_material);
  r.Field("_unlockType", &SkinData::_unlockType);
  r.Field("_unlockLevels", &SkinData::_unlockLevels);
  r.Field("_price", &SkinData::_price);
}

void SkinData::OnLoaded() {
  if (_id.empty()) throw std::runtime_error("_id: a skin needs an id");
  // Only a progressive skin is held to this: 0 wins is refused here but accepted for other unlock
  // types. Setup does not run these checks.
  if (_unlockType == fortfire::UnlockType::Progressive && _unlockLevels < 1)
    throw std::runtime_error("_unlockLevels: a progressive skin needs at least one win, found " +
                             std::to_string(_unlockLevels));
  if (_price < 0) throw std::runtime_error("_price: a price cannot be negative, found " + std::to_string(_price));
}

}  // namespace fortfire
