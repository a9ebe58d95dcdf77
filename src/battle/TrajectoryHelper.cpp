/*
 * Computes a suggested shot at an enemy unit and compares the player's aim with it. Refresh runs
 * when the player's permission to attack changes or the setting is switched, and either draws a
 * new path or removes the dots. LateUpdate then recolours the dots as the aim moves, without
 * computing the path again. IsDrawing is the common gate for both.
 */
#include "battle/TrajectoryHelper.h"

#include <cmath>

#include "contracts/IAimingAidSides.h"
#include "ballistics/TrajectoryCalculator.h"
#include "ballistics/TrajectoryRenderer.h"
#include "fortress/HelicopterUnit.h"
#include "fortress/Unit.h"
#include "contracts/ICurrentLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace fortfire {

PLATFORM_COMPONENT(TrajectoryHelper);

void TrajectoryHelper::Describe(platform::Reflect<TrajectoryHelper>& r) {
  r.Field("_trajectoryRenderer", &TrajectoryHelper::_trajectoryRenderer);
  r.Field("_completeColor", &TrajectoryHelper::_completeColor);
  r.Field("_powerError", &TrajectoryHelper::_powerError);
  r.Field("_angleError", &TrajectoryHelper::_angleError);
  r.Inject(&TrajectoryHelper::_container, "_container");
  r.Property("Active", &TrajectoryHelper::Active);
  r.Property("IsDrawing", &TrajectoryHelper::IsDrawing);
}

void TrajectoryHelper::Setup(TrajectoryRenderer* renderer, IAimingAidSides* sides, const platform::Color& completeColor,
                             float powerError, float angleError) {
  _trajectoryRenderer = renderer;
  _sides = sides;
  _completeColor = completeColor;
  _powerError = powerError;
  _angleError = angleError;
}

IAimingAidSides* TrajectoryHelper::Sides() const {
  // Resolved on first use and then kept; a failed lookup is tried again on the next call. Sides
  // given through Setup take precedence over the container.
  if (!_sides && _container) _sides = _container->TryResolve<IAimingAidSides>();
  return _sides;
}

bool TrajectoryHelper::IsDefaultLevel() const {
  // Without a level (a scene built for a tool or a test) the level counts as an ordinary one.
  return CurrentLevelType(_container) == LevelType::Default;
}

void TrajectoryHelper::Start() {
  auto* sides = Sides();
  if (!sides || !IsDefaultLevel()) return;
  // Both events lead to the same Refresh, which asks IsDrawing whether to draw or clear. Nothing
  // is drawn by Start itself.
  sides->PlayerCanAttackEvent().Subscribe(this, &TrajectoryHelper::Refresh);
  sides->PlayerCantAttackEvent().Subscribe(this, &TrajectoryHelper::Refresh);
}

bool TrajectoryHelper::Active() const {
  // A missing setting reads as 1, which is on; a stored value other than 1 counts as off.
  return platform::Settings().GetInt(ACTIVE_KEY, TRUE_VALUE) == TRUE_VALUE;
}

void TrajectoryHelper::SetActive(bool value) {
  platform::Settings().SetInt(ACTIVE_KEY, value ? TRUE_VALUE : FALSE_VALUE);
  // Has to follow the write, because Refresh reads the setting back through IsDrawing.
  Refresh();
}

bool TrajectoryHelper::IsDrawing() const {
  auto* sides = Sides();
  return sides && Active() && IsDefaultLevel() && sides->IsPlayerCanAttack();
}

void TrajectoryHelper::Refresh() {
  auto* renderer = _trajectoryRenderer.Get();
  if (!IsDrawing()) {
    if (renderer) renderer->TryDestroyDots();
    return;
  }
  // Not null here, since IsDrawing has already checked it.
  auto* sides = Sides();
  auto units = sides->EnemyUnits();
  if (units.empty()) {
    // Nothing left to point at: a turn never starts against an empty side, so this is a
    // battle that is ending.
    if (renderer) renderer->TryDestroyDots();
    return;
  }
  // The first unit is the fallback; the loop replaces it with the first helicopter it finds.
  Unit* target = units.front();
  for (auto* unit : units)
    if (unit->GetComponent<HelicopterUnit>()) {
      target = unit;
      break;
    }
  platform::Vector3 unitPosition = target->transform().position();
  // The unit seen from the player's firing plane.
  platform::Vector3 targetPoint(sides->PlayerPosition().x, unitPosition.y, unitPosition.z);
  // Stored even without a renderer, so IsMatching can still judge an aim.
  _helpTrajectory = TrajectoryCalculator::GetTrajectoryToPoint(sides->PlayerTrajectorySourcePoint(), targetPoint,
                                                               HELP_ANGLE, sides->PlayerHitLayers());
  if (renderer) renderer->DrawTrajectory(*_helpTrajectory);
}

bool TrajectoryHelper::IsMatching(const Trajectory& aim) const {
  if (!_helpTrajectory) return false;
  // Angle and speed must both fit. For a path at 45 degrees with the default angle error of 3,
  // aims from 42 to 48 degrees pass the first test.
  return std::abs(aim.Angle() - _helpTrajectory->Angle()) <= _angleError + MATCH_EPSILON &&
         std::abs(aim.Speed() - _helpTrajectory->Speed()) <= _powerError + MATCH_EPSILON;
}

void TrajectoryHelper::LateUpdate() {
  auto* renderer = _trajectoryRenderer.Get();
  if (!renderer || !IsDrawing()) return;
  const auto& aim = Sides()->PlayerAttackTrajectory();
  // Without a current aim the dots keep the colour they have.
  if (!aim) return;
  // Set on each pass, so the dots return to their own colour as soon as the aim leaves the
  // tolerances.
  renderer->SetColor(IsMatching(*aim) ? _completeColor : renderer->DotsColor());
}

}  // namespace fortfire
