/*
 * Works out the level label once, in Start, and keeps it in _shownText even when there is no text
 * to write it to. A later change of level does not reach it.
 */
#include "ui/LevelsDisplay.h"

#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Text.h"

namespace fortfire {

PLATFORM_COMPONENT(LevelsDisplay);

void LevelsDisplay::Describe(platform::Reflect<LevelsDisplay>& r) {
  r.Base<UIPanel>();
  r.Field("_levelText", &LevelsDisplay::_levelText);
  r.Field("_bonusLevelText", &LevelsDisplay::_bonusLevelText);
  r.Inject(&LevelsDisplay::_levelsManager, "_levelsManager");
  r.Property("ShownText", &LevelsDisplay::ShownText);
}

void LevelsDisplay::Start() {
  Level* level = _levelsManager ? _levelsManager->CurrentLevel() : nullptr;
  if (level && level->Type() == LevelType::BonusBossFight) {
    _shownText = _bonusLevelText;
  } else {
    // Playing level 7 gives "Level 7"; without a levels manager the label falls back to "Level 1".
    _shownText = LEVEL_NUMBER_PREFIX + std::to_string(_levelsManager ? _levelsManager->PlayingLevel() : 1);
  }
  if (_levelText) _levelText->SetText(_shownText);
}

}  // namespace fortfire
