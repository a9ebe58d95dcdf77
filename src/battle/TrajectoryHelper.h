#pragma once
#include <optional>

#include "ballistics/Trajectory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "contracts/IToggle.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class IAimingAidSides;
class TrajectoryRenderer;

// The aiming aid of ordinary levels: during the player's turn it draws the 45-degree path to an
// enemy unit (a helicopter first) and turns it to the "complete" colour when the player's aim
// matches it within the tolerances. The player can switch it off in the settings.
class TrajectoryHelper : public platform::Behaviour, public IToggle {
 public:
  static void Describe(platform::Reflect<TrajectoryHelper>& r);

  static constexpr const char* ACTIVE_KEY = "IsTrajectoryHelperActive";
  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;
  static constexpr float HELP_ANGLE = 45.0f;
  // Rounding of the path's own angle and speed must not turn an aim exactly on a bound away.
  static constexpr float MATCH_EPSILON = 1e-3f;

  void Start() override;
  void LateUpdate() override;

  // Stored in the settings at once; on unless switched off.
  bool Active() const override;
  void SetActive(bool value) override;
  // Switched on, on an ordinary level, while the player may attack.
  bool IsDrawing() const;

  // Whether an aim matches the ideal path: both differences within their bounds, inclusive.
  bool IsMatching(const Trajectory& aim) const;
  const std::optional<Trajectory>& HelpTrajectory() const { return _helpTrajectory; }

  // Set-up from code (tests, objects built in code).
  void Setup(TrajectoryRenderer* renderer, IAimingAidSides* sides, const platform::Color& completeColor,
             float powerError, float angleError);

 private:
  void Refresh();
  bool IsDefaultLevel() const;
  IAimingAidSides* Sides() const;

  platform::Ref<TrajectoryRenderer> _trajectoryRenderer;
  platform::Color _completeColor{0.3f, 1.0f, 0.4f, 1.0f};
  float _powerError = 1.0f;
  float _angleError = 3.0f;
  platform::Container* _container = nullptr;
  // A plain service of the scene (or a scene object); it outlives this behaviour's scene.
  mutable IAimingAidSides* _sides = nullptr;
  std::optional<Trajectory> _helpTrajectory;
};

}  // namespace fortfire
