// fortfire: the game's executable. Parses the command line and runs the game windowed or
// headless (simulated clock).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/Game.h"
#include "platform/data/DataError.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/routine/Time.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<double> seconds;
  std::string dataDir;
  std::string assetsDir = std::string(FORTFIRE_SOURCE_DIR) + "/assets";
  uint64_t seed = 0;
};

int RunHeadless(fortfire::Game& game, const Options& options) {
  auto& engine = game.engine();
  const double seconds = options.seconds.value_or(30.0);
  engine.Step(seconds);
  std::printf("fortfire: ran %.2f s of game time headless (%ld frames), scene \"%s\"\n", seconds,
              platform::Time::frameCount(), engine.ActiveScene().name().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Fortfire: an artillery game. Merge units on your fortress, then trade volleys."};
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window on the simulated clock");
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")->check(CLI::PositiveNumber);
  app.add_option("--data-dir", options.dataDir, "Folder for saves and settings (default: $XDG_DATA_HOME/fortfire)");
  app.add_option("--assets", options.assetsDir, "The designer data to load")->check(CLI::ExistingDirectory);
  app.add_option("--seed", options.seed, "Seed of the game's random numbers");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "fortfire: " << e.what() << "\n\n" << app.help();
    return 2;
  }

  platform::EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.assetsDir = options.assetsDir;
  engineOptions.dataDir = options.dataDir;
  engineOptions.seed = options.seed;
  if (!options.headless) std::printf("fortfire: no window in this build yet; running headless\n");

  try {
    fortfire::Game game(engineOptions);
    return RunHeadless(game, options);
  } catch (const platform::DataError& e) {
    std::cerr << "fortfire: bad game data: " << e.what() << "\n";
    return 1;
  } catch (const platform::CompositionError& e) {
    std::cerr << "fortfire: composition error: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "fortfire: error: " << e.what() << "\n";
    return 1;
  }
}
