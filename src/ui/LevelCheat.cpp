/*
 * Fills a drop-down with one entry for each level and restarts the game on the chosen one. Start
 * does nothing unless both the drop-down and the levels manager are there.
 */
#include "ui/LevelCheat.h"

#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"
#include "platform/ui/Dropdown.h"

namespace fortfire {

PLATFORM_COMPONENT(LevelCheat);

void LevelCheat::Describe(platform::Reflect<LevelCheat>& r) {
  r.Field("_dropdown", &LevelCheat::_dropdown);
  r.Inject(&LevelCheat::_levelsManager, "_levelsManager");
}

void LevelCheat::Start() {
  if (!_dropdown || !_levelsManager) return;
  std::vector<std::string> entries;
  for (size_t i = 1; i <= _levelsManager->Levels().size(); ++i)
    entries.push_back(platform::Log::Format("Level {0}", i));
  _dropdown->SetOptions(std::move(entries));
  // Level 3 selects entry 2. The value is set silently and before subscribing, so that opening the
  // scene does not count as a choice and restart it.
  _dropdown->SetValueWithoutNotify(_levelsManager->CurrentLevelNumber() - 1);
  _dropdown->onValueChanged.Subscribe(*this, [this](int index) { OnLevelChosen(index); });
}

void LevelCheat::OnLevelChosen(int index) {
  // Both numbers change in one settings batch and before the restart: entry 4 makes both of them
  // 5.
  platform::Settings().Batch([&] {
    _levelsManager->SetPlayingLevel(index + 1);
    _levelsManager->SetCurrentLevelNumber(index + 1);
  });
  _levelsManager->StartRestart(false);
}

}  // namespace fortfire
