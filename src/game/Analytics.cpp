/*
 * Builds the level_start and level_finish reports and sends them through the platform's analytics
 * service. Both fill the same static dictionary: they empty it, add the common level parameters,
 * then their own. SendLevelStart also remembers the time and the engine run, from which
 * SendLevelFinish works out how long the level took.
 */
#include "game/Analytics.h"

#include <nlohmann/json.hpp>

#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

namespace {

// The one parameter dictionary of the reports, emptied at the start of every event.
nlohmann::ordered_json& Data() {
  static nlohmann::ordered_json data = nlohmann::ordered_json::object();
  return data;
}

void AddCommonParameters(nlohmann::ordered_json& data) {
  LevelsManager* manager = LevelsManager::Instance();
  Level* level = manager ? manager->CurrentLevel() : nullptr;
  // With ten levels, finishing the tenth sends level_number back to LOOP_LEVEL, while level_count
  // goes on from 10 to 11.
  data["level_number"] = manager ? manager->CurrentLevelNumber() : 0;
  data["level_name"] = level ? level->Name() : std::string();
  data["level_count"] = manager ? manager->PlayingLevel() : 0;
  // Easy is also what gets reported when there is no level to ask.
  const char* difficulty = Analytics::EASY_NAME;
  if (level && level->Dificulty() == LevelDifficulty::Medium) difficulty = Analytics::MEDIUM_NAME;
  if (level && level->Dificulty() == LevelDifficulty::Hard) difficulty = Analytics::HARD_NAME;
  data["level_diff"] = difficulty;
  data["level_loop"] = manager ? manager->LoopNumber() : 1;
  data["level_random"] = 0;
  // Every type other than Default counts as a boss level here, the bonus boss fight included.
  data["level_type"] =
      (!level || level->Type() == LevelType::Default) ? Analytics::DEFAULT_LEVEL_NAME : Analytics::BOSS_LEVEL_NAME;
  data["game_mode"] = "classic";
}

}  // namespace

int Analytics::GameSeconds() { return static_cast<int>(platform::Time::time()); }

void Analytics::SendLevelStart() {
  nlohmann::ordered_json& data = Data();
  data = nlohmann::ordered_json::object();
  startTime = GameSeconds();
  _startRun = platform::Engine::Get().RunId();
  AddCommonParameters(data);
  platform::PlatformServices::Get().Analytics().Send("level_start", data, true);
  platform::Log::Debug("Send LevelStart Event");
}

void Analytics::SendLevelFinish(const std::string& result, int progress) {
  nlohmann::ordered_json& data = Data();
  data = nlohmann::ordered_json::object();
  AddCommonParameters(data);
  data["result"] = result;
  // A start of an earlier run does not count: time then runs from 0.
  const int start = _startRun == platform::Engine::Get().RunId() ? startTime : 0;
  // Both ends are cut to whole seconds: a start at 12.9 and a finish at 47.1 give 47 - 12 = 35.
  data["time"] = GameSeconds() - start;
  data["continue"] = 0;
  data["progress"] = progress;
  platform::PlatformServices::Get().Analytics().Send("level_finish", data, true);
}

}  // namespace fortfire
