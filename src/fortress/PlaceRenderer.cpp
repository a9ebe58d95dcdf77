/*
 * Glides the marker towards its stored target, fades its material colour, and builds and clears
 * the marks of free places. SetTargetPosition only stores the goal; Update does the moving, and
 * only while the model is active. Both drop states go through SetColor, which ends the running
 * fade before it starts another. Showing marks first clears the old ones, and a counter tells the
 * timer of ShowFreePlacesFor whether the marks on show are still its own.
 */
#include "fortress/PlaceRenderer.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/math/MathUtils.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"
#include "platform/tween/Tweens.h"

namespace fortfire {

PLATFORM_COMPONENT(PlaceRenderer);

void PlaceRenderer::Describe(platform::Reflect<PlaceRenderer>& r) {
  r.Field("_model", &PlaceRenderer::_model);
  r.Field("_renderer", &PlaceRenderer::_renderer);
  r.Field("_moveDuration", &PlaceRenderer::_moveDuration);
  r.Field("_availableColor", &PlaceRenderer::_availableColor);
  r.Field("_unavailableColor", &PlaceRenderer::_unavailableColor);
  r.Field("_colorAnimation", &PlaceRenderer::_colorAnimation);
  r.Field("_freePlaceColor", &PlaceRenderer::_freePlaceColor);
  r.Field("_freePlaceScale", &PlaceRenderer::_freePlaceScale);
  r.Property("FreePlaceMarks", &PlaceRenderer::FreePlaceMarks);
  r.Property("IsActive", &PlaceRenderer::IsActive);
}

void PlaceRenderer::Update() {
  if (!IsActive()) return;
  // _velocity carries over from frame to frame, so a target that moves mid-glide bends the motion
  // instead of restarting it.
  const platform::Vector3 position = platform::SmoothDamp(transform().position(), _targetPosition, _velocity,
                                                          _moveDuration, platform::Time::deltaTime());
  transform().SetPosition(position);
}

platform::Color PlaceRenderer::Color() const {
  auto* renderer = _renderer.Get();
  const platform::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  return material ? material->color() : platform::Color{1, 1, 1, 1};
}

void PlaceRenderer::SetColor(const platform::Color& color) {
  auto* renderer = _renderer.Get();
  if (!renderer) return;
  // The marker's own copy, so fading it never tints other objects sharing the material.
  platform::Material* material = renderer->MaterialInstance(0);
  if (!material) return;
  // This comes before both branches below: a fade left running would overwrite the colour set at
  // once, or compete with the new fade.
  platform::Tweens::Kill(*this);
  if (_colorAnimation.Duration() <= 0.0f) {
    material->SetColor(color);
    return;
  }
  // The tween holds a Ref and looks the renderer up at each step, so one destroyed mid-fade is
  // skipped and not written through a stale pointer.
  platform::Ref<platform::MeshRenderer> target(renderer);
  platform::Tweens::To<platform::Color>(
      *this,
      [target] {
        auto* r = target.Get();
        return r && r->sharedMaterial() ? r->sharedMaterial()->color() : platform::Color{1, 1, 1, 1};
      },
      [target](const platform::Color& c) {
        if (auto* r = target.Get())
          if (auto* m = r->MaterialInstance(0)) m->SetColor(c);
      },
      color, _colorAnimation.Duration())
      ->SetEase(_colorAnimation.Ease(), _colorAnimation.EaseOvershoot());
}

bool PlaceRenderer::IsActive() const {
  auto* model = _model.Get();
  // A hidden ancestor counts too, so this can be false right after SetIsActive(true).
  return model && model->activeInHierarchy();
}

void PlaceRenderer::SetIsActive(bool value) {
  if (auto* model = _model.Get()) model->SetActive(value);
}

void PlaceRenderer::ShowFreePlaces(const std::vector<platform::Vector3>& points) {
  HideFreePlaces();
  // Counted before the early return, so a timer from an earlier showing is outdated even when no
  // marks can be made.
  ++_freeMarksShowing;
  auto* model = _model.Get();
  auto* renderer = _renderer.Get();
  if (!model || !renderer) return;
  // The marks hang on the marker's parent: the marker itself glides after the held unit.
  platform::Transform* parent = transform().parent();
  for (const platform::Vector3& point : points) {
    auto& mark = platform::Engine::Get().CreateObject("FreePlace", parent);
    // Keeps the model's offset from the marker's root: with the marker at (2, 0, 0) and its model
    // at (2, 0.5, 0), the point (4, 0, 1) gets its mark at (4, 0.5, 1).
    mark.transform().SetPosition(point + (model->transform().position() - transform().position()));
    mark.transform().SetLocalScale(model->transform().lossyScale() * _freePlaceScale);
    auto& look = mark.AddComponent<platform::MeshRenderer>();
    look.SetMesh(renderer->mesh());
    look.SetMaterials(renderer->materials());
    look.SetColor(0, _freePlaceColor);
    _freeMarks.emplace_back(&mark);
  }
}

void PlaceRenderer::HideFreePlaces() {
  for (auto& mark : _freeMarks)
    if (auto* m = mark.Get()) platform::Engine::Get().Destroy(*m);
  _freeMarks.clear();
}

void PlaceRenderer::ShowFreePlacesFor(const std::vector<platform::Vector3>& points, float seconds) {
  ShowFreePlaces(points);
  // The timer remembers its own showing: if this is number 1 and another call makes it 2 before
  // the time is up, the first timer finds 2 and leaves the newer marks alone.
  const long showing = _freeMarksShowing;
  Invoke([this, showing] {
    if (_freeMarksShowing == showing) HideFreePlaces();
  }, seconds);
}

size_t PlaceRenderer::FreePlaceMarks() const {
  size_t n = 0;
  // A mark already gone, or one whose destruction has been requested but not yet carried out, is
  // not counted.
  for (auto& mark : _freeMarks)
    if (auto* m = mark.Get(); m && !m->IsDestroyRequested()) ++n;
  return n;
}

void PlaceRenderer::SetAvailaleState() { SetColor(_availableColor); }

void PlaceRenderer::SetUnavailableState() { SetColor(_unavailableColor); }

}  // namespace fortfire
