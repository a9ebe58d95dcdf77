#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/data/DataError.h"

namespace platform { class Engine; }

namespace fortfire {

// Checks the designer data under the engine's assets folder the way the game loads it, without
// playing: every object template and data asset, the configuration files, and the links between
// files that a load would only trip over in play (a projectile's pool, a recipe's unit kinds,
// the levels the main scene lists). Every problem is reported, not just the first.
class DataValidator {
 public:
  struct Report {
    std::vector<platform::DataError> problems;
    size_t templates = 0;
    size_t assets = 0;  // data assets and configuration files
  };

  // Needs a headless engine on the assets folder; builds nothing into its scenes.
  static Report Run(platform::Engine& engine);
  // The command line's check: one "FILE: /json/path: what" line per problem on `out`, or a
  // one-line summary when there are none. 0 when the data is clean, 1 otherwise.
  static int RunAndPrint(const std::string& assetsDir, std::ostream& out);
};

}  // namespace fortfire
