#pragma once
#include "control/FortressController.h"

namespace platform { class Container; }

namespace fortfire {

class IGameState;

// The enemy fortress's controller: on its turn it aims on its own and fires.
class AIFortressController : public FortressController {
 public:
  static void Describe(platform::Reflect<AIFortressController>& r);

  void Awake() override;

  float AimDuration() const { return _aimDuration; }
  float AttackDelay() const { return _attackDelay; }
  IGameState* GameState() const { return _gameStateController.Get(); }

 private:
  void ValidateData() const;

  float _aimDuration = 1.0f;
  float _attackDelay = 0.5f;
  // Resolved when the scene has one: an enemy fortress in a scene without a game aims and
  // fires at once.
  platform::Ref<IGameState> _gameStateController;
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
