#pragma once
#include "effects/AnimationProperties.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class GameObject;
class MeshRenderer;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// The marker that shows where a dragged unit would land: it glides after its target and fades
// between the colours of an allowed and a refused drop.
class PlaceRenderer : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<PlaceRenderer>& r);
  void Update() override;

  platform::Color Color() const;
  // Fades to `color`; a later call fades from wherever the last fade had got to.
  void SetColor(const platform::Color& color);
  bool IsActive() const;
  void SetIsActive(bool value);
  const platform::Vector3& TargetPosition() const { return _targetPosition; }
  void SetTargetPosition(const platform::Vector3& position) { _targetPosition = position; }
  void SetAvailaleState();
  void SetUnavailableState();

 private:
  platform::Ref<platform::GameObject> _model;
  platform::Ref<platform::MeshRenderer> _renderer;
  float _moveDuration = 0.08f;
  platform::Color _availableColor{0.3f, 0.9f, 0.4f, 1.0f};
  platform::Color _unavailableColor{0.95f, 0.3f, 0.25f, 1.0f};
  AnimationProperties _colorAnimation;
  platform::Vector3 _velocity{0.0f};
  platform::Vector3 _targetPosition{0.0f};
};

}  // namespace fortfire
