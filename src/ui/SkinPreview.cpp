#include "ui/SkinPreview.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace fortfire {

PLATFORM_COMPONENT(SkinPreview);

namespace {

void SetLayerBelow(platform::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (platform::Transform* child : object.transform().children()) SetLayerBelow(child->gameObject(), layer);
}

}  // namespace

void SkinPreview::Describe(platform::Reflect<SkinPreview>& r) {
  r.Field("_stage", &SkinPreview::_stage);
  r.Field("_camera", &SkinPreview::_camera);
  r.Field("_turntable", &SkinPreview::_turntable);
  r.Field("_defaultUnit", &SkinPreview::_defaultUnit);
  r.Field("_fitSize", &SkinPreview::_fitSize);
  r.Inject(&SkinPreview::_container, "_container");
  r.Property("IsShown", &SkinPreview::IsShown);
  r.Property("ShownKind", &SkinPreview::ShownKindName);
}

void SkinPreview::SetShown(bool shown) {
  platform::GameObject* stage = _stage.Get();
  if (!stage) return;
  stage->SetActive(shown);
  if (shown) ShowKind(WantedKind());
}

bool SkinPreview::IsShown() const {
  platform::GameObject* stage = _stage.Get();
  return stage && stage->activeSelf();
}

std::string SkinPreview::ShownKindName() const { return _unitKind && _unit ? _unitKind->Name() : ""; }

void SkinPreview::SetSkinMaterial(platform::Material* material) {
  _material = material;
  if (!material) return;
  if (FortressableUnit* unit = _unit.Get()) unit->SetViewMaterial(material);
}

const UnitData* SkinPreview::WantedKind() const {
  const UnitData* strongest = nullptr;
  if (platform::Scene* scene = gameObject().scene()) {
    for (Fortress* fortress : scene->FindObjectsOfType<Fortress>()) {
      if (fortress->Fraction() != FractionSide::PlayerFortress) continue;
      for (Unit* unit : fortress->Units()) {
        const UnitData* kind = unit ? unit->Data() : nullptr;
        if (kind && (!strongest || kind->Level() > strongest->Level())) strongest = kind;
      }
    }
  }
  return strongest ? strongest : _defaultUnit;
}

void SkinPreview::ShowKind(const UnitData* kind) {
  if (kind == _unitKind && _unit) return;
  if (FortressableUnit* old = _unit.Get()) platform::Destroy(old->gameObject());
  _unit = nullptr;
  _unitKind = nullptr;
  platform::Transform* turntable = _turntable.Get();
  platform::GameObject* stage = _stage.Get();
  if (!kind || !turntable || !stage || !_container) return;
  platform::GameObject* object = nullptr;
  try {
    object = _container->Instantiate(kind->Template(), turntable);
  } catch (const std::exception& e) {
    platform::Log::Error("[SkinPreview] the unit {0} cannot be built: {1}", kind->Name(), e.what());
    return;
  }
  auto* unit = object->GetComponent<FortressableUnit>();
  if (!unit) {
    platform::Log::Error("[SkinPreview] the unit {0} has no FortressableUnit on its root ({1})", kind->Name(),
                         kind->TemplatePath());
    platform::Destroy(*object);
    return;
  }
  // Only the stage's camera may see the unit, whatever layers its template gives its parts.
  SetLayerBelow(*object, stage->layer());
  FitOnTurntable(*object);
  _unit = unit;
  _unitKind = kind;
  if (_material) unit->SetViewMaterial(_material);
}

void SkinPreview::FitOnTurntable(platform::GameObject& unit) const {
  platform::Transform& t = unit.transform();
  t.SetLocalPosition(platform::Vector3(0.0f));
  t.SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
  t.SetLocalScale(platform::Vector3(1.0f));
  // Measured in the turntable's own axes: its height and how far it reaches from the axis.
  const platform::Matrix4 toTurntable = glm::inverse(_turntable->localToWorldMatrix());
  float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest(), reach = 0.0f;
  for (auto* renderer : unit.GetComponentsInChildren<platform::MeshRenderer>()) {
    const platform::Bounds b =
        renderer->localBounds().Transformed(toTurntable * renderer->transform().localToWorldMatrix());
    bottom = std::min(bottom, b.min().y);
    top = std::max(top, b.max().y);
    const float x = std::max(std::abs(b.min().x), std::abs(b.max().x));
    const float z = std::max(std::abs(b.min().z), std::abs(b.max().z));
    reach = std::max(reach, std::sqrt(x * x + z * z));
  }
  if (top <= bottom) return;
  const float size = std::max(top - bottom, 2.0f * reach);
  const float scale = size > 1e-4f ? _fitSize / size : 1.0f;
  t.SetLocalScale(platform::Vector3(scale));
  t.SetLocalPosition(platform::Vector3(0.0f, -bottom * scale, 0.0f));
}

}  // namespace fortfire
