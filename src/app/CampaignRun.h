#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace fortfire {

// `fortfire --campaign`: the balance bot plays the campaign from a fresh profile as a player
// would: between battles it merges what it can and buys with the coins it has (and, as a player
// who watches ads, buys and expands for ads too), plays the battle, goes through the result
// screens so that the reward is really paid, and retries a lost level until it is won or
// `maxTries` have been played; there it is stuck and the run ends.
struct CampaignOptions {
  std::string assetsDir;
  int firstLevel = 1;    // shown level numbers, from 1
  int lastLevel = 0;     // 0: as many as the ordinary list holds
  uint64_t seed = 1;
  std::string outDir = ".";
  bool watchAds = false;
  double skill = 0.7;
  int maxTries = 5;
  int maxTurns = 20;
};

struct CampaignLevel {
  int level = 0;                  // the level number shown
  std::string name;               // of the level's object
  std::vector<std::string> base;  // the player's units at the first try
  int coins = 0;                  // coins at the first try, after shopping
  int tries = 0;
  bool won = false;
  int coinsPaid = 0;              // over all tries
  std::string error{};            // set when the level could not be played
};

struct CampaignResult {
  std::vector<CampaignLevel> levels;
  int stuckAt = 0;  // the first level not won within its tries, 0 when every level was won
};

// Plays in this process, on a temporary data folder removed after.
CampaignResult PlayCampaign(const CampaignOptions& options);

// The command line's run: the table on `out`, also as campaign.csv in the out folder. 0 when
// every level was won, 1 when the bot got stuck or a level could not be played, 2 for a bad option.
int RunCampaign(const CampaignOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fortfire
