/*
 * Sets up the player's fortress controller: checks its tuning values, finds the camera rig, and
 * applies base expansion and skin from the user's profile. Awake does the checks and the lookup;
 * Start then applies the profile's present state and subscribes to its changes. An expansion adds
 * the extra places to the fortress and moves the original ones, and when it comes from the
 * profile's event the free places are marked for a while. The profile, the container and the scene
 * references may each be absent, and the step that needs them is then skipped.
 */
#include "control/PlayerFortressController.h"

#include <cmath>

#include "battle/TrajectoryHelper.h"
#include "contracts/IBattleCamera.h"
#include "control/IAimDisplays.h"
#include "control/InputHandler.h"
#include "fortress/Fortress.h"
#include "fortress/IFortressProfile.h"
#include "fortress/PlaceRenderer.h"
#include "fortress/UnitPlace.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace fortfire {

PLATFORM_COMPONENT(PlayerFortressController);

void PlayerFortressController::Describe(platform::Reflect<PlayerFortressController>& r) {
  r.Base<FortressController>();
  r.Field("_expandPlaces", &PlayerFortressController::_expandPlaces);
  r.Field("_originPlaces", &PlayerFortressController::_originPlaces);
  r.Field("_expandedOriginPlacesPosition", &PlayerFortressController::_expandedOriginPlacesPosition);
  r.Field("_platform", &PlayerFortressController::_platform);
  r.Field("_expandedPlatformScale", &PlayerFortressController::_expandedPlatformScale);
  r.Field("_originExpanded", &PlayerFortressController::_originExpanded);
  r.Field("_maxPowerDragLength", &PlayerFortressController::_maxPowerDragLength);
  r.Field("_maxPowerCameraFOV", &PlayerFortressController::_maxPowerCameraFOV);
  r.Field("_minPowerCameraFOV", &PlayerFortressController::_minPowerCameraFOV);
  r.Field("_cameraXAngleInterval", &PlayerFortressController::_cameraXAngleInterval);
  r.Field("_cameraYAngleInterval", &PlayerFortressController::_cameraYAngleInterval);
  r.Field("_shootAngleOffset", &PlayerFortressController::_shootAngleOffset);
  r.Field("_distanceToMaxAngleOffset", &PlayerFortressController::_distanceToMaxAngleOffset);
  r.Field("_keyAimAngleSpeed", &PlayerFortressController::_keyAimAngleSpeed);
  r.Field("_keyAimPowerSpeed", &PlayerFortressController::_keyAimPowerSpeed);
  r.Field("_placeRenderer", &PlayerFortressController::_placeRenderer);
  r.Field("_dragHitLayers", &PlayerFortressController::_dragHitLayers);
  r.Field("_unitLayer", &PlayerFortressController::_unitLayer);
  r.Inject(&PlayerFortressController::_user, "_user");
  r.Inject(&PlayerFortressController::_inputHandler, "InputHandler");
  r.Inject(&PlayerFortressController::_attackParametersDisplay, "AttackParametersDisplay");
  r.Inject(&PlayerFortressController::_crosshair, "Crosshair");
  r.Inject(&PlayerFortressController::_container, "_container");
  r.Property("IsBaseExpanded", &PlayerFortressController::IsBaseExpanded);
}

// Throws a DataError naming the object's path and the field at the first bad value. The tests are
// written as !(x > 0) because a NaN fails every comparison and so is rejected along with zero and
// negatives.
void PlayerFortressController::ValidateData() const {
  auto fail = [this](const char* field, const char* what) {
    throw platform::DataError(gameObject().Path(), std::string("/components/PlayerFortressController/") + field,
                              std::string("PlayerFortressController of \"") + gameObject().Path() + "\": " + field +
                                  " " + what);
  };
  // The pull is divided by this length: zero would turn every aim into a NaN.
  if (!(_maxPowerDragLength > 0.0f) || !std::isfinite(_maxPowerDragLength))
    fail("_maxPowerDragLength", "must be a length above 0");
  // Infinity passes here, unlike in the other checks: a finite distance divided by it gives 0,
  // which keeps the angle offset at its minimum.
  if (!(_distanceToMaxAngleOffset > 0.0f)) fail("_distanceToMaxAngleOffset", "must be a distance above 0");
  if (!(_keyAimAngleSpeed > 0.0f) || !std::isfinite(_keyAimAngleSpeed))
    fail("_keyAimAngleSpeed", "must be a speed above 0 (degrees a second)");
  if (!(_keyAimPowerSpeed > 0.0f) || !std::isfinite(_keyAimPowerSpeed))
    fail("_keyAimPowerSpeed", "must be a speed above 0 (the share of full power a second)");
}

void PlayerFortressController::Awake() {
  // Runs before the base class wakes, so bad data stops the component before any other setup.
  ValidateData();
  FortressController::Awake();
  if (_container) _camera = _container->TryResolve<IBattleCamera>();
}

// A base that is expanded from the start needs no subscription, as nothing here ever shrinks it
// again. Otherwise the profile's event is awaited.
void PlayerFortressController::Start() {
  FortressController::Start();
  if ((_user && _user->IsBaseExpanded()) || _originExpanded)
    TryExpandBase();
  else if (_user)
    _user->BaseExpandedChangedEvent().Subscribe(*this, [this] { OnBaseExpandedChanged(); });
  if (_user) _user->SkinChangedEvent().Subscribe(*this, [this] { UpdateSkin(); });
  // The event reports only later changes, so the skin already chosen is applied by hand once.
  UpdateSkin();
}

IToggle* PlayerFortressController::AimingAid() const {
  return _container ? _container->TryResolve<TrajectoryHelper>() : nullptr;
}

void PlayerFortressController::OnBaseExpandedChanged() {
  // The profile raises on every assignment, also of false: only a set flag expands.
  if (!_user || !_user->IsBaseExpanded()) return;
  // Read before the call, since TryExpandBase sets the flag. Comparing before and after limits the
  // marks to the first real growth: a repeated event finds the flag set, and a failed expansion
  // leaves it unset.
  const bool grows = !_baseExpanded;
  TryExpandBase();
  // The places just bought (and any other free one) light up for a moment.
  if (grows && _baseExpanded)
    if (auto* marker = _placeRenderer.Get()) {
      std::vector<platform::Vector3> free;
      if (auto* fortress = Fortress())
        for (auto& ref : fortress->UnitsPlaces())
          if (auto* place = ref.Get(); place && !place->IsBusy()) free.push_back(place->Point());
      marker->ShowFreePlacesFor(free, EXPANSION_MARKS_SECONDS);
    }
}

// Without a fortress or configured extra places nothing changes and the base does not count as
// expanded. References that no longer resolve are left out of the list handed to the fortress.
void PlayerFortressController::TryExpandBase() {
  auto* fortress = Fortress();
  if (!fortress || _expandPlaces.empty()) return;
  std::vector<UnitPlace*> places;
  for (auto& place : _expandPlaces)
    if (auto* p = place.Get()) places.push_back(p);
  fortress->AddPlaces(places);
  // Position and scale are assigned as absolute values rather than added to, so running this again
  // leaves the same layout.
  if (auto* origin = _originPlaces.Get()) origin->SetLocalPosition(_expandedOriginPlacesPosition);
  if (auto* model = _platform.Get()) model->SetLocalScale(_expandedPlatformScale);
  _baseExpanded = true;
}

void PlayerFortressController::UpdateSkin() {
  auto* fortress = Fortress();
  if (!_user || !fortress) return;
  const std::string skin = _user->CurrentSkin();
  // An empty name means no skin is applied, and the fortress keeps the material it has.
  if (skin.empty()) return;
  platform::Material* material = _user->SkinMaterial(skin);
  if (!material) {
    // A skin the catalogue no longer knows (an old save): the side's own colours stay.
    platform::Log::Warning("[PlayerFortressController] unknown skin \"{0}\": units keep the side's colours", skin);
    return;
  }
  fortress->SetSkinMaterial(material);
}

}  // namespace fortfire
