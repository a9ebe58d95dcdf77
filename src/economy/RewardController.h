#pragma once
#include <optional>
#include <vector>

#include "economy/RewardRoulette.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Bank;
class BonusLevelSuggester;
class ICurrentLevel;
class IGameState;
class ResultUI;
class SkinsUnlocker;
class RewardRouletteUI;
class User;

// Pays for the ended battle and moves the game on. It shows the result panel and the reward
// roulette; the player either watches a rewarded ad (the section under the slider multiplies
// the payment) or continues with the plain payment. Then the next level, a restart, or the
// bonus-level offer follows.
//
// Every battle is paid once and moves on once: the buttons only count while the roulette is
// offered, so a second press during the hide animation, or Continue pressed while the ad is on
// screen, does nothing.
class RewardController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<RewardController>& r);

  static constexpr const char* ADS_PLACEMENT = "level_result";
  static constexpr int LOSE_COINS_COEFFICIENT = 3;
  static constexpr int A = 20;
  static constexpr int B = 25;
  static constexpr int C = 300;
  // Without a roulette to answer, the plain payment is made and the game moves on after this
  // long on the result panel.
  static constexpr float NO_ROULETTE_HOLD = 2.5f;

  enum class Stage { Playing, Offered, AdShowing, Done };

  void Awake() override;
  void Start() override;
  void Update() override;

  int WinCoinsReward() const;
  int LoseCoinsReward() const;
  int WinBonusCoinsReward() const;
  int WinSoftReward() const;
  int WinBonusSoftReward() const;
  int RewardCoins() const;
  int RewardSoft() const;

  void GetReward();
  void Continue();

  // The roulette for this many declined ads in a row, or null when there are none.
  const RewardRoulette* ChooseRoulette(int skips) const;
  Stage CurrentStage() const { return _stage; }
  int StageNumber() const { return static_cast<int>(_stage); }

  void SetRoulettes(std::vector<RewardRoulette> roulettes) { _rewardRoulets = std::move(roulettes); }

 private:
  void OnGameEnded();
  void ShowRoulette();
  void OnAdFinished(bool complete);
  void OnResultMovingOn();
  // Pays and counts a won level in one transaction, then moves on; `rewardSkips` is the count
  // the roulette choice leaves.
  void Credit(bool watched, int rewardSkips);
  void Pay(bool watched);
  // On from a paid battle: a restart, the next level, or the offer of a bonus level.
  void MoveOn();
  bool IsDefaultLevel() const;
  bool IsBonusLevel() const;

  std::vector<RewardRoulette> _rewardRoulets;
  float _rewardRouletteShowingDelay = 1.0f;
  float _resultShowingDelay = 1.0f;
  int _bonusLevelCoinsMultiplyer = 2;
  int _originSoftWinReward = 10;
  float _softIncreaseMultiplier = 1.5f;
  int _softLoseDevider = 2;
  int _softBonusLevelMultyplier = 5;

  platform::Ref<RewardRouletteUI> _rewardRouletteUI;
  User* _user = nullptr;
  platform::Ref<IGameState> _gameStateController;
  platform::Ref<ResultUI> _resultUI;
  platform::Ref<Bank> _bank;
  platform::Ref<ICurrentLevel> _levelsManager;
  platform::Ref<BonusLevelSuggester> _bonusLevelSuggester;
  platform::Ref<SkinsUnlocker> _skinsUnlocker;

  std::optional<RewardSection> _rewardSection;
  Stage _stage = Stage::Playing;
  bool _paid = false;
};

}  // namespace fortfire
