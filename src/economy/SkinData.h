#pragma once
#include <string>

#include "economy/UnlockType.h"
#include "platform/data/DataAsset.h"

namespace platform {
template <class T> class Reflect;
class Sprite;
class Material;
}  // namespace platform

namespace fortfire {

// One skin of the player's units: the material they wear, its shop icon and how it is won.
// Files live in assets/Skins/.
class SkinData : public platform::DataAsset {
 public:
  static void Describe(platform::Reflect<SkinData>& r);
  // Refuses a skin without an id, a progressive skin that needs no wins and a negative price.
  void OnLoaded() override;

  const std::string& ID() const { return _id; }
  platform::Sprite* Icon() const { return _icon; }
  platform::Material* Material() const { return _material; }
  fortfire::UnlockType UnlockType() const { return _unlockType; }
  int UnlockLevels() const { return _unlockLevels; }
  int Price() const { return _price; }

  // Skins made in code (tests).
  void Setup(std::string id, fortfire::UnlockType type, int unlockLevels = 0, int price = 0) {
    _id = std::move(id);
    _unlockType = type;
    _unlockLevels = unlockLevels;
    _price = price;
  }

 private:
  std::string _id;
  platform::Sprite* _icon = nullptr;
  platform::Material* _material = nullptr;
  fortfire::UnlockType _unlockType = fortfire::UnlockType::Default;
  int _unlockLevels = 0;
  int _price = 0;
};

}  // namespace fortfire
