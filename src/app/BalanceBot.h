#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fortfire {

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
  std::string error{};   // set when the game could not be played to its end
};

// Plays one game in this process (a fresh engine on a temporary data folder, removed after).
BotResult PlayBotGame(const BotGame& game);

// The base a player has by `level`: riflemen bought and merged on up the stickman line and the
// machine line as the coins of the levels before allow.
std::vector<std::string> BaseOfItsTime(int level);

// The spread of the bot's pull, as a fraction of the pull, on its first turn.
double AimErrorOfSkill(double skill);

}  // namespace fortfire
