#pragma once
#include <string>
#include <vector>

#include "contracts/ILevel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Boss;
class LevelsManager;
class Sun;
class TimeOfDayData;

// Sits at the root of every level template: what kind of level it is and how it plays.
class Level : public platform::Behaviour, public ILevel {
 public:
  static void Describe(platform::Reflect<Level>& r);

  LevelType Type() const override { return _type; }
  const std::string& Name() const override;
  LevelDifficulty Dificulty() const override { return _difficulty; }
  bool Nuke() const override { return _nuke; }
  bool NukeFree() const override { return _nukeFree; }
  bool HasBonusLevel() const override { return _hasBonusLevel; }
  const std::vector<platform::Ref<platform::GameObject>>& AdditionalEnemyHelicoptersPlaces() const override {
    return _additionalEnemyHelicoptersPlaces;
  }
  float FOV() const override;
  IPlayingCharacter* Boss() const override;

  // Applies the level's time of day on its first frame.
  void Start() override;

 private:
  std::string TypeName() const;
  void ApplyTimeOfDay();

  LevelType _type = LevelType::Default;
  LevelDifficulty _difficulty = LevelDifficulty::Easy;
  bool _nuke = false;
  bool _nukeFree = false;
  bool _hasBonusLevel = false;
  // Unit places for reinforcements; typed to the places once the fortress exists.
  std::vector<platform::Ref<platform::GameObject>> _additionalEnemyHelicoptersPlaces;

  TimeOfDayData* _timeOfDayData = nullptr;

  platform::Ref<LevelsManager> _levelsManager;
  platform::Ref<Sun> _sun;
  // Looked up on first request.
  mutable platform::Ref<fortfire::Boss> _boss;
  mutable bool _bossLookedUp = false;
};

}  // namespace fortfire
