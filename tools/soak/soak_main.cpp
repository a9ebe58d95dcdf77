// fortfire_soak: one headless game played level after level for as long as asked, the way a
// player who never closes the game plays it: buy units while the shop allows, fight each level
// with aimed pulls, take the roulette or the plain reward, restart after a loss. The resident
// memory after every level goes to a CSV file, so growth over hundreds of levels shows.
//
//   fortfire_soak --levels 1000 --csv soak.csv [--assets DIR] [--seed N] [--turns T]
//
// A level the pulls cannot win within T turns (a boss the aim cannot find, a losing base) is
// lost or ended through the designers' forced win, so the run keeps moving through the list.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "ballistics/TrajectoryCalculator.h"
#include "control/FortressController.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "platform/automation/ObjectInspector.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/window/Screen.h"
#include "tutorial/TutorialController.h"
#include "ui/RateUsController.h"

namespace {

using Json = nlohmann::json;

struct Options {
  int levels = 1000;
  std::string csv = "soak.csv";
  std::string assets = std::string(FORTFIRE_SOURCE_DIR) + "/assets";
  uint64_t seed = 1;
  int turns = 12;
};

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
 public:
  Soak(const Options& options, const std::filesystem::path& dataDir) : _options(options), _rng(options.seed) {
    platform::Screen::Reset();
    platform::Input::Reset();
    platform::Screen::SetSize(540, 960);
    {
      platform::SettingsStore settings(dataDir);
      for (const char* key : {fortfire::TutorialController::BUY_COMPLETE_KEY,
                              fortfire::TutorialController::MERGE_COMPLETE_KEY,
                              fortfire::TutorialController::NUKE_COMPLETE_KEY})
        settings.SetInt(key, fortfire::TutorialController::TRUE_VALUE);
      // The rate-us question comes up in a calm menu and would take the START tap.
      settings.SetInt(fortfire::RateUsController::WATCHED_KEY, fortfire::RateUsController::TRUE_VALUE);
    }
    platform::EngineOptions engine;
    engine.headless = true;
    engine.assetsDir = options.assets;
    engine.dataDir = dataDir.string();
    engine.seed = options.seed;
    engine.designerTools = true;  // the forced win for levels the pulls cannot finish
    _game = std::make_unique<fortfire::Game>(engine);
    _driver = std::make_unique<platform::ScriptDriver>(_game->engine());
  }
  ~Soak() {
    _driver.reset();
    _game.reset();
    platform::Input::Reset();
  }

  struct LevelOutcome {
    int level = 0;
    bool won = false;
    bool forced = false;
    int turns = 0;
    int bought = 0;
  };

  // One level from the menu to the next menu.
  LevelOutcome PlayLevel() {
    LevelOutcome outcome;
    Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 40");
    outcome.level = Member("Game/Levels", "LevelsManager", "PlayingLevel").get<int>();
    outcome.bought = Shop();
    Run("tap Canvas/StartButton");
    Run("wait-until Game/GameState GameStateController IsPlaying true 5");
    platform::ObjectInspector inspector(_game->engine());
    Fortress* player = FortressOf(inspector, "Player");
    Fortress* enemy = FortressOf(inspector, "Enemy");
    while (player && outcome.turns < _options.turns && WaitForTurn(*player)) {
      Shoot(*player, enemy, outcome.turns++);
      for (double waited = 0; waited < 15 && player->IsAttacks() && !Ended(); waited += 0.25) Run("wait 0.25");
    }
    if (!Ended()) {
      outcome.forced = true;
      Run("tap Canvas/Debug/Win");
    }
    Run("wait-until Game/GameState GameStateController IsEnded true 30");
    outcome.won = Member("Game/GameState", "GameStateController", "IsWined") == true;
    if (outcome.won) TakeTheReward();
    else Restart();
    return outcome;
  }

 private:
  using Fortress = fortfire::Fortress;

  Json Run(const std::string& line) {
    Json result = _driver->Run(line);
    if (result.value("ok", false) != true) throw std::runtime_error(_driver->ErrorLine());
    return result;
  }
  Json Member(const std::string& path, const std::string& type, const std::string& name) {
    platform::ObjectInspector inspector(_game->engine());
    const platform::GameObject* object = inspector.Find(path);
    if (!object) return nullptr;
    return platform::ObjectInspector::ReadMember(*object, type, name).value_or(Json());
  }
  bool Active(const std::string& path) {
    platform::ObjectInspector inspector(_game->engine());
    const platform::GameObject* object = inspector.Find(path);
    return object && object->activeInHierarchy();
  }
  bool Ended() { return Member("Game/GameState", "GameStateController", "IsEnded") == true; }

  // Buys while the shop sells, now for coins and now for a watched ad, as a player does.
  int Shop() {
    int bought = 0;
    Run(_rng() % 2 ? "ads rewarded complete" : "ads rewarded skip");
    for (int tries = 0; tries < 6 && Member("Game/Battle", "UnitShop", "CanBuyUnit") == true; ++tries) {
      if (!Active("Canvas/BuyUnitButton/Content")) break;
      Run("tap Canvas/BuyUnitButton/Content");
      Run("wait 1");
      ++bought;
    }
    return bought;
  }

  Fortress* FortressOf(platform::ObjectInspector& inspector, const std::string& side) {
    if (platform::GameObject* parent = inspector.Find("LevelsParent"))
      for (const platform::Transform* child : parent->transform().children()) {
        platform::GameObject* object = inspector.Find("LevelsParent/" + child->gameObject().name() + "/" + side);
        if (!object || !object->activeInHierarchy()) continue;
        if (auto* controller = object->GetComponent<fortfire::FortressController>()) return controller->Fortress();
      }
    return nullptr;
  }

  bool WaitForTurn(Fortress& player) {
    for (double waited = 0; waited < 60; waited += 0.25) {
      if (Ended()) return false;
      if (player.IsCanAttack()) return true;
      Run("wait 0.25");
    }
    throw std::runtime_error("the player's turn did not come within 60 s");
  }

  // The pull for the nearest enemy unit at 45 degrees, missed by a few per cent; against a
  // boss (no enemy fortress) a pull of a random length.
  void Shoot(Fortress& player, Fortress* enemy, int turn) {
    double t = std::uniform_real_distribution<double>(0.3, 0.9)(_rng);
    if (enemy) {
      const platform::Vector3 source = player.TrajectorySourcePoint();
      platform::Vector3 aim = enemy->Position();
      float best = 1e9f;
      for (const fortfire::Unit* unit : enemy->Units()) {
        const platform::Vector3 p = unit->transform().position();
        if (const float d = glm::length(p - source); d < best) best = d, aim = p;
      }
      const float speed =
          fortfire::TrajectoryCalculator::GetShootPowerToPoint(source, aim + platform::Vector3(0, 1, 0), 45.0f);
      const auto& power = player.AttackPowerInterval();
      const double span = std::max(1e-3f, power.MaxValue() - power.MinValue());
      std::normal_distribution<double> error(0.0, 0.06 * std::max(0.35, 1.0 - 0.25 * turn));
      t = std::clamp((speed - power.MinValue()) / span * (1.0 + error(_rng)), 0.0, 1.0);
    }
    const int pull = static_cast<int>(std::lround(t * 260.0 / std::sqrt(2.0)));
    Run("press 270 480");
    Run("move " + std::to_string(270 - pull) + " " + std::to_string(480 - pull));
    Run("wait 0.1");
    Run("release");
  }

  // Half the wins go through the roulette and its ad, half take the plain reward.
  void TakeTheReward() {
    Run("ads interstitial " + std::string(_rng() % 3 ? "unavailable" : "show"));
    const bool roulette = _rng() % 2;
    const int loads = _game->engine().LoadCount();
    for (int tries = 0; tries < 40 && _game->engine().LoadCount() == loads; ++tries) {
      const std::string offer = "Canvas/BonusOffer/Content/Card";
      if (Active(offer)) {
        // A bonus level: taken when free, else by an ad that is watched, closed early or
        // missing, or declined.
        if (Active(offer + "/Free")) {
          Run("tap " + offer + "/Free/Face");
        } else if (const int answer = static_cast<int>(_rng() % 4); answer == 3) {
          Run("tap " + offer + "/Close");
        } else {
          Run(std::string("ads rewarded ") + (answer == 0 ? "complete" : answer == 1 ? "skip" : "unavailable"));
          Run("tap " + offer + "/Ad/Face");
        }
      } else if (Active("Canvas/RateUs/Content")) {
        Run("tap Canvas/RateUs/Content/Card/Cancel");
      } else if (roulette && Active("Canvas/Roulette/Content")) {
        Run("ads rewarded complete");
        Run("tap Canvas/Roulette/Content/Card/GetReward/Face");
      } else if (Active("Canvas/Result/Win/Content/Card/Next/Face")) {
        Run("tap Canvas/Result/Win/Content/Card/Next/Face");
      }
      Run("wait 1");
    }
  }

  void Restart() {
    Run("ads interstitial unavailable");
    Run("wait-until Canvas/Result/Lose/Content GameObject activeInHierarchy true 20");
    Run("wait 0.5");
    Run("tap Canvas/Result/Lose/Content/Card/Restart/Face");
  }

  Options _options;
  std::mt19937_64 _rng;
  std::unique_ptr<fortfire::Game> _game;
  std::unique_ptr<platform::ScriptDriver> _driver;
};

bool ParseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--levels") options.levels = std::atoi(value.c_str());
    else if (arg == "--csv") options.csv = value;
    else if (arg == "--assets") options.assets = value;
    else if (arg == "--seed") options.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (arg == "--turns") options.turns = std::atoi(value.c_str());
    else return false;
  }
  return options.levels > 0 && options.turns > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::cerr << "usage: fortfire_soak [--levels N] [--csv FILE] [--assets DIR] [--seed N] [--turns T]\n";
    return 2;
  }
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("fortfire-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  std::ofstream csv(options.csv);
  csv << "n,level,won,forced,turns,bought,rss_kb,seconds\n";
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  try {
    Soak soak(options, dataDir);
    for (int n = 1; n <= options.levels; ++n) {
      const auto outcome = soak.PlayLevel();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      csv << n << "," << outcome.level << "," << outcome.won << "," << outcome.forced << "," << outcome.turns << ","
          << outcome.bought << "," << ResidentKilobytes() << "," << seconds << std::endl;
    }
  } catch (const std::exception& e) {
    std::cerr << "fortfire_soak: " << e.what() << "\n";
    status = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return status;
}
