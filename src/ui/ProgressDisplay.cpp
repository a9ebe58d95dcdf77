/*
 * Puts the state of a battle on screen, either as two projectile counts or as a boss health bar.
 * SetType decides which of the two parts is visible, and the DisplayProgress overloads pass the
 * numbers on to the value setters. Those setters do not look at the type, so the type and the
 * numbers can arrive in either order. Each of the three value setters remembers its last value and
 * returns early when the same one comes again.
 */
#include "ui/ProgressDisplay.h"

#include <string>

#include "effects/CustomAnimation.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Text.h"
#include "ui/UIBar.h"

namespace fortfire {

PLATFORM_COMPONENT(ProgressDisplay);

void ProgressDisplay::Describe(platform::Reflect<ProgressDisplay>& r) {
  r.Base<UIPanel>();
  r.Field("_defaultDisplayPanel", &ProgressDisplay::_defaultDisplayPanel);
  r.Field("_playerProjectilesText", &ProgressDisplay::_playerProjectilesText);
  r.Field("_enemyProjectilesText", &ProgressDisplay::_enemyProjectilesText);
  r.Field("_playerTextChangedAnimation", &ProgressDisplay::_playerTextChangedAnimation);
  r.Field("_enemyTextChangedAnimation", &ProgressDisplay::_enemyTextChangedAnimation);
  r.Field("_bossHealthBar", &ProgressDisplay::_bossHealthBar);
  r.Field("_type", &ProgressDisplay::_type);
  r.Property("PlayerProjectiles", &ProgressDisplay::PlayerProjectiles);
  r.Property("EnemyProjectiles", &ProgressDisplay::EnemyProjectiles);
  r.Property("BossHealth", &ProgressDisplay::BossHealth);
}

void ProgressDisplay::SetType(ProgressDisplayType value) {
  _type = value;
  auto* panel = _defaultDisplayPanel.Get();
  auto* bar = _bossHealthBar.Get();
  // A battle sets the kind before the display itself shows: a part under a hidden display reads
  // as hidden already, so TryHide would leave it on and both parts would show.
  const auto hide = [](UIPanel* part) {
    if (!part) return;
    if (part->IsShowing()) part->TryHide(true);
    else part->Hide(false);
  };
  if (value == ProgressDisplayType::BossHealthBar) {
    hide(panel);
    if (bar) bar->TryShow(true);
  } else if (value == ProgressDisplayType::Default) {
    if (panel) panel->TryShow(true);
    hide(bar);
  }
}

// After the start value of -1, the calls 5, 5, 6 write the text and play the animation twice, for
// the first 5 and for the 6.
void ProgressDisplay::SetPlayerProjectiles(int value) {
  if (value == _playerProjectiles) return;
  if (auto* text = _playerProjectilesText.Get()) text->SetText(std::to_string(value));
  if (auto* animation = _playerTextChangedAnimation.Get()) animation->Play();
  _playerProjectiles = value;
}

void ProgressDisplay::SetEnemyProjectiles(int value) {
  if (value == _enemyProjectiles) return;
  if (auto* text = _enemyProjectilesText.Get()) text->SetText(std::to_string(value));
  if (auto* animation = _enemyTextChangedAnimation.Get()) animation->Play();
  _enemyProjectiles = value;
}

void ProgressDisplay::SetBossHealth(float value) {
  // The comparison is exact, so even a tiny change in health reaches the bar. The value is passed
  // on as it is, with no clamping here.
  if (value == _bossHealth) return;
  _bossHealth = value;
  if (auto* bar = _bossHealthBar.Get()) bar->SetFillAmount(value);
}

void ProgressDisplay::DisplayProgress(int playerLevel, int enemyLevel) {
  // The two counts are checked separately, so going from 3 and 4 to 3 and 5 animates the enemy
  // number alone.
  SetPlayerProjectiles(playerLevel);
  SetEnemyProjectiles(enemyLevel);
}

void ProgressDisplay::DisplayProgress(float bossHealth) { SetBossHealth(bossHealth); }

}  // namespace fortfire
