#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Fortress;
class FortressableUnit;
class UnitData;

// A spot on a fortress that holds at most one unit. Its object's world pose is where the unit
// stands. The kind that belongs here is kept by the place kinds: remembered across runs or
// designed in the level.
class UnitPlace : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<UnitPlace>& r);

  // Joins the fortress and spawns the kind that belongs here, if any.
  void Initialize(fortfire::Fortress* fortress);
  // Builds a unit of `unitData` on this free place. Refused without a kind, on a busy place,
  // or when the kind's template does not make a unit of that kind; nothing is stored then.
  bool TrySpawnUnit(const UnitData* unitData);

  fortfire::FortressableUnit* FortressableUnit() const { return _unit.Get(); }
  // Null frees the place; a unit is taken into the place (keeping its world position).
  void SetFortressableUnit(fortfire::FortressableUnit* unit);

  // A dead unit still counts: it stays assigned until moved or merged away.
  bool IsBusy() const { return _unit.Get() != nullptr; }
  platform::Vector3 Point() const;
  platform::Quaternion Rotation() const;
  fortfire::Fortress* Fortress() const { return _fortress.Get(); }
  virtual const fortfire::UnitData* UnitData() const = 0;

 protected:
  virtual void SetUnitData(const fortfire::UnitData* data) = 0;

 private:
  platform::Container* _diContainer = nullptr;
  platform::Ref<fortfire::FortressableUnit> _unit;
  platform::Ref<fortfire::Fortress> _fortress;
};

}  // namespace fortfire
