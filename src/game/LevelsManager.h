#pragma once
#include <string>
#include <vector>

#include "contracts/ICurrentLevel.h"
#include "game/Level.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"

namespace platform {
template <class T> class Reflect;
class Checker;
class Container;
class Transform;
}  // namespace platform

namespace fortfire {

class UIFade;

// Decides which level this main-scene load plays, instantiates it, keeps the progress counters
// in the settings store and moves on (next level, restart) by reloading the main scene.
class LevelsManager : public platform::Behaviour, public ICurrentLevel {
 public:
  static void Describe(platform::Reflect<LevelsManager>& r);

  static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
  static constexpr const char* CURRENT_BONUS_LEVEL_KEY = "CurrentBossLevel";
  static constexpr const char* PLAYING_LEVEL_KEY = "PlayingLevel";
  static constexpr const char* COMPLETED_BOSS_LEVELS_KEY = "CompletedBossLeves";
  static constexpr const char* NEXT_BONUS_KEY = "Is nextLevelBonus";
  static constexpr const char* LOOP_NUMBER_KEY = "LoopNumber";
  static constexpr const char* ADS_PLACEMENT = "ad_on_restart";
  static constexpr int LOOP_LEVEL = 20;
  static constexpr int BONUS_LOOP_LEVEL = 1;
  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;
  // The largest level number or count read back from the store (see ReadCounter).
  static constexpr int MAX_STORED_COUNTER = 1000000;
  // The longest wait before a reload that the data may ask for, in seconds.
  static constexpr float MAX_RESTART_DELAY = 10.0f;

  static LevelsManager* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  // The level of this scene load; loads it first if none is loaded yet.
  Level* CurrentLevel() override;
  void CompleteLevel() override;
  void LoadNextLevel(bool showAd) override;
  void RestartLevel(bool showAd) override;
  // Starts the restart routine (reload after the delay, with or without an ad).
  void StartRestart(bool showAd);

  // Persistent counters: read and written straight through the settings store; a stored value
  // out of range reads as the nearest end of [1 (0 for CompletedBossLevels), MAX_STORED_COUNTER].
  int CurrentLevelNumber() const;
  void SetCurrentLevelNumber(int value);
  int PlayingLevel() const override;
  void SetPlayingLevel(int value);
  int CurrentBonusLevelNumber() const;
  void SetCurrentBonusLevelNumber(int value);
  int CompletedBossLevels() const override;
  void SetCompletedBossLevels(int value);
  int LoopNumber() const;
  bool NextBonus() const;
  void SetNextBonus(bool value);

  float DefaultLevelFov() const { return _defaultLevelFov; }
  float BossLevelFov() const { return _bossLevelFov; }
  const std::vector<platform::Prefab>& Levels() const { return _levels; }
  const std::vector<platform::Prefab>& BonusLevels() const { return _bonusLevels; }

 private:
  static void CheckLevelList(const std::vector<platform::Prefab>& list, const std::string& field,
                             platform::Checker& c);
  void SetLoopNumber(int value);
  void LoadCurrentLevel();
  void LoadLevel(int levelNumber, bool bonus);
  void CompleteDefaultLevel();
  void CompleteBonusLevel();
  platform::Routine RestartRoutine(bool showAd);
  void RestartScene();

  static inline platform::Ref<LevelsManager> _instance;

  platform::Ref<platform::Transform> _levelsParent;
  std::vector<platform::Prefab> _levels;
  std::vector<platform::Prefab> _bonusLevels;
  float _restartDelay = 0.5f;
  bool _fading = false;
  float _defaultLevelFov = 60.0f;
  float _bossLevelFov = 60.0f;

  platform::Container* _diContainer = nullptr;
  platform::Ref<UIFade> _uiFade;
  platform::Ref<Level> _currentLevel;
  bool _loadingLevel = false;
  // A scene load moves on (next level or restart) once; a second request would complete the
  // level twice and skip one.
  bool _movingOn = false;
  bool _completed = false;
};

}  // namespace fortfire
