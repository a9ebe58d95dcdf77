/*
 * Plays one balance game from a saved base to a BotResult, and works out what base a player would
 * own at a given level. PlayBotGame makes a scratch data folder, writes the starting profile into
 * it, and only then builds the engine that reads it. From there Bot goes through BotHands, which
 * sends taps and pulls as script commands and polls game objects between them. PlayBattle looks up
 * the fortresses or the boss once and keeps raw pointers that the turn helpers use, so those
 * helpers only work during a battle. BaseOfItsTime needs no engine: it replays the shop on paper
 * from the JSON data.
 */
#include "app/BalanceBot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <random>

#include "app/Game.h"
#include "app/ShopRule.h"
#include "ballistics/TrajectoryCalculator.h"
#include "bosses/Boss.h"
#include "contracts/IAlive.h"
#include "damage/Live.h"
#include "control/FortressController.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "game/Level.h"
#include "platform/automation/ObjectInspector.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/window/Screen.h"
#include "tutorial/TutorialController.h"
#include "ui/RateUsController.h"

namespace fortfire {

namespace {

using Json = nlohmann::json;

// The kind the shop sells; every stronger unit is merged from it.
constexpr const char* kShopKind = "Rifleman";

// One balance game: a level started with a base already saved, played to its end and past its
// result screens without watching an ad.
class Bot {
 public:
  // Screen and input state live outside the engine, so they are reset first; otherwise a game
  // played earlier in the same process could leak into this one. The 540 by 960 size puts the
  // start of the pull in Shoot, 270 480, at the centre of the screen.
  Bot(const BotGame& game, const std::filesystem::path& dataDir) : _game(game) {
    platform::Screen::Reset();
    platform::Input::Reset();
    platform::Screen::SetSize(540, 960);
    {
      // Scoped so that this store is closed before MarkFirstHourSeen and then the engine open the
      // same folder.
      platform::SettingsStore settings(dataDir);
      settings.SetInt("CurrentLevel", game.level);
      settings.SetInt("PlayingLevel", game.level);
      // Places count from 1 in the saved keys: base[0] is stored as "Saved Unit 1".
      for (size_t i = 0; i < game.base.size(); ++i)
        settings.SetString("Saved Unit " + std::to_string(i + 1), game.base[i]);
    }
    MarkFirstHourSeen(dataDir);
    platform::EngineOptions engine;
    engine.headless = true;
    engine.assetsDir = game.assetsDir;
    engine.dataDir = dataDir.string();
    engine.seed = game.seed;
    _instance = std::make_unique<Game>(engine);
    // Holds a reference to the game, so it is created after it and released before it in the
    // destructor.
    _hands = std::make_unique<BotHands>(*_instance, game.skill, game.seed);
  }
  ~Bot() {
    _hands.reset();
    _instance.reset();
    platform::Input::Reset();
  }

  BotResult Play() {
    BotResult result;
    // With no ads to offer, the coins paid are what a player earns without watching any.
    _hands->Run("ads rewarded unavailable");
    _hands->Run("ads interstitial unavailable");
    // PlayBattle begins with a tap on this button, so the menu must be showing it first.
    _hands->Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
    const BotHands::Battle battle = _hands->PlayBattle(_game.maxTurns);
    result.won = battle.won;
    result.turns = battle.turns;
    result.unitsLost = battle.unitsLost;
    result.damageDealt = battle.damageDealt;
    result.coinsPaid = _hands->PlayResultScreens(false);
    return result;
  }

 private:
  BotGame _game;
  std::unique_ptr<Game> _instance;
  std::unique_ptr<BotHands> _hands;
};

}  // namespace

BotDataFolder::BotDataFolder(const std::string& prefix, uint64_t seed) {
  // The random number keeps two runs with the same seed, say in parallel processes, out of each
  // other's folder.
  std::random_device rd;
  path = std::filesystem::temp_directory_path() /
         ("fortfire-" + prefix + "-" + std::to_string(rd()) + "-" + std::to_string(seed));
  std::filesystem::create_directories(path);
}

BotDataFolder::~BotDataFolder() {
  // The error code overload reports a failed removal in `ec`, which is ignored, instead of
  // throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void MarkFirstHourSeen(const std::filesystem::path& dataDir) {
  platform::SettingsStore settings(dataDir);
  for (const char* key : {TutorialController::BUY_COMPLETE_KEY, TutorialController::MERGE_COMPLETE_KEY,
                          TutorialController::NUKE_COMPLETE_KEY})
    settings.SetInt(key, TutorialController::TRUE_VALUE);
  settings.SetInt(RateUsController::WATCHED_KEY, RateUsController::TRUE_VALUE);
}

// The same seed gives the same series of aiming errors. The product is unsigned, so a huge seed
// wraps around instead of overflowing.
BotHands::BotHands(Game& game, double skill, uint64_t seed)
    : _game(game), _skill(skill), _rng(seed * 7919 + 17),
      _driver(std::make_unique<platform::ScriptDriver>(game.engine())) {}

// Defined here because the header only forward-declares ScriptDriver, and unique_ptr needs the
// complete type to delete it.
BotHands::~BotHands() = default;

Json BotHands::Run(const std::string& line) {
  Json result = _driver->Run(line);
  // An answer without an "ok" field counts as a failure too.
  if (result.value("ok", false) != true) throw std::runtime_error(_driver->ErrorLine());
  return result;
}

// Gives a JSON null when the object or the member is not found. Callers compare with `== true`, so
// a missing value reads as "no" and does not throw.
Json BotHands::Member(const std::string& path, const std::string& type, const std::string& name) {
  platform::ObjectInspector inspector(_game.engine());
  const platform::GameObject* object = inspector.Find(path);
  if (!object) return nullptr;
  return platform::ObjectInspector::ReadMember(*object, type, name).value_or(Json());
}

// An object that does not exist counts as inactive, so screens can be polled before they appear.
bool BotHands::Active(const std::string& path) {
  platform::ObjectInspector inspector(_game.engine());
  const platform::GameObject* object = inspector.Find(path);
  return object && object->activeInHierarchy();
}

int BotHands::Coins() { return platform::Settings().GetInt("Coins", 0); }
bool BotHands::Ended() { return Member("Game/GameState", "GameStateController", "IsEnded") == true; }

// Takes the first active child of LevelsParent, and throws when there is none. Player, Enemy and
// CurrentLevelType all depend on it.
std::string BotHands::LevelPath() {
  platform::ObjectInspector inspector(_game.engine());
  if (platform::GameObject* parent = inspector.Find("LevelsParent"))
    for (const platform::Transform* child : parent->transform().children())
      if (child->gameObject().activeInHierarchy()) return "LevelsParent/" + child->gameObject().name();
  throw std::runtime_error("no level is loaded");
}

fortfire::LevelType BotHands::CurrentLevelType() {
  platform::ObjectInspector inspector(_game.engine());
  platform::GameObject* root = inspector.Find(LevelPath());
  const Level* level = root ? root->GetComponent<Level>() : nullptr;
  return level ? level->Type() : fortfire::LevelType::Default;
}

namespace {

// Null when the object is missing, inactive or has no controller; Player turns that into an error,
// while PlayBattle takes a missing enemy as a boss level.
Fortress* SideOf(platform::Engine& engine, const std::string& path) {
  platform::ObjectInspector inspector(engine);
  platform::GameObject* object = inspector.Find(path);
  auto* controller = object && object->activeInHierarchy() ? object->GetComponent<FortressController>() : nullptr;
  return controller ? controller->Fortress() : nullptr;
}

}  // namespace

Fortress* BotHands::Player() {
  Fortress* player = SideOf(_game.engine(), LevelPath() + "/Player");
  if (!player) throw std::runtime_error("no player's fortress in the level");
  return player;
}

Fortress* BotHands::Enemy() { return SideOf(_game.engine(), LevelPath() + "/Enemy"); }

BotHands::Battle BotHands::PlayBattle(int maxTurns) {
  Battle result;
  Run("tap Canvas/StartButton");
  Run("wait-until Game/GameState GameStateController IsPlaying true 3");
  _player = Player();
  _enemy = Enemy();
  // Cleared because the same hands may play several battles, and EnemyHealth prefers the boss
  // whenever one is set.
  _boss = nullptr;
  if (!_enemy) {
    platform::ObjectInspector inspector(_game.engine());
    if (platform::GameObject* level = inspector.Find(LevelPath())) _boss = level->GetComponentInChildren<Boss>();
    if (!_boss) throw std::runtime_error("the level has neither an enemy fortress nor a boss");
  }
  const int startUnits = static_cast<int>(_player->Units().size());
  // The turn count is tested first, so after the last allowed turn the bot does not wait for
  // another one.
  while (result.turns < maxTurns && WaitForTurn()) {
    // The units standing when the volley leaves: those it kills stay in the scene as bodies.
    const std::vector<Unit*> standing = _enemy ? _enemy->Units() : std::vector<Unit*>{};
    // Measured over the copied list both times, so a unit killed by the volley still counts, with
    // its health gone. Units at 100 and 50 that end at 0 and 30 give 150 - 30 = 120 damage.
    const int before = EnemyHealth(standing);
    Shoot(result.turns);
    ++result.turns;
    WaitForVolley();
    result.damageDealt += before - EnemyHealth(standing);
  }
  // Gives the game up to 40 looks of half a second, 20 s, to declare the end after the last
  // volley.
  for (int look = 0; look < 40 && !Ended(); ++look) Run("wait 0.5");
  result.won = Member("Game/GameState", "GameStateController", "IsWined") == true;
  result.unitsLost = startUnits - static_cast<int>(_player->Units().size());
  return result;
}

int BotHands::PlayResultScreens(bool watchAds) {
  const int before = Coins();
  // A change in the load count is the sign that the next scene has arrived, whichever screens came
  // before it.
  const int loads = _game.engine().LoadCount();
  Run(std::string("ads rewarded ") + (watchAds ? "complete" : "unavailable"));
  // A battle the bot gave up on: the player restarts it with the restart button.
  if (!Ended() && Active("Canvas/RestartButton")) Run("tap Canvas/RestartButton");
  // The screens come one after the other; a player taps what is in front of them until the
  // next level (or the same one again) is loaded.
  for (int look = 0; look < 120 && _game.engine().LoadCount() == loads; ++look) {
    if (Active("Canvas/Roulette/Content/Card/Continue")) {
      Run(watchAds && Active("Canvas/Roulette/Content/Card/GetReward/Face") ? "tap Canvas/Roulette/Content/Card/GetReward/Face"
                                                                           : "tap Canvas/Roulette/Content/Card/Continue");
    } else if (Active("Canvas/RateUs/Content/Card/Cancel")) {
      Run("tap Canvas/RateUs/Content/Card/Cancel");
    } else if (Active("Canvas/BonusOffer/Content/Card/Free/Face")) {
      // The first bonus level is free and cannot be declined.
      Run("tap Canvas/BonusOffer/Content/Card/Free/Face");
    } else if (Active("Canvas/BonusOffer/Content/Card/Close")) {
      Run(watchAds && Active("Canvas/BonusOffer/Content/Card/Ad/Face") ? "tap Canvas/BonusOffer/Content/Card/Ad/Face"
                                                                       : "tap Canvas/BonusOffer/Content/Card/Close");
    }
    // Leaves time for a tap to take effect before the next look; 120 looks make a limit of about
    // 60 s.
    Run("wait 0.5");
  }
  if (_game.engine().LoadCount() == loads) throw std::runtime_error("the result screens did not lead to the next level");
  Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20");
  return Coins() - before;
}

int BotHands::EnemyHealth(const std::vector<Unit*>& units) {
  if (_boss) return _boss->Live() ? _boss->Live()->Health() : 0;
  int health = 0;
  // Clamped at 0 so that a unit below zero cannot cancel out the health of the others.
  for (const Unit* unit : units)
    if (unit->Live()) health += std::max(0, unit->Live()->Health());
  return health;
}

bool BotHands::WaitForTurn() {
  for (double waited = 0; waited < 60; waited += 0.25) {
    // Checked before the turn, so a finished battle stops the loop even if the player could still
    // shoot.
    if (Ended()) return false;
    if (_player->IsCanAttack()) return true;
    Run("wait 0.25");
  }
  throw std::runtime_error("the player's turn did not come within 60 s");
}

void BotHands::WaitForVolley() {
  // IsCanAttack is part of the condition so that the wait does not end before the released shot
  // has been taken up. Running out of the 15 s is no error: the battle goes on with the health as
  // it stands.
  for (double waited = 0; waited < 15 && (_player->IsAttacks() || _player->IsCanAttack()) && !Ended();
       waited += 0.25)
    Run("wait 0.25");
}

// Aims at the nearest living enemy unit: the pull for the speed that reaches it at 45 degrees,
// spread by the skill's error, less on later turns (the last shot's path stays drawn).
void BotHands::Shoot(int turn) {
  const std::vector<Unit*> targets = _enemy ? _enemy->Units() : std::vector<Unit*>{};
  const platform::Vector3 source = _player->TrajectorySourcePoint();
  // The fallback target when no unit is listed, and the only one on a boss level. PlayBattle has
  // made sure that either the enemy or the boss is set.
  platform::Vector3 aim = _enemy ? _enemy->Position() : _boss->Position();
  float best = 1e9f;
  for (const Unit* unit : targets) {
    const platform::Vector3 p = unit->transform().position();
    const float d = glm::length(p - source);
    if (d < best) best = d, aim = p;
  }
  const float speed = TrajectoryCalculator::GetShootPowerToPoint(source, aim + platform::Vector3(0, 1, 0), 45.0f);
  const Range& power = _player->AttackPowerInterval();
  // The floor avoids a division by zero when both ends of the power range are equal.
  const double span = std::max(1e-3f, power.MaxValue() - power.MinValue());
  // Where the speed lies in the power range, as a fraction: 25 in a range of 10 to 30 gives 0.75.
  // Targets out of reach get the weakest or the strongest shot.
  double t = std::clamp((speed - power.MinValue()) / span, 0.0, 1.0);
  // At skill 0.7 the spread is 0.068 on the first turn, then 0.051 and 0.034, and stays at 0.0238
  // from the fourth turn on.
  const double spread = AimErrorOfSkill(_skill) * std::max(0.35, 1.0 - 0.25 * turn);
  std::normal_distribution<double> error(0.0, spread);
  // The error scales with the pull and may push it past full strength, hence the second clamp.
  t = std::clamp(t * (1.0 + error(_rng)), 0.0, 1.0);
  // A full pull is 260 pixels along the diagonal, so each axis gets that divided by the square
  // root of 2: 184 for t = 1, 138 for t = 0.75. Equal steps on both axes keep the drag at 45
  // degrees.
  const int pull = static_cast<int>(std::lround(t * 260.0 / std::sqrt(2.0)));
  Run("press 270 480");
  Run("move " + std::to_string(270 - pull) + " " + std::to_string(480 - pull));
  Run("wait 0.1");
  Run("release");
}

// Runs from 0.18 at skill 0 down to 0.02 at skill 1, so even the best player misses a little;
// skills outside that range are clamped.
double AimErrorOfSkill(double skill) { return 0.02 + 0.16 * (1.0 - std::clamp(skill, 0.0, 1.0)); }

namespace {

// The unit kinds and merge recipes as the data folder has them, read without an engine.
struct PaperCatalogue {
  std::map<std::string, int> levels;               // kind -> its level
  std::map<std::string, std::string> mergesInto;   // kind -> the kind two of them make

  explicit PaperCatalogue(const std::string& assetsDir) {
    const std::filesystem::path root(assetsDir);
    const auto read = [](const std::filesystem::path& file) {
      std::ifstream in(file);
      // Parsing without exceptions gives a discarded value for a missing or malformed file, which
      // the object check below turns into an error naming the file.
      Json doc = Json::parse(in, nullptr, false);
      if (!doc.is_object()) throw std::runtime_error(file.string() + " is not a JSON object");
      return doc;
    };
    // Keeps what follows the last slash: "UnitsData/Rifleman" becomes "Rifleman". Without a slash,
    // npos + 1 wraps to 0 and the whole text is kept.
    const auto kindOf = [](const std::string& ref) { return ref.substr(ref.rfind('/') + 1); };
    for (const auto& entry : std::filesystem::directory_iterator(root / "UnitsData"))
      if (entry.path().extension() == ".json") {
        const Json unit = read(entry.path());
        levels[unit.value("_name", entry.path().stem().string())] = unit.value("_level", 0);
      }
    for (const auto& entry : std::filesystem::directory_iterator(root / "MergeRecipes"))
      if (entry.path().extension() == ".json") {
        const Json recipe = read(entry.path());
        mergesInto[kindOf(recipe.value("_mergeUnit", ""))] = kindOf(recipe.value("_resultUnit", ""));
      }
  }
};

}  // namespace

std::vector<std::string> BaseOfItsTime(const std::string& assetsDir, int level) {
  // A player who never watches an ad and wins each level at the first try: the first unit's
  // price to start with, and every win's coins spent in the next menu by the campaign's own
  // shop rule, at the shop's prices (the reward and price formulas with the shipped
  // coefficients), on the six places of the base.
  const PaperCatalogue catalogue(assetsDir);
  // To the nearest multiple of 50: 63 becomes 50 and 161 becomes 150.
  const auto roundTo50 = [](double value) { return static_cast<int>(std::nearbyint(value / 50.0)) * 50; };
  // `n` is the number of units bought so far, so the first prices are 50, 100, 150 and 250.
  const auto price = [&](int n) { return roundTo50(12.0 * n * n + 25.0 * n + 63.0); };
  constexpr int kPlaces = 6;
  std::vector<ShopPlace> places(kPlaces);
  const auto placed = [&](const std::string& kind) {
    const auto found = catalogue.levels.find(kind);
    return ShopPlace{kind, found == catalogue.levels.end() ? 0 : found->second, catalogue.mergesInto.count(kind) > 0};
  };
  int coins = price(0), bought = 0;
  for (int played = 1; played <= level; ++played) {
    // Asks for one step at a time, since each purchase or merge changes both the places and what
    // the coins can buy.
    for (ShopStep step; (step = NextShopStep(places, coins >= price(bought))).kind != ShopStep::Kind::Done;) {
      if (step.kind == ShopStep::Kind::Buy) {
        // Charged at the count before this purchase. A Buy step must come only while a place is
        // empty, because the search result is used without a check.
        coins -= price(bought++);
        *std::find_if(places.begin(), places.end(), [](const ShopPlace& p) { return p.kind.empty(); }) =
            placed(kShopKind);
      } else {
        // The merged unit stands where the step points "onto", and the other place becomes free
        // for a later purchase.
        places[step.onto] = placed(catalogue.mergesInto.at(places[step.onto].kind));
        places[step.from] = ShopPlace{};
      }
    }
    // Added after this level's shopping, so the coins of the requested level itself are never
    // spent: level 1 has only the first 50, level 2 also the 350 won on level 1.
    coins += roundTo50(20.0 * played * played + 25.0 * played + 300.0);
  }
  std::vector<std::string> base;
  // Gaps are dropped, so the units move up to the first places when Bot saves them.
  for (const ShopPlace& p : places)
    if (!p.kind.empty()) base.push_back(p.kind);
  return base;
}

BotResult PlayBotGame(const BotGame& game) {
  // Declared outside the try block so that it outlives the bot: the engine is gone before its
  // folder is removed.
  BotDataFolder folder("bot", game.seed);
  try {
    Bot bot(game, folder.path);
    return bot.Play();
  } catch (const std::exception& e) {
    // A fresh result, so nothing counted before the failure is mixed with the error.
    BotResult failed;
    failed.error = e.what();
    return failed;
  }
}

}  // namespace fortfire
