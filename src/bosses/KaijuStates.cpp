#include "bosses/KaijuStates.h"

#include "bosses/CustomPathAgent.h"
#include "bosses/Kaiju.h"
#include "bosses/KaijuStatesController.h"
#include "damage/DamagableEnvironment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace fortfire {

void KaijuStateMoveToTower::Enter() {
  if (auto* agent = _kaiju.Agent()) agent->PavePathToPoint(_kaiju.Destination());
}

void KaijuStateMoveToTower::Update() {
  auto* states = _kaiju.StatesController();
  if (!states) return;
  auto* tower = _kaiju.TargetTower();
  const platform::Vector3 here = _kaiju.transform().position();
  if (tower) {
    const platform::Vector3 there = tower->transform().position();
    // Reach is measured on the ground: a tall tower's root lies below the monster's reach.
    if (glm::length(platform::Vector3(there.x - here.x, 0.0f, there.z - here.z)) <= _kaiju.AttackDistance()) {
      states->SetStateAttack();
      return;
    }
  } else if (_kaiju.DistanceToTarget() <= _kaiju.AdvanceDistance() + _kaiju.AttackDistance()) {
    // Close enough to the fortress: it stands there and throws from it.
    states->SetStateIdle();
    return;
  }
  if (_kaiju.TryFollowPath()) return;
  // No path, or the path ends short of where it goes: standing in this state would be a walk
  // on the spot for ever.
  platform::Log::Warning("[Kaiju] {0} cannot walk to {1}", _kaiju.gameObject().name(),
                         tower ? tower->gameObject().name() : std::string("its target"));
  states->SetStateIdle();
}

void KaijuStateMoveToTower::Exit() {
  if (auto* agent = _kaiju.Agent()) agent->ClearPath();
}

void KaijuStateAttack::Enter() { _kaiju.BeginMeleeAttack(); }

void KaijuStateAttack::Update() {
  if (_kaiju.TakeTowerFallen()) {
    _kaiju.StartAttack();
    return;
  }
  if (auto* tower = _kaiju.TargetTower()) _kaiju.RotateToPosition(tower->transform().position());
}

void KaijuStateAttack::Exit() { _kaiju.EndMeleeAttack(); }

void KaijuStateFarAttack::Enter() { _kaiju.BeginFarAttack(); }

// It turns to face what it throws at while it winds up.
void KaijuStateFarAttack::Update() {
  if (auto* target = _kaiju.Target()) _kaiju.RotateToPosition(target->Position());
}

void KaijuStateFarAttack::Exit() { _kaiju.EndFarAttack(); }

void KaijuStateDead::Enter() { _kaiju.Die(); }

}  // namespace fortfire
