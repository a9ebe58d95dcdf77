#pragma once
#include <memory>
#include <string>
#include <vector>

#include "contracts/Range.h"
#include "contracts/IBattleCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class BattleFlowControllerDefinition;
class BossHolder;
class Fortress;
class FortressesHolder;
class IGameOutcome;
class IGameState;
class IPlayingCharacter;
class ITarget;
class ICurrentLevel;
class IProgressDisplay;
class Projectile;
class ProjectilesSwitch;

// Hosts the battle of a main-scene load: its tuning, its attack count and progress figure, the
// flow that suits the level's type, and the camera's view of the shots.
class BattleFlowController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<BattleFlowController>& r);

  BattleFlowController();
  ~BattleFlowController() override;

  // Raised by the flows after each finished attack while the battle goes on.
  platform::Event<> OnAttackEndedEvent;

  void Awake() override;
  void Start() override;

  int Progress() const { return _progress; }
  void SetProgress(int value) { _progress = value; }
  int AttacksNumber() const { return _attacksNumber; }
  void SetAttacksNumber(int value) { _attacksNumber = value; }
  // "Player", "Enemy" or "" before the first turn: whose turn it is, for inspection.
  std::string AttackingSide() const;

  float FortressAttackDelay() const { return _fortressAttackDelay; }
  const Range& BossFightFortressAttackDelay() const { return _bossFightFortressAttackDelay; }
  float CutsceneDuration() const { return _cutsceneDuration; }
  float CutsceneDelay() const { return _cutsceneDelay; }
  float EndBattleDelay() const { return _endBattleDelay; }

  IGameState* GameState() const { return _gameStateController.Get(); }
  IGameOutcome* GameOutcome() const { return _gameOutcome.Get(); }
  ICurrentLevel* Levels() const { return _levelsManager.Get(); }
  fortfire::FortressesHolder* FortressesHolder() const { return _fortressesHolder; }
  fortfire::BossHolder* BossHolder() const { return _bossHolder; }
  fortfire::ProjectilesSwitch* ProjectilesSwitch() const { return _projectilesSwitch.Get(); }
  IProgressDisplay* ProgressDisplay() const { return _progressDisplay.Get(); }
  // The camera rig, when the scene has one.
  IBattleCamera* CameraController() const { return _camera; }
  BattleFlowControllerDefinition* CurrentDefinition() const { return _currentDefinition; }

  // The projectile nearest to `targetPosition` (the earlier one on ties), or null for none.
  static Projectile* NearestProjectile(const std::vector<Projectile*>& projectiles,
                                       const platform::Vector3& targetPosition);
  void FollowCameraToProjectiles(Fortress& fortress, const platform::Vector3& targetPosition, BattleCameraShot state);
  void FollowCameraToAttackingProjectiles(IPlayingCharacter& attacking, ITarget* target, BattleCameraShot state);

 private:
  void ValidateData() const;

  float _fortressAttackDelay = 1.0f;
  Range _bossFightFortressAttackDelay{1.0f, 2.0f};
  float _cutsceneDuration = 2.0f;
  float _cutsceneDelay = 1.0f;
  float _endBattleDelay = 1.5f;

  std::unique_ptr<BattleFlowControllerDefinition> _defaultBattleFlowController;
  std::unique_ptr<BattleFlowControllerDefinition> _sniperBossBattleFlowController;
  BattleFlowControllerDefinition* _currentDefinition = nullptr;

  int _progress = 0;
  int _attacksNumber = 0;

  platform::Ref<IGameState> _gameStateController;
  platform::Ref<IGameOutcome> _gameOutcome;
  platform::Ref<ICurrentLevel> _levelsManager;
  fortfire::FortressesHolder* _fortressesHolder = nullptr;
  fortfire::BossHolder* _bossHolder = nullptr;
  platform::Ref<fortfire::ProjectilesSwitch> _projectilesSwitch;
  platform::Ref<IProgressDisplay> _progressDisplay;
  platform::Container* _container = nullptr;
  IBattleCamera* _camera = nullptr;
};

}  // namespace fortfire
