#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contracts/LevelType.h"

namespace platform { class ScriptDriver; }

namespace fortfire {

class Boss;
class Fortress;
class Game;
class Unit;

// A player played by the machine, for designers: it starts a level headless with a base of
// units already saved, aims each turn with the game's own ballistics at an enemy unit (the
// launch speed that reaches it at 45 degrees), then misses the way a person does, by an error
// in pull length that shrinks with skill and with every turn it has seen land.
struct BotGame {
  std::string assetsDir;
  int level = 1;                   // entry of the level list, from 1
  std::vector<std::string> base;   // unit kinds on the player's places 1, 2, ...
  double skill = 0.7;              // 0: aims carelessly, 1: a careful player
  uint64_t seed = 1;
  int maxTurns = 20;               // player turns before the bot gives up (counted as a loss)
};

struct BotResult {
  bool won = false;
  int turns = 0;
  int unitsLost = 0;     // player units dead at the end
  int coinsPaid = 0;     // what the level's reward added to the bank
  int damageDealt = 0;   // health the player's volleys took from the enemy's units or the boss
  std::string error{};   // set when the game could not be played to its end
};

// The machine's hands on a running game, as a player has them: the buttons it taps, its pulls
// on the screen, the result screens. Used by the balance games and the campaign run.
class BotHands {
 public:
  BotHands(Game& game, double skill, uint64_t seed);
  ~BotHands();

  // Runs one script command; a failing one throws std::runtime_error with the script's error.
  nlohmann::json Run(const std::string& line);
  nlohmann::json Member(const std::string& path, const std::string& type, const std::string& name);
  bool Active(const std::string& path);
  int Coins();
  bool Ended();
  // The player's fortress of the level being played, and the enemy's (null on a boss level).
  Fortress* Player();
  Fortress* Enemy();
  // The path of the level's root under LevelsParent, and the level's type.
  std::string LevelPath();
  fortfire::LevelType CurrentLevelType();

  struct Battle {
    bool won = false;
    int turns = 0;
    int unitsLost = 0;
    int damageDealt = 0;
  };
  // From the menu: starts the battle and plays the player's turns until it ends or `maxTurns`
  // have been played (then the battle is counted lost).
  Battle PlayBattle(int maxTurns);
  // Past the result screens: the roulette (its ad watched, or declined) and a rate-us card. The
  // coins the bank gained, once the next scene is loaded.
  int PlayResultScreens(bool watchAds);

 private:
  bool WaitForTurn();
  void WaitForVolley();
  int EnemyHealth(const std::vector<Unit*>& units);
  void Shoot(int turn);

  Game& _game;
  double _skill;
  std::mt19937_64 _rng;
  std::unique_ptr<platform::ScriptDriver> _driver;
  Fortress* _player = nullptr;
  Fortress* _enemy = nullptr;
  Boss* _boss = nullptr;  // on a boss level, in place of the enemy
};

// Plays one game in this process (a fresh engine on a temporary data folder, removed after).
// A fresh data folder of its own for one bot game or campaign, removed with it.
class BotDataFolder {
 public:
  BotDataFolder(const std::string& prefix, uint64_t seed);
  ~BotDataFolder();
  BotDataFolder(const BotDataFolder&) = delete;
  BotDataFolder& operator=(const BotDataFolder&) = delete;
  std::filesystem::path path;
};

// Stores in the profile at `dataDir` what a bot has already seen of the first hour: the lessons
// (the economy's, not the first hour's, is what it plays) and the rate-us question, which comes
// up in a calm menu and would take its taps.
void MarkFirstHourSeen(const std::filesystem::path& dataDir);

BotResult PlayBotGame(const BotGame& game);

// The base a player who never watches an ad has at `level` (shown number, from 1): riflemen
// bought and merged by the campaign's shop rule (ShopRule.h) with the coins of the levels
// before, the kinds and recipes read from `assetsDir`. Throws std::runtime_error when that
// data cannot be read.
std::vector<std::string> BaseOfItsTime(const std::string& assetsDir, int level);

// The spread of the bot's pull, as a fraction of the pull, on its first turn.
double AimErrorOfSkill(double skill);

}  // namespace fortfire
