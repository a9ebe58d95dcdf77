/*
 * Builds the JSON payloads of two level events and hands them to the platform's analytics service.
 * Both senders start by replacing the shared `_data` with an empty object, so nothing of the
 * previous event leaks in, then add the common parameters before their own. SendLevelStart also
 * stores the second and the run id that SendLevelFinish needs to work out the duration.
 */
#include "services/Analytics.h"

#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

// The fraction is cut off before any subtraction: a level from 12.9 to 75.2 reports 75 - 12 = 63.
int Analytics::GameSeconds() { return static_cast<int>(platform::Time::time()); }

void Analytics::AddCommonParameters() {
  LevelsManager* manager = LevelsManager::Instance();
  Level* level = manager ? manager->CurrentLevel() : nullptr;
  _data["level_number"] = manager ? manager->CurrentLevelNumber() : 0;
  _data["level_name"] = level ? level->Name() : std::string();
  _data["level_count"] = manager ? manager->PlayingLevel() : 0;
  // Easy is the fallback, so it is also reported when there is no current level.
  const char* difficulty = EASY_NAME;
  if (level && level->Dificulty() == LevelDifficulty::Medium) difficulty = MEDIUM_NAME;
  if (level && level->Dificulty() == LevelDifficulty::Hard) difficulty = HARD_NAME;
  _data["level_diff"] = difficulty;
  _data["level_loop"] = manager ? manager->LoopNumber() : 1;
  _data["level_random"] = 0;
  _data["level_type"] = (!level || level->Type() == LevelType::Default) ? DEFAULT_LEVEL_NAME : BOSS_LEVEL_NAME;
  _data["game_mode"] = "classic";
}

void Analytics::SendLevelStart() {
  _data = nlohmann::ordered_json::object();
  startTime = GameSeconds();
  _startRun = platform::Engine::Get().RunId();
  AddCommonParameters();
  platform::PlatformServices::Get().Analytics().Send("level_start", _data, true);
  platform::Log::Message("Send LevelStart Event");
}

void Analytics::SendLevelFinish(const std::string& result, int progress) {
  _data = nlohmann::ordered_json::object();
  AddCommonParameters();
  _data["result"] = result;
  // A start of an earlier run does not count: time then runs from 0.
  const int start = _startRun == platform::Engine::Get().RunId() ? startTime : 0;
  _data["time"] = GameSeconds() - start;
  _data["continue"] = 0;
  _data["progress"] = progress;
  platform::PlatformServices::Get().Analytics().Send("level_finish", _data, true);
}

}  // namespace fortfire
