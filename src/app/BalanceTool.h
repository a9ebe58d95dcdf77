#pragma once
#include <iosfwd>
#include <string>

namespace fortfire {

// `fortfire --balance N`: the balance bot plays every ordinary level of the list (or `levels`,
// "A-B") N times at each of its skills, in `jobs` processes, and prints a table per level; the
// table also goes to balance.csv in `outDir`.
struct BalanceOptions {
  std::string assetsDir;
  int games = 10;
  std::string levels;  // "A-B", "A" or empty for all
  std::string base;    // unit kinds separated by spaces; empty: the base of each level's time
  int jobs = 2;
  std::string outDir = ".";
  uint64_t seed = 1;
};

// The exit status: 0, 1 when a game could not be played, 2 for a bad option (said on `err`).
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fortfire
