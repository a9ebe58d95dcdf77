#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace fortfire {
class BotHands;
class Game;
}  // namespace fortfire

namespace soak {

struct PlayerOptions {
  std::string assets;
  uint64_t seed = 1;
  int turns = 8;                // player turns before a level is ended by the designers' forced win
  double skill = 0.9;           // the balance bot's skill: 1 aims as carefully as it can
  int lossesBeforeForcing = 2;  // a level lost this often in a row is won by the forced win at once
};

struct LevelOutcome {
  int level = 0;     // the level number shown
  std::string name;  // of the level's object: Level07, Bonus02, ...
  bool won = false;
  bool forced = false;
  int turns = 0;
  int bought = 0;
  int merged = 0;
  long battleResidentKb = 0;  // at the end of the battle, before its result screens
  long battleHeapKb = 0;
};

// One headless game played level after level, as a player who never closes the game plays it:
// buys and merges in the menu, fights with the balance bot's aim, takes the roulette or the
// plain reward, answers bonus level offers, restarts after a loss. A level the aim cannot win
// (too few turns, or lost again and again) ends with the designers' forced win, so the run goes
// on through the whole list and into its loop.
class Player {
 public:
  Player(const PlayerOptions& options, const std::filesystem::path& dataDir);
  ~Player();

  // One level from the menu to the next menu.
  LevelOutcome PlayLevel();

 private:
  int Shop();
  int MergeToMakeRoom();
  bool HasFreePlace();
  void TakeTheReward();
  void AnswerBonusOffer(const std::string& card);
  bool AllBonusLevelsPlayed() const;
  void Restart();

  PlayerOptions _options;
  std::mt19937_64 _rng;
  std::unique_ptr<fortfire::Game> _game;
  std::unique_ptr<fortfire::BotHands> _hands;
  int _lossesInARow = 0;
  std::set<std::string> _bonusLevelsPlayed;
};

}  // namespace soak
