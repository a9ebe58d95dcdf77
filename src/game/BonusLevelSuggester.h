#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class BonusLevelSuggestUI;
class LevelsManager;

// Offers a bonus level after a won level that has one. The first bonus level of each pass
// through the bonus list is free and cannot be declined; later ones cost a rewarded ad.
//
// One answer per offer: while the ad runs the buttons do nothing, an ad closed early leaves the
// offer up to answer again, and accepting or declining moves on exactly once.
class BonusLevelSuggester : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<BonusLevelSuggester>& r);
  static constexpr const char* AD_PLACEMENT = "getting_bonus_level";

  bool IsFree() const;
  void SuggestBonusLevel();
  void GetBonusLevel();
  void CancelBonusLevel();
  bool IsAnswered() const { return _answered; }
  bool IsWaitingForAd() const { return _waitingForAd; }

 private:
  void ShowUI();
  void OnAdFinished(bool complete);
  void MoveOn(bool bonus);

  float _showingDelay = 0.5f;
  platform::Ref<LevelsManager> _levelsManager;
  platform::Ref<BonusLevelSuggestUI> _ui;
  bool _offered = false;
  bool _waitingForAd = false;
  bool _answered = false;
};

}  // namespace fortfire
