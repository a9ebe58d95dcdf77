#pragma once
#include <vector>

#include "contracts/Range.h"
#include "control/FortressController.h"
#include "platform/core/Layers.h"
#include "platform/math/Math.h"

namespace platform {
class Container;
class Transform;
}  // namespace platform

namespace fortfire {

class IAttackParametersDisplay;
class ICrosshair;
class IToggle;
class IBattleCamera;
class IFortressProfile;
class InputHandler;
class PlaceRenderer;
class UnitPlace;

// The player's fortress controller: everything the player's merge and aiming states read, and
// the expansion of the base by its extra places.
class PlayerFortressController : public FortressController {
 public:
  static void Describe(platform::Reflect<PlayerFortressController>& r);

  void Awake() override;
  void Start() override;

  void TryExpandBase();
  void UpdateSkin();

  float MaxPowerDragLength() const { return _maxPowerDragLength; }
  float MaxPowerCameraFOV() const { return _maxPowerCameraFOV; }
  float MinPowerCameraFOV() const { return _minPowerCameraFOV; }
  const Range& CameraXAngleInterval() const { return _cameraXAngleInterval; }
  const Range& CameraYAngleInterval() const { return _cameraYAngleInterval; }
  const Range& ShootAngleOffset() const { return _shootAngleOffset; }
  float DistanceToMaxAngleOffset() const { return _distanceToMaxAngleOffset; }
  fortfire::PlaceRenderer* PlaceRenderer() const { return _placeRenderer.Get(); }
  platform::LayerMask DragHitLayers() const { return _dragHitLayers; }
  platform::LayerMask UnitLayer() const { return _unitLayer; }
  fortfire::InputHandler* InputHandler() const { return _inputHandler.Get(); }
  IAttackParametersDisplay* AttackParametersDisplay() const { return _attackParametersDisplay.Get(); }
  ICrosshair* Crosshair() const { return _crosshair.Get(); }
  // The camera rig, when the scene has one.
  IBattleCamera* CameraController() const { return _camera; }
  bool IsBaseExpanded() const { return _baseExpanded; }
  // The aiming aid the keyboard and controller switch, when the scene has one.
  IToggle* AimingAid() const;
  // How fast held keys and a pushed stick change the aim: degrees a second of elevation (or of
  // turning the view at a boss), and the share of full power a second.
  float KeyAimAngleSpeed() const { return _keyAimAngleSpeed; }
  float KeyAimPowerSpeed() const { return _keyAimPowerSpeed; }

  // How long the free places stay marked once the base has grown.
  static constexpr float EXPANSION_MARKS_SECONDS = 2.5f;

 private:
  void ValidateData() const;
  void OnBaseExpandedChanged();

  std::vector<platform::Ref<UnitPlace>> _expandPlaces;
  platform::Ref<platform::Transform> _originPlaces;
  platform::Vector3 _expandedOriginPlacesPosition{0.0f};
  platform::Ref<platform::Transform> _platform;
  platform::Vector3 _expandedPlatformScale{1.0f};
  bool _originExpanded = false;
  float _maxPowerDragLength = 300.0f;
  float _maxPowerCameraFOV = 70.0f;
  float _minPowerCameraFOV = 60.0f;
  Range _cameraXAngleInterval{-30.0f, 30.0f};
  Range _cameraYAngleInterval{-40.0f, 40.0f};
  Range _shootAngleOffset{0.0f, 10.0f};
  float _distanceToMaxAngleOffset = 100.0f;
  float _keyAimAngleSpeed = 40.0f;
  float _keyAimPowerSpeed = 0.5f;
  platform::Ref<fortfire::PlaceRenderer> _placeRenderer;
  platform::LayerMask _dragHitLayers;
  platform::LayerMask _unitLayer;

  IFortressProfile* _user = nullptr;
  platform::Ref<fortfire::InputHandler> _inputHandler;
  platform::Ref<IAttackParametersDisplay> _attackParametersDisplay;
  platform::Ref<ICrosshair> _crosshair;
  platform::Container* _container = nullptr;
  IBattleCamera* _camera = nullptr;
  bool _baseExpanded = false;
};

}  // namespace fortfire
