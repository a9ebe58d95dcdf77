#pragma once
#include "fortress/UnitPlace.h"

namespace fortfire {

// A place whose kind is designed in the level (enemy and helper fortresses); nothing is stored.
class SettingUnitPlace : public UnitPlace {
 public:
  static void Describe(platform::Reflect<SettingUnitPlace>& r);

  const fortfire::UnitData* UnitData() const override { return _unitData; }

 protected:
  void SetUnitData(const fortfire::UnitData* data) override { _unitData = data; }

 private:
  const fortfire::UnitData* _unitData = nullptr;
};

}  // namespace fortfire
