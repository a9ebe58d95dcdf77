#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"
#include "tutorial/TutorialButton.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class BattleFlowController;
class DragTutorial;
class Fortress;
class FortressesHolder;
class ICurrentLevel;
class IGameState;
class ITutorialPointer;
class ITutorialShop;
class ProjectilesSwitch;
class Tutorial;

// The first-time lessons, each once per installation and each on one shown level: buying a
// unit on level 1, merging two on level 2 (buying one first when there is nothing to merge),
// and the nuke on level 3 once it is ready. A lesson the player cannot finish (nothing to pay
// with, nothing to merge, the battle over) is abandoned, unrecorded, and comes back next time.
class TutorialController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<TutorialController>& r);

  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;
  static constexpr const char* BUY_COMPLETE_KEY = "BuymentTutorialComplete";
  static constexpr const char* MERGE_COMPLETE_KEY = "MergeTutorialComplete";
  static constexpr const char* NUKE_COMPLETE_KEY = "NukeTutorialComplete";
  // Wait between two steps of a lesson.
  static constexpr float STEP_PAUSE = 0.1f;
  // How long a step's action must stay out of reach before the step is given up: an ad that
  // is being shown or reloaded, or a button in its show animation, is not a dead end.
  static constexpr float GIVE_UP_DELAY = 1.0f;
  // Height above a unit place where the drag mime presses: a stickman's middle.
  static constexpr float UNIT_PRESS_HEIGHT = 0.9f;

  ITutorialPointer* Pointer() const { return _pointer.Get(); }

  // Stored flags, read and written on each access (only a stored 1 reads as true).
  bool BuyComplete() const;
  void SetBuyComplete(bool value);
  bool MergeComplete() const;
  void SetMergeComplete(bool value);
  bool NukeComplete() const;
  void SetNukeComplete(bool value);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PlayTutorialsSequence(std::function<void()> callback);
  void StartNuclearTutorial();

  // The step that is playing, if any (for inspection and tests).
  Tutorial* PlayingStep() const;
  bool IsPlaying() const { return PlayingStep() != nullptr; }
  // "Buy", "Merge", "Nuke" or "": the lesson on screen, for inspection.
  std::string PlayingLesson() const;
  // The first two places (in the fortress's order) whose units merge, the later one first:
  // the drag that merges them. None when no two units merge.
  std::optional<std::pair<platform::Vector3, platform::Vector3>> MergeDragPoints() const;

 private:
  Fortress* PlayerFortress() const;
  int PlayerUnitsCount() const;
  std::unique_ptr<Tutorial> MakeBuyStep(std::function<void()> callback);
  platform::Routine TutorialsSequenceRoutine(std::function<void()> callback);
  void OnTutorialEnd();
  void OnGameEnded();
  // The player's attack waits while a lesson plays; a turn the battle hands over meanwhile is
  // kept for the end of the lesson.
  void HoldPlayerAttack();
  void ReleasePlayerAttack();
  void OnPlayerCanAttack();
  bool IsPlayersTurn() const;
  void WatchPlayingStep();

  TutorialButton _buyTutorialButton;
  TutorialButton _nukeTutorialButton;

  platform::Ref<ICurrentLevel> _levelsManager;
  ITutorialShop* _unitShop = nullptr;
  platform::Ref<ProjectilesSwitch> _projectileSwitch;
  FortressesHolder* _fortressesHolder = nullptr;
  platform::Ref<IGameState> _gameStateController;
  platform::Ref<BattleFlowController> _battleFlowController;
  platform::Ref<ITutorialPointer> _pointer;

  std::vector<std::unique_ptr<Tutorial>> _tutorialsSequence;
  std::unique_ptr<Tutorial> _nuclearTutorial;
  Tutorial* _currentStep = nullptr;
  DragTutorial* _mergeStep = nullptr;
  Tutorial* _buyStep = nullptr;
  float _impossibleSince = -1.0f;
  bool _mergeBlockedForBuy = false;
  bool _holdingAttack = false;
  bool _attackOwed = false;
  platform::Event<>::Token _canAttackToken = 0;
  platform::Ref<Fortress> _heldFortress;
  platform::Event<>::Token _availableToken = 0;
};

}  // namespace fortfire
