/*
 * Turns the strength left on the enemy side into a progress percentage for the battle controller
 * and into values for the on-screen display. The constructors subscribe to unit or health changes,
 * choose the display type and push the first values to the display. Progress goes to the
 * controller from the change events on, not from the constructors. The handlers capture a raw
 * `this`, so a definition has to outlive the events it listens to.
 */
#include "battle/ProgressDefinition.h"

#include <cmath>

#include "battle/BattleFlowController.h"
#include "contracts/IAlive.h"
#include "effects/Extensions.h"
#include "fortress/Fortress.h"
#include "battle/IProgressDisplay.h"

namespace fortfire {

int ProgressDefinition::ProgressOf(float left, float max) {
  // A side measured against nothing (no units at the start, no health) has no progress to show;
  // dividing would give an infinity that no int holds.
  if (!(max > 0.0f) || !std::isfinite(left)) return 0;
  // With 3 of 4 units left the share is 75, so the progress is 25.
  return 100 - Extensions::PercentOf(left, max);
}

DefaultProgressDefinition::DefaultProgressDefinition(BattleFlowController& battleController, IProgressDisplay* display,
                                                     Fortress& playerFortress, Fortress& enemyFortress)
    : ProgressDefinition(battleController, display), _playerFortress(&playerFortress), _enemyFortress(&enemyFortress) {
  // A change among the player's own units redraws the display but leaves the progress alone, which
  // is measured on enemy units.
  playerFortress.OnUnitsChangedEvent.Subscribe(battleController, [this] { RefreshDisplay(); });
  enemyFortress.OnUnitsChangedEvent.Subscribe(battleController, [this] {
    RefreshProgress();
    RefreshDisplay();
  });
  // The type goes first so that the first values arrive at a display already set to show levels.
  if (_display) _display->SetType(ProgressDisplayType::Default);
  RefreshDisplay();
}

void DefaultProgressDefinition::RefreshProgress() {
  auto* enemy = _enemyFortress.Get();
  if (!enemy) return;
  _battleController.SetProgress(
      ProgressOf(static_cast<float>(enemy->Units().size()), static_cast<float>(enemy->MaxUnitsCount())));
}

void DefaultProgressDefinition::RefreshDisplay() {
  auto* player = _playerFortress.Get();
  auto* enemy = _enemyFortress.Get();
  if (_display && player && enemy) _display->DisplayProgress(player->Level(), enemy->Level());
}

BossProgressDefinition::BossProgressDefinition(BattleFlowController& battleController, IProgressDisplay* display,
                                               IAlive& boss)
    : ProgressDefinition(battleController, display), _boss(&boss) {
  if (_display) _display->SetType(ProgressDisplayType::BossHealthBar);
  boss.OnHealthChangedEvent.Subscribe(battleController, [this] { OnBossHealthChanged(); });
  // A virtual call inside a constructor runs this class's own version, so a further subclass could
  // not hook into this first refresh.
  RefreshDisplay();
}

void BossProgressDefinition::OnBossHealthChanged() {
  RefreshDisplay();
  RefreshProgress();
}

void BossProgressDefinition::RefreshProgress() {
  if (auto* boss = _boss.Get())
    _battleController.SetProgress(
        ProgressOf(static_cast<float>(boss->Health()), static_cast<float>(boss->MaxHealth())));
}

void BossProgressDefinition::RefreshDisplay() {
  auto* boss = _boss.Get();
  if (!_display || !boss) return;
  // A fraction from 0 to 1, not a percentage: 30 health of 120 gives 0.25, while ProgressOf
  // reports the same moment as 75. A boss without maximum health shows an empty bar instead of
  // dividing by zero.
  _display->DisplayProgress(
      boss->MaxHealth() > 0 ? static_cast<float>(boss->Health()) / static_cast<float>(boss->MaxHealth()) : 0.0f);
}

}  // namespace fortfire
