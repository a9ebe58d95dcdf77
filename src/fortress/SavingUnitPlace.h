#pragma once
#include <string>

#include "fortress/UnitPlace.h"

namespace fortfire {

// A place of the player's base: the kind of its unit is kept in the settings store under
// "Saved Unit " + id, so the layout survives reloads and restarts.
class SavingUnitPlace : public UnitPlace {
 public:
  static constexpr const char* SAVED_UNIT_KEY = "Saved Unit ";
  static constexpr const char* NULL_VALUE = "";

  static void Describe(platform::Reflect<SavingUnitPlace>& r);
  // A place without an id could not be told apart from the others in the store: refused.
  void Awake() override;

  // The remembered kind; a stored name that no kind has reads as an empty place.
  const fortfire::UnitData* UnitData() const override;
  const std::string& Id() const { return _id; }
  std::string Key() const { return SAVED_UNIT_KEY + _id; }

 protected:
  void SetUnitData(const fortfire::UnitData* data) override;

 private:
  std::string _id;
  mutable const fortfire::UnitData* _unitData = nullptr;
};

}  // namespace fortfire
