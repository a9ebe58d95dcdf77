#pragma once
#include <string>

#include "platform/events/Event.h"

namespace platform { class Material; }

namespace fortfire {

// What the player's fortress needs of the player's profile: whether the base was expanded and
// which skin the units wear. The profile implements it; SettingsFortressProfile is the plain
// stand-in kept in the settings store.
class IFortressProfile {
 public:
  virtual ~IFortressProfile() = default;
  virtual bool IsBaseExpanded() const = 0;
  // Raises BaseExpandedChangedEvent on every assignment.
  virtual void SetIsBaseExpanded(bool value) = 0;
  virtual platform::Event<>& BaseExpandedChangedEvent() = 0;
  virtual platform::Event<>& SkinChangedEvent() = 0;
  // The worn skin's id, "" for none.
  virtual std::string CurrentSkin() const = 0;
  // The material of a skin, or null for an id the catalogue does not know.
  virtual platform::Material* SkinMaterial(const std::string& skinID) const = 0;
};

// The profile as the settings store keeps it: the expansion flag under "BaseExpanded" (1 is
// true); no skins.
class SettingsFortressProfile : public IFortressProfile {
 public:
  static constexpr const char* BASE_EXPANDED_KEY = "BaseExpanded";

  bool IsBaseExpanded() const override;
  void SetIsBaseExpanded(bool value) override;
  platform::Event<>& BaseExpandedChangedEvent() override { return _baseExpandedChanged; }
  platform::Event<>& SkinChangedEvent() override { return _skinChanged; }
  std::string CurrentSkin() const override { return ""; }
  platform::Material* SkinMaterial(const std::string&) const override { return nullptr; }

 private:
  platform::Event<> _baseExpandedChanged;
  platform::Event<> _skinChanged;
};

}  // namespace fortfire
