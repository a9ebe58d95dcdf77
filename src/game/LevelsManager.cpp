#include "game/LevelsManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/GamePause.h"
#include "game/Level.h"
#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/memory/HeapTrim.h"
#include "platform/services/PlatformServices.h"
#include "ui/UIFade.h"

namespace fortfire {

PLATFORM_COMPONENT(LevelsManager);

void LevelsManager::Describe(platform::Reflect<LevelsManager>& r) {
  r.Field("_levelsParent", &LevelsManager::_levelsParent);
  r.Field("_levels", &LevelsManager::_levels);
  r.Field("_bonusLevels", &LevelsManager::_bonusLevels);
  r.Field("_restartDelay", &LevelsManager::_restartDelay);
  r.Field("_fading", &LevelsManager::_fading);
  r.Field("_defaultLevelFov", &LevelsManager::_defaultLevelFov);
  r.Field("_bossLevelFov", &LevelsManager::_bossLevelFov);
  r.Inject(&LevelsManager::_diContainer, "_diContainer");
  r.Inject(&LevelsManager::_uiFade, "_uiFade");
  r.Check([](const LevelsManager& m, platform::Checker& c) {
    CheckLevelList(m._levels, "_levels", c);
    CheckLevelList(m._bonusLevels, "_bonusLevels", c);
    // A reload that never comes would leave the player on the result screen for good.
    if (!(m._restartDelay >= 0.0f && m._restartDelay <= MAX_RESTART_DELAY))
      c.Fail("_restartDelay", "must be from 0 to " + std::to_string(static_cast<int>(MAX_RESTART_DELAY)) +
                                  " seconds, found " + std::to_string(m._restartDelay));
  });
  r.Property("CurrentLevelNumber", &LevelsManager::CurrentLevelNumber);
  r.Property("PlayingLevel", &LevelsManager::PlayingLevel);
  r.Property("CurrentBonusLevelNumber", &LevelsManager::CurrentBonusLevelNumber);
  r.Property("CompletedBossLevels", &LevelsManager::CompletedBossLevels);
  r.Property("LoopNumber", &LevelsManager::LoopNumber);
  r.Property("NextBonus", &LevelsManager::NextBonus);
}

// A listed template that is not a level would only fail when its turn comes to be played.
void LevelsManager::CheckLevelList(const std::vector<platform::Prefab>& list, const std::string& field,
                                   platform::Checker& c) {
  auto& templates = platform::Engine::Get().Templates();
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = field + "/" + std::to_string(i);
    if (!list[i]) {
      c.Fail(where, "an empty place in the list of levels");
      continue;
    }
    const auto types = templates.RootComponentTypes(list[i]);
    if (std::find(types.begin(), types.end(), "Level") == types.end())
      c.Fail(where, "\"" + list[i].path() + "\" is not a level: its root object has no Level component");
  }
}

void LevelsManager::Awake() {
  _instance = this;
  if (!_currentLevel) LoadCurrentLevel();
}

void LevelsManager::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

Level* LevelsManager::CurrentLevel() {
  if (!_currentLevel && !_loadingLevel) LoadCurrentLevel();
  return _currentLevel.Get();
}

// --- counters -------------------------------------------------------------------------------

namespace {

// A stored counter outside [min, MAX_STORED_COUNTER] (a damaged or edited settings file) is read
// as the nearest end, so that the arithmetic on it (n - 1, n + 1) stays far from int's limits.
int ReadCounter(const char* key, int defaultValue, int min) {
  const int stored = platform::Settings().GetInt(key, defaultValue);
  const int clamped = std::clamp(stored, min, LevelsManager::MAX_STORED_COUNTER);
  if (clamped != stored)
    platform::Log::Warning("Levels Manager: the stored '{0}' of {1} is out of range; using {2}", key, stored, clamped);
  return clamped;
}

}  // namespace

int LevelsManager::CurrentLevelNumber() const { return ReadCounter(CURRENT_LEVEL_KEY, 1, 1); }
void LevelsManager::SetCurrentLevelNumber(int v) { platform::Settings().SetInt(CURRENT_LEVEL_KEY, v); }
int LevelsManager::PlayingLevel() const { return ReadCounter(PLAYING_LEVEL_KEY, 1, 1); }
void LevelsManager::SetPlayingLevel(int v) { platform::Settings().SetInt(PLAYING_LEVEL_KEY, v); }
int LevelsManager::CurrentBonusLevelNumber() const { return ReadCounter(CURRENT_BONUS_LEVEL_KEY, 1, 1); }
void LevelsManager::SetCurrentBonusLevelNumber(int v) { platform::Settings().SetInt(CURRENT_BONUS_LEVEL_KEY, v); }
int LevelsManager::CompletedBossLevels() const { return ReadCounter(COMPLETED_BOSS_LEVELS_KEY, 0, 0); }
void LevelsManager::SetCompletedBossLevels(int v) { platform::Settings().SetInt(COMPLETED_BOSS_LEVELS_KEY, v); }
int LevelsManager::LoopNumber() const { return ReadCounter(LOOP_NUMBER_KEY, 1, 1); }
void LevelsManager::SetLoopNumber(int v) { platform::Settings().SetInt(LOOP_NUMBER_KEY, v); }
bool LevelsManager::NextBonus() const {
  return platform::Settings().GetInt(NEXT_BONUS_KEY, FALSE_VALUE) == TRUE_VALUE;
}
void LevelsManager::SetNextBonus(bool v) {
  platform::Settings().SetInt(NEXT_BONUS_KEY, v ? TRUE_VALUE : FALSE_VALUE);
}

// --- loading --------------------------------------------------------------------------------

void LevelsManager::LoadCurrentLevel() {
  if (_currentLevel || _loadingLevel) return;
  if (NextBonus()) {
    const int count = static_cast<int>(_bonusLevels.size());
    if (CurrentBonusLevelNumber() > count) SetCurrentBonusLevelNumber(count - 1);
    LoadLevel(CurrentBonusLevelNumber(), true);
    SetNextBonus(false);
  } else {
    const int count = static_cast<int>(_levels.size());
    if (CurrentLevelNumber() > count) SetCurrentLevelNumber(count - 1);
    LoadLevel(CurrentLevelNumber(), false);
  }
}

void LevelsManager::LoadLevel(int levelNumber, bool bonus) {
  platform::Log::Debug("Levels Manager: LevelNumber: {0}, index: {1}, {2}", levelNumber, levelNumber - 1, bonus);
  const auto& list = bonus ? _bonusLevels : _levels;
  if (list.empty())
    throw std::runtime_error(std::string("LevelsManager on \"") + gameObject().Path() + "\" has no " +
                             (bonus ? "bonus levels" : "levels") + " to load");
  // A stored number outside the list (damaged settings, or a list shorter than two) would name
  // no template at all: play the nearest one instead of failing.
  int index = levelNumber - 1;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    platform::Log::Warning("Levels Manager: level {0} is not in the list of {1}; playing level {2}", levelNumber,
                           list.size(), clamped + 1);
    index = clamped;
  }
  const platform::Prefab& prefab = list[static_cast<size_t>(index)];
  _loadingLevel = true;
  platform::Container& container = _diContainer ? *_diContainer : *platform::Engine::Get().ActiveScene().container();
  // The level keeps its template's own world position, with no rotation.
  platform::Vector3 position(0.0f);
  if (auto it = prefab.document()->find("position"); it != prefab.document()->end()) {
    platform::LoadContext ctx;
    ctx.file = platform::Engine::Get().Templates().FileOf(prefab.path());
    ctx.path = "/position";
    platform::FieldCodec<platform::Vector3>::Read(*it, position, ctx);
  }
  platform::GameObject* root =
      container.Instantiate(prefab, _levelsParent.Get(), position, platform::kIdentityRotation);
  _loadingLevel = false;
  // A level is built once a battle: its parsed template need not stay in memory meanwhile.
  prefab.Release();
  platform::TrimHeap();
  Level* level = root->GetComponent<Level>();
  if (!level)
    throw std::runtime_error("level template \"" + prefab.path() + "\" has no Level component at its root");
  _currentLevel = level;
  if (_fading && _uiFade) _uiFade->FadeOut();
}

// --- moving on ------------------------------------------------------------------------------

void LevelsManager::LoadNextLevel(bool showAd) {
  if (_movingOn) {
    platform::Log::Warning("Levels Manager: the next level is already on its way; a second request was ignored");
    return;
  }
  CompleteLevel();
  StartRestart(showAd);
}

void LevelsManager::CompleteLevel() {
  if (_completed) return;
  _completed = true;
  Level* level = CurrentLevel();
  if (level && level->Type() == LevelType::BonusBossFight) {
    CompleteBonusLevel();
  } else {
    CompleteDefaultLevel();
  }
}

// The counters of one completion are written in one transaction: a run that ends half-way
// through never leaves the level to play and the shown level number disagreeing.
void LevelsManager::CompleteDefaultLevel() {
  Level* level = CurrentLevel();
  platform::Settings().Batch([&] {
    const int n = CurrentLevelNumber();
    if (n < static_cast<int>(_levels.size())) {
      SetCurrentLevelNumber(n + 1);
    } else {
      SetCurrentLevelNumber(LOOP_LEVEL);
      SetLoopNumber(LoopNumber() + 1);
    }
    SetPlayingLevel(PlayingLevel() + 1);
    if (level && level->Type() == LevelType::BossFight) SetCompletedBossLevels(CompletedBossLevels() + 1);
  });
}

void LevelsManager::CompleteBonusLevel() {
  platform::Settings().Batch([&] {
    const int n = CurrentBonusLevelNumber();
    if (n < static_cast<int>(_bonusLevels.size())) {
      SetCurrentBonusLevelNumber(n + 1);
    } else {
      SetCurrentBonusLevelNumber(BONUS_LOOP_LEVEL);
      SetLoopNumber(LoopNumber() + 1);
    }
  });
}

void LevelsManager::RestartLevel(bool showAd) {
  if (_movingOn) {
    platform::Log::Warning("Levels Manager: the level is already reloading; a second request was ignored");
    return;
  }
  StartRestart(showAd);
}

void LevelsManager::StartRestart(bool showAd) {
  _movingOn = true;
  // The way out of a paused battle (the pause card's menu, the settings' restart) runs at full
  // speed, and the next load starts unpaused.
  if (_diContainer)
    if (auto* pause = _diContainer->TryResolve<GamePause>()) pause->ReleaseAll();
  StartRoutine(RestartRoutine(showAd));
}

platform::Routine LevelsManager::RestartRoutine(bool showAd) {
  if (_fading && _uiFade) _uiFade->FadeIn();
  co_await platform::WaitForSeconds(_restartDelay);
  if (showAd) {
    const int result = platform::Ads().ShowInterstitial(
        this, [this](bool) { RestartScene(); }, ADS_PLACEMENT);
    if (result == 0) co_return;  // the reload follows when the ad is dismissed
  }
  RestartScene();
}

void LevelsManager::RestartScene() {
  auto& engine = platform::Engine::Get();
  engine.LoadScene(engine.ActiveScene().buildIndex());
}

}  // namespace fortfire
