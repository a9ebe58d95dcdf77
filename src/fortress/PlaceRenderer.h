#pragma once
#include <vector>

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
// between the colours of an allowed and a refused drop. It also marks the free places with
// faint copies of itself, while a unit is held and for a moment after the base has grown, so a
// player sees where units may go.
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

  // Marks each point with a faint copy of the marker until HideFreePlaces (or the next call).
  void ShowFreePlaces(const std::vector<platform::Vector3>& points);
  void HideFreePlaces();
  // Marks them for `seconds`, then takes the marks away.
  void ShowFreePlacesFor(const std::vector<platform::Vector3>& points, float seconds);
  size_t FreePlaceMarks() const;
  // The marks are scene objects and go with the scene.
  void OnDestroy() override { _freeMarks.clear(); }

 private:
  platform::Ref<platform::GameObject> _model;
  platform::Ref<platform::MeshRenderer> _renderer;
  float _moveDuration = 0.08f;
  platform::Color _availableColor{0.3f, 0.9f, 0.4f, 1.0f};
  platform::Color _unavailableColor{0.95f, 0.3f, 0.25f, 1.0f};
  AnimationProperties _colorAnimation;
  platform::Color _freePlaceColor{0.55f, 0.95f, 0.6f, 1.0f};
  // How much smaller a free place's mark is than the marker itself.
  float _freePlaceScale = 0.8f;
  std::vector<platform::Ref<platform::GameObject>> _freeMarks;
  long _freeMarksShowing = 0;  // counts the showings, so an old timer leaves a newer one's marks
  platform::Vector3 _velocity{0.0f};
  platform::Vector3 _targetPosition{0.0f};
};

}  // namespace fortfire
