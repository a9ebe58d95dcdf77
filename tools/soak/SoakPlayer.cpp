#include "SoakPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "ResidentMemory.h"
#include "app/BalanceBot.h"
#include "app/Game.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/MergeRecipesBase.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "game/LevelsManager.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"

namespace soak {

namespace {

const char* const kBonusCard = "Canvas/BonusOffer/Content/Card";

std::string NameOf(const std::string& levelPath) { return levelPath.substr(levelPath.rfind('/') + 1); }

// Where a finger grabs a unit: its body, as the player sees it.
std::string BodyOf(fortfire::UnitPlace& place) {
  platform::GameObject& unit = place.FortressableUnit()->gameObject();
  for (const char* part : {"Model/Hips", "Model/Body", "Model/Hull", "Model"})
    if (auto* t = unit.transform().Find(part)) return t->gameObject().Path();
  return unit.Path();
}

}  // namespace

Player::Player(const PlayerOptions& options, const std::filesystem::path& dataDir)
    : _options(options), _rng(options.seed) {
  platform::Screen::Reset();
  platform::Input::Reset();
  platform::Screen::SetSize(540, 960);
  fortfire::MarkFirstHourSeen(dataDir);
  platform::EngineOptions engine;
  engine.headless = true;
  engine.assetsDir = options.assets;
  engine.dataDir = dataDir.string();
  engine.seed = options.seed;
  engine.designerTools = true;  // the forced win for levels the aim cannot finish
  _game = std::make_unique<fortfire::Game>(engine);
  _hands = std::make_unique<fortfire::BotHands>(*_game, options.skill, options.seed);
}

Player::~Player() {
  _hands.reset();
  _game.reset();
  platform::Input::Reset();
}

LevelOutcome Player::PlayLevel() {
  LevelOutcome outcome;
  _hands->Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 40");
  outcome.level = _hands->Member("Game/Levels", "LevelsManager", "PlayingLevel").get<int>();
  outcome.name = NameOf(_hands->LevelPath());
  // A level that opens with a cutscene moves the camera away from the base: the finger waits
  // for it before dragging units by where they are seen.
  _hands->Run("wait-until Cutscene Cutscene IsShowing false 30");
  outcome.bought = Shop();
  outcome.merged = MergeToMakeRoom();
  if (outcome.merged) outcome.bought += Shop();
  if (_lossesInARow >= _options.lossesBeforeForcing) {
    _hands->Run("tap Canvas/StartButton");
    _hands->Run("wait-until Game/GameState GameStateController IsPlaying true 5");
  } else {
    // A bonus level lost is not offered again until the next bonus offer: it gets a few turns,
    // then the forced win, so that the run goes on to the next bonus level.
    const bool bonus = _hands->CurrentLevelType() == fortfire::LevelType::BonusBossFight;
    outcome.turns = _hands->PlayBattle(bonus ? std::min(_options.turns, 3) : _options.turns).turns;
  }
  if (!_hands->Ended()) {
    outcome.forced = true;
    _hands->Run("tap Canvas/Debug/Win");
  }
  _hands->Run("wait-until Game/GameState GameStateController IsEnded true 30");
  outcome.battleResidentKb = ResidentKilobytes();
  outcome.battleHeapKb = LiveHeapKilobytes();
  outcome.won = _hands->Member("Game/GameState", "GameStateController", "IsWined") == true;
  if (_hands->CurrentLevelType() == fortfire::LevelType::BonusBossFight) _bonusLevelsPlayed.insert(outcome.name);
  _lossesInARow = outcome.won ? 0 : _lossesInARow + 1;
  if (outcome.won) TakeTheReward();
  else Restart();
  return outcome;
}

// Buys while there is a free place, now for coins and now for a watched ad, as a player does.
int Player::Shop() {
  int bought = 0;
  _hands->Run(_rng() % 2 ? "ads rewarded complete" : "ads rewarded skip");
  for (int tries = 0; tries < 6 && _hands->Member("Game/Battle", "UnitShop", "CanBuyUnit") == true; ++tries) {
    if (!_hands->Active("Canvas/BuyUnitButton/Content")) break;
    const nlohmann::json before = _hands->Member("Game/Battle", "UnitShop", "UnitBuyNumber");
    _hands->Run("tap Canvas/BuyUnitButton/Content");
    _hands->Run("wait 1");
    if (_hands->Member("Game/Battle", "UnitShop", "UnitBuyNumber") != before) ++bought;
  }
  return bought;
}

bool Player::HasFreePlace() {
  for (auto& place : _hands->Player()->UnitsPlaces())
    if (auto* p = place.Get(); p && p->gameObject().activeInHierarchy() && !p->IsBusy()) return true;
  return false;
}

// With every place taken, the lowest pair of equal units that a recipe merges is dragged one
// onto the other by their bodies, so the base climbs the merge ladder over the run.
int Player::MergeToMakeRoom() {
  if (HasFreePlace()) return 0;
  std::vector<fortfire::UnitPlace*> places;
  for (auto& place : _hands->Player()->UnitsPlaces())
    if (auto* p = place.Get();
        p && p->IsBusy() && p->UnitData() && fortfire::MergeRecipesBase::GetMergeRecipeByUnit(p->UnitData()))
      places.push_back(p);
  std::stable_sort(places.begin(), places.end(), [](fortfire::UnitPlace* a, fortfire::UnitPlace* b) {
    return a->UnitData()->Level() < b->UnitData()->Level();
  });
  for (size_t i = 0; i < places.size(); ++i)
    for (size_t j = i + 1; j < places.size(); ++j)
      if (places[i]->UnitData() == places[j]->UnitData()) {
        const size_t units = _hands->Player()->Units().size();
        _hands->Run("drag " + BodyOf(*places[j]) + " " + BodyOf(*places[i]) + " 0.5");
        _hands->Run("wait 1");
        if (_hands->Player()->Units().size() < units) return 1;
      }
  return 0;
}

// A third of the wins take the roulette's reward for an ad, a third pass it by ("continue"), a
// third tap the result card's Next before the roulette comes up. Next goes straight to the next
// level without a bonus offer, so it is left out until every bonus level has been played once.
void Player::TakeTheReward() {
  _hands->Run("ads interstitial " + std::string(_rng() % 3 ? "unavailable" : "show"));
  const int way = static_cast<int>(_rng() % (AllBonusLevelsPlayed() ? 3 : 2));
  const int loads = _game->engine().LoadCount();
  for (int tries = 0; tries < 40 && _game->engine().LoadCount() == loads; ++tries) {
    if (_hands->Active(kBonusCard)) {
      AnswerBonusOffer(kBonusCard);
    } else if (_hands->Active("Canvas/RateUs/Content")) {
      _hands->Run("tap Canvas/RateUs/Content/Card/Cancel");
    } else if (way == 0 && _hands->Active("Canvas/Roulette/Content/Card/GetReward/Face")) {
      _hands->Run("ads rewarded complete");
      _hands->Run("tap Canvas/Roulette/Content/Card/GetReward/Face");
    } else if (way == 1 && _hands->Active("Canvas/Roulette/Content/Card/Continue")) {
      _hands->Run("tap Canvas/Roulette/Content/Card/Continue");
    } else if (way == 2 && _hands->Active("Canvas/Result/Win/Content/Card/Next/Face")) {
      _hands->Run("tap Canvas/Result/Win/Content/Card/Next/Face");
    }
    _hands->Run("wait 1");
  }
  if (_game->engine().LoadCount() == loads) throw std::runtime_error("the result screens of a win did not lead on");
}

bool Player::AllBonusLevelsPlayed() const {
  const auto* levels = fortfire::LevelsManager::Instance();
  return levels && _bonusLevelsPlayed.size() >= levels->BonusLevels().size();
}

// A bonus level: taken when free; else, until every bonus level has been played once, by a
// watched ad (so the first pass meets all of the game's content); after that by an ad that is
// watched, closed early or missing, or declined.
void Player::AnswerBonusOffer(const std::string& card) {
  const bool allSeen = AllBonusLevelsPlayed();
  if (_hands->Active(card + "/Free")) {
    _hands->Run("tap " + card + "/Free/Face");
  } else if (const int answer = allSeen ? static_cast<int>(_rng() % 4) : 0; answer == 3) {
    _hands->Run("tap " + card + "/Close");
  } else {
    _hands->Run(std::string("ads rewarded ") + (answer == 0 ? "complete" : answer == 1 ? "skip" : "unavailable"));
    _hands->Run("tap " + card + "/Ad/Face");
  }
}

void Player::Restart() {
  _hands->Run("ads interstitial unavailable");
  _hands->Run("wait-until Canvas/Result/Lose/Content GameObject activeInHierarchy true 20");
  _hands->Run("wait 0.5");
  _hands->Run("tap Canvas/Result/Lose/Content/Card/Restart/Face");
}

}  // namespace soak
