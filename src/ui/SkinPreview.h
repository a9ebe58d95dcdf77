#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

namespace platform {
class Camera;
class Container;
class Material;
class Transform;
}  // namespace platform

namespace fortfire {

class FortressableUnit;
class UnitData;

// The shop's turntable: a real unit, dressed in the skin the player is looking at, turning on a
// little stage far from the battlefield. Only the stage's own camera sees it (the stage sits on
// its own layer) and draws it into a texture that the shop panel shows. The stage is switched
// off while the shop is closed, so the battle pays nothing for it.
//
// The unit is the strongest kind standing on the player's fortress when the shop opens, or the
// default kind when the fortress has no units. Its side-colour renderers take the skin.
class SkinPreview : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<SkinPreview>& r);

  void SetShown(bool shown);
  bool IsShown() const;
  void SetSkinMaterial(platform::Material* material);
  platform::Material* SkinMaterial() const { return _material; }

  // The unit on the turntable and its kind (none before the shop first opens).
  FortressableUnit* ShownUnit() const { return _unit.Get(); }
  const UnitData* ShownKind() const { return _unitKind; }
  std::string ShownKindName() const;
  platform::Camera* PreviewCamera() const { return _camera.Get(); }

 private:
  const UnitData* WantedKind() const;
  void ShowKind(const UnitData* kind);
  void FitOnTurntable(platform::GameObject& unit) const;

  platform::Ref<platform::GameObject> _stage;
  platform::Ref<platform::Camera> _camera;
  platform::Ref<platform::Transform> _turntable;
  UnitData* _defaultUnit = nullptr;
  // The unit is scaled so that its height, or the width it sweeps while turning, is this.
  float _fitSize = 2.0f;
  platform::Container* _container = nullptr;

  platform::Ref<FortressableUnit> _unit;
  const UnitData* _unitKind = nullptr;
  platform::Material* _material = nullptr;
};

}  // namespace fortfire
