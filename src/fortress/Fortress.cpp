/*
 * Runs a group of unit places: it spawns, merges and moves the units on them and reports changes
 * and defeat through events. The list of places is the shared state, and the living units are
 * worked out from it on each query, so a death or a move needs no second list to be updated. Awake
 * checks the data, initialises the places and subscribes to deaths; units that arrive later are
 * subscribed on arrival. The Can methods change no units, and the matching Try methods ask them
 * again before acting.
 */
#include "fortress/Fortress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "ballistics/TrajectoryCalculator.h"
#include "ballistics/TrajectoryRenderer.h"
#include "damage/Live.h"
#include "fortress/FortressableUnit.h"
#include "fortress/MergeRecipe.h"
#include "fortress/MergeRecipesBase.h"
#include "fortress/SavingUnitPlace.h"
#include "fortress/Unit.h"
#include "fortress/UnitAnimationHandler.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Material.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(Fortress);

void Fortress::Describe(platform::Reflect<Fortress>& r) {
  r.Field("_fraction", &Fortress::_fraction);
  r.Field("_unitsViewMaterial", &Fortress::_unitsViewMaterial);
  r.Field("_mergeSound", &Fortress::_mergeSound);
  r.Field("_spawnSound", &Fortress::_spawnSound);
  r.Field("_trajectorySourcePoint", &Fortress::_trajectorySourcePoint);
  r.Field("_aimMaxZDistance", &Fortress::_aimMaxZDistance);
  r.Field("_minAttackRadius", &Fortress::_minAttackRadius);
  r.Field("_bigAttackRadius", &Fortress::_bigAttackRadius);
  r.Field("_noTargetsMaxRadius", &Fortress::_noTargetsMaxRadius);
  r.Field("_hitLayers", &Fortress::_hitLayers);
  r.Field("_bossHitLayers", &Fortress::_bossHitLayers);
  r.Field("_currentTrajectoryRenderer", &Fortress::_currentTrajectoryRenderer);
  r.Field("_previousTrajectoryRenderer", &Fortress::_previousTrajectoryRenderer);
  r.Field("_bigAttackRadiusCount", &Fortress::_bigAttackRadiusCount);
  r.Field("_attackAngleInterval", &Fortress::_attackAngleInterval);
  r.Field("_attackDistanceInterval", &Fortress::_attackDistanceInterval);
  r.Field("_nukeFireProjectile", &Fortress::_nukeFireProjectile);
  r.Field("_nukeProjectile", &Fortress::_nukeProjectile);
  r.Field("_nukeDropHeight", &Fortress::_nukeDropHeight);
  r.Field("_nukeLaunchForce", &Fortress::_nukeLaunchForce);
  r.Field("_nukesCount", &Fortress::_nukesCount);
  r.Field("_nukePoints", &Fortress::_nukePoints);
  r.Field("_nukeRadius", &Fortress::_nukeRadius);
  r.Field("_nukeExplosionFXPool", &Fortress::_nukeExplosionFXPool);
  r.Check([](const Fortress& f, platform::Checker& c) {
    // The count is a float and is rounded up: 2.5 bombs need 3 offsets.
    if (f._nukesCount > 0.0f && f._nukePoints.size() < static_cast<size_t>(std::ceil(f._nukesCount)))
      c.Fail("_nukePoints", "the fortress \"" + f.gameObject().name() + "\" needs an offset for each of the " +
                                std::to_string(static_cast<int>(std::ceil(f._nukesCount))) +
                                " bombs of _nukesCount, found " + std::to_string(f._nukePoints.size()));
    // Written as a negated comparison so that NaN fails as well; a plain "greater than" would let
    // it through.
    if (!(f._nukesCount <= MAX_NUKES_COUNT))
      c.Fail("_nukesCount", "at most " + std::to_string(static_cast<int>(MAX_NUKES_COUNT)) + " bombs");
  });
  r.Inject(&Fortress::_objectPooler, "_objectPooler");
  r.Property("IsCanAttack", &Fortress::IsCanAttack);
  r.Property("IsAttacks", &Fortress::IsAttacks);
  r.Property("NukeMode", &Fortress::NukeMode);
  r.Property("MaxUnitsCount", &Fortress::MaxUnitsCount);
  r.Property("Level", &Fortress::Level);
}

namespace {

// Bad tuning on a fortress is a load error naming the object and the field.
[[noreturn]] void FailField(const platform::Component& component, const std::string& field, const std::string& what) {
  // The index leaves the transform out: with the transform, A and B on an object, a fault in B is
  // reported at index 1.
  int index = 0;
  for (auto& c : component.gameObject().components()) {
    if (c.get() == &component) break;
    if (c.get() != &component.gameObject().transform()) ++index;
  }
  const std::string message = component.TypeName() + " of \"" + component.gameObject().Path() + "\": " + what;
  platform::Log::Error("{0}", message);
  throw platform::DataError(component.gameObject().Path(), "/components/" + std::to_string(index) + "/" + field,
                            message);
}

}  // namespace

void Fortress::ValidateData() {
  if (_nukesCount > 0.0f) {
    const auto needed = static_cast<size_t>(std::ceil(_nukesCount));
    if (_nukePoints.size() < needed)
      FailField(*this, "_nukePoints",
                "needs an offset for each of the " + std::to_string(needed) + " bombs, found " +
                    std::to_string(_nukePoints.size()));
  }
  std::set<std::string> ids;
  // Inactive places are asked for too, since TryAddPlace can switch a place on later. The insert
  // fails on the second use of an id, so the error names the later place.
  for (auto* place : GetComponentsInChildren<SavingUnitPlace>(true))
    if (!ids.insert(place->Id()).second)
      FailField(*this, "children",
                "two saving places share the id \"" + place->Id() + "\" (" + place->gameObject().Path() + ")");
}

void Fortress::Awake() {
  // Comes first, so bad data throws before any place is initialised or any unit watched.
  ValidateData();
  const platform::Vector3 p = transform().position();
  const platform::Vector3 f = transform().forward();
  // Turns the two ends of the distance interval into launch powers, each worked out for a 45
  // degree shot at a point that far straight ahead.
  _attackPowerInterval = Range(
      TrajectoryCalculator::GetShootPowerToPoint(p, p + f * _attackDistanceInterval.MinValue(), 45.0f),
      TrajectoryCalculator::GetShootPowerToPoint(p, p + f * _attackDistanceInterval.MaxValue(), 45.0f));
  _soundPlayer = GetComponent<SoundPlayer>();
  // A copy, so the loop stays valid even if initialising a place changes the list.
  const std::vector<platform::Ref<UnitPlace>> places = UnitsPlaces();
  for (auto& place : places)
    if (auto* p = place.Get()) p->Initialize(this);
  // Asked for after the places are initialised, so units that appear on them during that step are
  // watched and counted.
  const std::vector<Unit*> units = Units();
  for (auto* unit : units) WatchUnit(unit);
  // The starting strength. TryAddPlace raises it when a place brings a unit; spawns, merges and
  // deaths leave it alone.
  _maxUnitsCount = static_cast<int>(units.size());
}

void Fortress::CollectPlaces() {
  // Both callers here come only when the list is empty, so this drops no place added by
  // TryAddPlace.
  _unitsPlaces.clear();
  for (auto* place : GetComponentsInChildren<UnitPlace>()) _unitsPlaces.emplace_back(place);
}

const std::vector<platform::Ref<UnitPlace>>& Fortress::UnitsPlaces() {
  // Empty stands for "not collected yet", so a fortress without places searches again on each
  // call.
  if (_unitsPlaces.empty()) CollectPlaces();
  return _unitsPlaces;
}

void Fortress::AddPlaces(const std::vector<UnitPlace*>& places) {
  for (auto* place : places) TryAddPlace(place);
}

bool Fortress::TryAddPlace(UnitPlace* place) {
  if (!place) return false;
  // This may collect the children first, so a place found below the fortress counts as already
  // present and is refused.
  const auto& places = UnitsPlaces();
  if (std::find(places.begin(), places.end(), place) != places.end()) return false;
  _unitsPlaces.emplace_back(place);
  place->gameObject().SetActive(true);
  place->Initialize(this);
  // Raised once the place is listed and initialised, so listeners can already find it in
  // UnitsPlaces.
  OnPlacesChangedEvent.Raise();
  if (place->IsBusy()) {
    WatchUnit(place->FortressableUnit()->Unit());
    ++_maxUnitsCount;
    // With a unit back, an earlier defeat is over; clearing the flag lets IsDefeat report the next
    // one.
    _defeatReported = false;
    OnUnitsChangedEvent.Raise();
  }
  return true;
}

bool Fortress::TrySpawnUnit(UnitPlace* place, const UnitData* unitData) {
  if (!place || !unitData || place->IsBusy()) return false;
  const auto& places = UnitsPlaces();
  // A place has to be on this fortress's list, so a new one goes through TryAddPlace first.
  if (std::find(places.begin(), places.end(), place) == places.end()) return false;
  if (!place->TrySpawnUnit(unitData)) return false;
  if (_soundPlayer && _spawnSound) _soundPlayer->PlayOneShot(_spawnSound);
  // Awake subscribed only to the units standing then, so a new one needs its own subscription or
  // its death would go unnoticed.
  WatchUnit(place->FortressableUnit()->Unit());
  _defeatReported = false;
  OnUnitsChangedEvent.Raise();
  return true;
}

// True does not promise a recipe; TryMergeUnits looks that up afterwards.
bool Fortress::CanMergeUnits(FortressableUnit* firstUnit, FortressableUnit* secondUnit) {
  if (!firstUnit || !secondUnit || firstUnit == secondUnit) return false;
  Unit* first = firstUnit->Unit();
  Unit* second = secondUnit->Unit();
  if (!first || !second || !first->Data() || !second->Data()) return false;
  // Kinds are matched by name, so two data objects with the same name count as one kind.
  if (first->Data()->Name() != second->Data()->Name()) return false;
  // Units lists only the living units on this fortress's places, so a dead or foreign unit is
  // refused.
  const std::vector<Unit*> units = Units();
  if (std::find(units.begin(), units.end(), first) == units.end()) return false;
  if (std::find(units.begin(), units.end(), second) == units.end()) return false;
  const auto& places = UnitsPlaces();
  // The second unit's place is the one checked because the result is spawned there.
  return std::find(places.begin(), places.end(), secondUnit->Place()) != places.end();
}

bool Fortress::TryMergeUnits(FortressableUnit* firstUnit, FortressableUnit* secondUnit) {
  if (!CanMergeUnits(firstUnit, secondUnit)) return false;
  const MergeRecipe* recipe = MergeRecipesBase::GetMergeRecipeByUnit(firstUnit->Unit()->Data());
  // A recipe that makes nothing is no recipe: both units stay where they are.
  if (!recipe || !recipe->ResultUnit()) return false;
  UnitPlace* firstPlace = firstUnit->Place();
  UnitPlace* secondPlace = secondUnit->Place();
  if (!firstPlace || !secondPlace) return false;
  // Both places and the result are saved in one transaction: a run killed half-way through
  // keeps the two units or has the result, never neither.
  bool spawned = false;
  // The result is read right after this call, so the batch has to run the function before it
  // returns.
  platform::Settings().Batch([&] {
    // Both places are emptied first because TrySpawnUnit refuses a busy one. The unit objects
    // themselves still exist, which is what makes the way back possible.
    firstPlace->SetFortressableUnit(nullptr);
    secondPlace->SetFortressableUnit(nullptr);
    // On success this raises OnUnitsChangedEvent inside the batch, when the old units are off
    // their places but not yet destroyed; OnUnitsMergedEvent follows at the end.
    spawned = TrySpawnUnit(secondPlace, recipe->ResultUnit());
    if (!spawned) {
      // The result could not be built: both units go back, and so do their saved kinds.
      firstPlace->SetFortressableUnit(firstUnit);
      secondPlace->SetFortressableUnit(secondUnit);
    }
  });
  if (!spawned) return false;
  // Only after success: until here a failed spawn still needed both objects.
  platform::Destroy(firstUnit->gameObject());
  platform::Destroy(secondUnit->gameObject());
  if (_soundPlayer && _mergeSound) _soundPlayer->PlayOneShot(_mergeSound);
  OnUnitsMergedEvent.Raise();
  return true;
}

bool Fortress::CanSwitchUnitPlace(FortressableUnit* unit, UnitPlace* place) {
  // The place a unit stands on is busy, so a move to its own place is refused here.
  if (!unit || !place || place->IsBusy()) return false;
  const std::vector<Unit*> units = Units();
  if (std::find(units.begin(), units.end(), unit->Unit()) == units.end()) return false;
  const auto& places = UnitsPlaces();
  return std::find(places.begin(), places.end(), place) != places.end();
}

bool Fortress::TrySwitchUnitPlace(FortressableUnit* unit, UnitPlace* place) {
  if (!CanSwitchUnitPlace(unit, place)) return false;
  // Both places in one transaction: a kill never leaves the unit on neither.
  platform::Settings().Batch([&] {
    // The old place is released before the new one takes the unit, so the two never hold it
    // together.
    if (auto* current = unit->Place()) current->SetFortressableUnit(nullptr);
    place->SetFortressableUnit(unit);
  });
  return true;
}

std::vector<FortressableUnit*> Fortress::FortressableUnits() const {
  // Lets a const query fill the list on first use, as UnitsPlaces does.
  if (_unitsPlaces.empty()) const_cast<Fortress*>(this)->CollectPlaces();
  std::vector<FortressableUnit*> out;
  for (auto& placeRef : _unitsPlaces) {
    UnitPlace* place = placeRef.Get();
    if (!place || !place->IsBusy()) continue;
    FortressableUnit* unit = place->FortressableUnit();
    Unit* u = unit->Unit();
    if (!u) continue;
    const fortfire::Live* live = u->Live();
    // A unit without a Live counts as living; only one that reports itself dead is left out.
    if (live && live->IsDead()) continue;
    out.push_back(unit);
  }
  return out;
}

std::vector<Unit*> Fortress::Units() const {
  std::vector<Unit*> out;
  for (auto* unit : FortressableUnits()) out.push_back(unit->Unit());
  return out;
}

std::vector<IArmedUnit*> Fortress::ArmedUnits() const {
  // Filled one by one, since a vector of Unit pointers does not convert to a vector of interface
  // pointers.
  std::vector<IArmedUnit*> out;
  for (auto* unit : Units()) out.push_back(unit);
  return out;
}

int Fortress::Level() const {
  // Kinds are bounded when they load; the sum is still kept from wrapping.
  long long sum = 0;
  for (auto* unit : Units())
    if (unit->Data()) sum += unit->Data()->Level();
  // A sum of 3,000,000,000 comes back as 2,147,483,647.
  return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

int Fortress::ProjectilesCount() const {
  int sum = 0;
  // Living units with 3 and 5 shots give 8; a dead one adds nothing.
  for (auto* unit : Units()) sum += unit->ShootsCount();
  return sum;
}

// A skin takes precedence over the material from the data; with the skin set to null, the latter
// is used again.
platform::Material* Fortress::UnitsViewMaterial() const { return _skinMaterial ? _skinMaterial : _unitsViewMaterial; }

void Fortress::SetSkinMaterial(platform::Material* material) {
  if (material == _skinMaterial) return;
  platform::Log::Debug("SkinMaterial updated");
  _skinMaterial = material;
  for (auto* unit : FortressableUnits()) unit->SetViewMaterial(material);
}

void Fortress::WatchUnit(Unit* unit) {
  if (!unit) return;
  // The subscription is what leads to OnUnitDead; a unit without a Live is left unwatched.
  if (auto* live = unit->Live()) live->OnDeadEvent.Subscribe(this, &Fortress::OnUnitDead);
}

void Fortress::OnUnitDead() {
  // Raised for each death before defeat is checked, so after the last one listeners hear of the
  // change first and the defeat second.
  OnUnitsChangedEvent.Raise();
  // Relies on the unit already reporting itself dead when its event arrives, because Units filters
  // by that.
  if (!Units().empty()) return;
  // Set before the event, so a listener that asks IsDefeat gets true without raising it again.
  _defeatReported = true;
  OnDefeatEvent.Raise();
}

bool Fortress::IsDefeat() const {
  // Also covers a fortress that is empty without a death, such as one that began with no units:
  // the first call raises the event, and later calls only return true.
  if (!Units().empty()) return false;
  if (!_defeatReported) {
    // Set before raising, or a listener calling IsDefeat would come back here without end.
    _defeatReported = true;
    // The event is the fortress's own news, not part of its observable state.
    const_cast<Fortress*>(this)->OnDefeatEvent.Raise();
  }
  return true;
}

void Fortress::Win() {
  // Only the living celebrate; a unit without an animation handler is passed over.
  for (auto* unit : Units())
    if (auto* handler = unit->AnimationHandler()) handler->SetWinAnimation(true);
}

std::vector<Projectile*> Fortress::LaunchedProjectiles() const {
  std::vector<Projectile*> out;
  // Goes through living units, so the shots of a unit that has died are not in the list.
  for (auto* unit : Units()) {
    const std::vector<Projectile*> launched = unit->LaunchedProjectiles();
    out.insert(out.end(), launched.begin(), launched.end());
  }
  return out;
}

platform::Transform& Fortress::Transform() const { return transform(); }

// The camera gets the fortress's own transform, the same one Transform returns.
platform::Transform& Fortress::CameraTargetPoint() const { return transform(); }

platform::Vector3 Fortress::Position() const { return transform().position(); }

}  // namespace fortfire
