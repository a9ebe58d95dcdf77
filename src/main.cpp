// fortfire: the game's executable. Parses the command line and runs the game in a window on the
// real clock, or headless on the simulated clock (tests, automation, balance runs).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/BalanceTool.h"
#include "app/CampaignRun.h"
#include "app/DataValidator.h"
#include "app/Game.h"
#include "app/GameConfig.h"
#include "platform/automation/InputRecorder.h"
#include "platform/automation/RunScript.h"
#include "platform/data/DataError.h"
#include "platform/storage/AssetsFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/routine/Time.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace {

#ifndef FORTFIRE_ASSETS_FROM_BIN
// A build that defines the macro keeps its own value; this fallback only lets the file compile
// without it.
#define FORTFIRE_ASSETS_FROM_BIN ""
#endif

// The installed data beside the program, else this source tree's.
std::string DefaultAssetsDir() {
  return platform::FindAssetsFolder(platform::ProgramFolder(), FORTFIRE_ASSETS_FROM_BIN,
                                    fortfire::GameConfig::SCENES_FILE, std::string(FORTFIRE_SOURCE_DIR) + "/assets")
      .string();
}

// DescribeOptions binds these members by reference, so the object must outlive the parse. The
// initialisers are what an option left off the command line means, and the optional members keep
// "not given" apart from every value that can be given.
struct Options {
  bool headless = false;
  bool cheats = false;
  bool verbose = false;
  bool validate = false;
  // When absent, the meaning depends on the mode: a window plays until it is closed, a headless
  // run stops after 30 s, and a screenshot is taken after a step of 0 s.
  std::optional<double> seconds;
  std::string dataDir;
  std::string assetsDir = DefaultAssetsDir();
  // Zero goes to the engine as it is, but main turns it into 1 for the campaign and the balance
  // runs.
  uint64_t seed = 0;
  std::string window = "540x960";
  bool fullscreen = false;
  std::string screenshot;
  std::string script;
  std::string record;
  // Optional because 0 is a real choice: it lifts the cap, while an absent value takes the pacer's
  // default.
  std::optional<int> fps;
  std::string scene;
  std::optional<int> balance;  // games a level for the balance bot
  bool campaign = false;
  bool watchAds = false;
  fortfire::BalanceOptions balanceOptions;
};

// The last %c is there to fail: "540x960" converts three items and passes, "540x960p" converts
// four and "540x" two, so both are refused. Width and height may be overwritten even on failure,
// so use them only after a true result.
bool ParseSize(const std::string& text, int& width, int& height) {
  char x = 0;
  char rest = 0;
  return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X') &&
         width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Real elapsed time, clamped to 0.1 s a frame, until the window closes or time is up. Frames
// are paced to the display (vertical sync) or to the frame cap, whichever holds them back.
int RunWindowed(platform::Engine& engine, platform::Window& window, const Options& options) {
  using Clock = std::chrono::steady_clock;
  platform::FramePacer pacer(options.fps.value_or(platform::FramePacer::DEFAULT_FPS));
  // Without a cap, vertical sync would still hold the loop to the display's rate, so it is
  // switched off too.
  if (!pacer.IsCapped()) window.SetVsync(false);
  auto* render = platform::RenderSystem::Get();
  auto last = Clock::now();
  while (!engine.QuitRequested()) {
    const auto start = Clock::now();
    // Measured from the start of one frame to the start of the next, so the pacer's sleep counts
    // as elapsed time. The first frame gets almost zero.
    float dt = std::chrono::duration<float>(start - last).count();
    last = start;
    // After a long stall the game advances by MAX_FRAME at most, so game time falls behind real
    // time instead of taking one huge step.
    if (dt > platform::Engine::MAX_FRAME) dt = platform::Engine::MAX_FRAME;
    engine.Frame(dt);
    // The limit is in game time, so clamped frames make the run last longer on the wall clock.
    // Leaving here also skips the final sleep.
    if (options.seconds && platform::Time::timeAsDouble() >= *options.seconds) break;
    platform::FramePacer::Frame frame;
    // Taken after the frame and before the sleep, so the pacer learns what the frame itself cost
    // and can work out the rest from that.
    frame.busySeconds = std::chrono::duration<double>(Clock::now() - start).count();
    frame.refreshSeconds = window.RefreshSeconds();
    frame.vsyncRequested = window.IsVsyncRequested();
    frame.visible = !window.IsMinimised();
    const double rest = pacer.SleepAfter(frame);
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
  }
  // The uncapped case is tested first, so whether vertical sync was honoured is asked only when
  // there was a cap to keep.
  const std::string pacing = !pacer.IsCapped()      ? "uncapped"
                             : pacer.VsyncHonoured() ? "paced by vertical sync"
                                                     : "capped at " + std::to_string(pacer.fps()) + " fps";
  std::printf("fortfire: ran %.2f s of game time in a window (%ld frames drawn, %s)\n",
              platform::Time::timeAsDouble(), render ? render->framesDrawn() : 0L, pacing.c_str());
  return 0;
}

int RunHeadless(platform::Engine& engine, const Options& options) {
  const double seconds = options.seconds.value_or(30.0);
  engine.Step(seconds);
  std::printf("fortfire: ran %.2f s of game time headless (%ld frames), scene \"%s\"\n",
              platform::Time::timeAsDouble(), platform::Time::frameCount(), engine.ActiveScene().name().c_str());
  return 0;
}

int TakeScreenshot(platform::Engine& engine, const Options& options) {
  auto* render = platform::RenderSystem::Get();
  // Stepping comes before the capture, so the picture shows the state at the requested game time
  // rather than the start-up state.
  engine.Step(options.seconds.value_or(0.0));
  if (!render || !render->SaveScreenshot(options.screenshot)) {
    std::cerr << "fortfire: cannot take the screenshot: " << (render ? render->lastError() : "no renderer") << "\n";
    return 1;
  }
  std::printf("fortfire: wrote %s at %.2f s of game time\n", options.screenshot.c_str(),
              platform::Time::timeAsDouble());
  return 0;
}

// Replaces the start-up scene by the listed scene "scenes/NAME" (its routines go with it).
bool OpenScene(platform::Engine& engine, const std::string& name) {
  const auto& list = engine.SceneList();
  const std::string path = "scenes/" + name;
  // The match is exact and case-sensitive: "Showcase" finds "scenes/Showcase", "showcase" does
  // not. The position in the list is the index that LoadSceneNow takes.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == path) {
      engine.LoadSceneNow(static_cast<int>(i));
      return true;
    }
  std::cerr << "fortfire: --scene: no scene \"" << name << "\" in config/scenes.json; the scenes are:";
  // Prints what follows the last slash, the form --scene accepts: for "scenes/Showcase" the slash
  // is at 6, so the text from 7 on. An entry without a slash prints whole, because npos + 1 wraps
  // to 0.
  for (const auto& s : list) std::cerr << " " << s.substr(s.rfind('/') + 1);
  std::cerr << "\n";
  return false;
}

// The command line's options, with their checks and help texts.
void DescribeOptions(CLI::App& app, Options& options) {
  app.set_version_flag("--version", std::string("fortfire ") + FORTFIRE_VERSION, "Print the game's version and exit");
  app.add_flag("--headless", options.headless, "Run without a window on the simulated clock");
  app.add_flag("--validate", options.validate,
               "Check every template and data asset under --assets, report each problem and exit");
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // Refuses text without a number, trailing characters such as "5s", and "inf" or "nan",
            // which strtod itself accepts. A number too large for a double, such as 1e999, comes
            // back infinite and fails the same test.
            if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0)
              return "wants a positive, finite number of seconds, not \"" + text + "\"";
            // CLI11 reads an empty result as passed and anything else as the error to report.
            return "";
          },
          "SECONDS"));
  app.add_option("--data-dir", options.dataDir, "Folder for saves and settings (default: $XDG_DATA_HOME/fortfire)");
  // The directory check runs on a path given on the command line; the default from
  // DefaultAssetsDir does not pass through it.
  app.add_option("--assets", options.assetsDir,
                 "The designer data to load (default: the installed game's, else this source tree's)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--seed", options.seed, "Seed of the game's random numbers");
  app.add_option("--window", options.window, "Window size WxH (default 540x960); headless, the screen size");
  app.add_flag("--fullscreen", options.fullscreen, "Start fullscreen (F11 toggles)");
  app.add_flag("--cheats", options.cheats, "Show the designers' debug controls (free coins, forced win or loss)");
  app.add_flag("--verbose", options.verbose, "Also print the game's debug lines (counts, cooldowns, radii)");
  app.add_option("--screenshot", options.screenshot, "Write the frame at --seconds S as a PNG and exit");
  app.add_option("--scene", options.scene,
                 "Open the listed scene NAME (such as Showcase) instead of the start-up scene");
  app.add_option("--script", options.script, "Play the game from an automation script (- reads standard input)");
  app.add_option("--record", options.record,
                 "Write what is played (by hand or by --script) as a script with the frame of every input");
  // The range includes 0 on purpose, as the value for no cap.
  app.add_option("--fps", options.fps, "Most frames a second in a window (default 60, 0: as many as it can draw)")
      ->check(CLI::Range(0, 1000));
  // The lower bound of 1 means that a balance count, once present, is a usable number of games;
  // later code tests only whether it is present.
  app.add_option("--balance", options.balance, "The balance bot plays each ordinary level N times; prints a table")
      ->check(CLI::Range(1, 10000));
  app.add_flag("--campaign", options.campaign,
               "The balance bot plays the campaign from a fresh profile, shopping with what it earns; prints a table");
  app.add_flag("--watch-ads", options.watchAds, "With --campaign: the bot watches every rewarded ad offered");
  app.add_option("--levels", options.balanceOptions.levels,
                 "With --balance: the levels A-B of the list; with --campaign: the level numbers A-B to play");
  app.add_option("--base", options.balanceOptions.base,
                 "With --balance: every game starts with these unit kinds (\"Sniper Bazooka\") instead of the "
                 "base a player without ads has by then");
  app.add_option("--jobs", options.balanceOptions.jobs, "With --balance: processes side by side (default 2)")
      ->check(CLI::Range(1, 256));
  app.add_option("--out", options.balanceOptions.outDir,
                 "With --balance or --campaign: folder for their tables and chart (default .)");
}

// Combinations where one option would silently do nothing; null when there are none.
const char* ConflictOf(const Options& options) {
  // Three separate tests and two else-if chains share this variable. Within a chain the first
  // match wins, but a later group overwrites an earlier one: --screenshot with --script and
  // --validate reports the --validate message. Any one message is enough, since the caller only
  // needs a non-null result to stop.
  const char* conflict = nullptr;
  if (!options.screenshot.empty() && !options.script.empty())
    conflict =
        "--screenshot and --script cannot be combined: a script takes its own pictures with its screenshot command";
  else if (options.seconds && !options.script.empty())
    conflict = "--seconds does not go with --script: the script's own commands decide how long it plays";
  else if (options.fullscreen && (options.headless || !options.screenshot.empty()))
    conflict = "--fullscreen needs a window to play in; not with --headless or --screenshot";
  else if (options.fps && options.headless)
    conflict = "--fps paces a window; headless runs go as fast as the CPU allows";
  else if (options.fps && !options.script.empty())
    conflict = "--fps paces a window played by hand; scripts run on the simulated clock";
  else if (options.fps && !options.screenshot.empty())
    conflict = "--fps paces a window; --screenshot draws one frame";
  if (!options.record.empty() && (!options.screenshot.empty() || options.validate || options.balance))
    conflict = "--record writes a game as it is played; not with --screenshot, --validate or --balance";
  if (options.validate && (!options.script.empty() || !options.screenshot.empty() || !options.scene.empty()))
    conflict = "--validate checks the data and plays nothing; not with --script, --screenshot or --scene";
  // These options have no "given" flag, so they are compared with their defaults. The "." and 2
  // here must stay equal to the initial values in BalanceOptions, or a plain game would be
  // refused; --jobs 2 therefore counts as not given.
  if (!options.balance && !options.campaign &&
      (!options.balanceOptions.levels.empty() || options.balanceOptions.outDir != "." ||
       options.balanceOptions.jobs != 2))
    conflict = "--levels, --jobs and --out go with --balance N (--levels and --out also with --campaign)";
  else if (options.campaign && (options.balance || options.balanceOptions.jobs != 2))
    conflict = "--campaign plays one career in one process; not with --balance or --jobs";
  else if (!options.balanceOptions.base.empty() && !options.balance)
    conflict = "--base goes with --balance N";
  else if (options.watchAds && !options.campaign)
    conflict = "--watch-ads goes with --campaign";
  else if (options.campaign && (options.validate || !options.script.empty() || !options.screenshot.empty() ||
                                !options.record.empty()))
    conflict = "--campaign plays its own headless games; not with --validate, --script, --screenshot or --record";
  else if (options.balance && (options.validate || !options.script.empty() || !options.screenshot.empty()))
    conflict = "--balance plays its own headless games; not with --validate, --script or --screenshot";
  return conflict;
}

// Reads and checks the command line. Nothing when the game may go on; else the exit status
// (help asked for, or a bad option, value or combination, already reported).
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv, Options& options, int& width, int& height) {
  try {
    // Fills the bound Options members, and throws for --help and --version as well as for errors.
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version: printed, and done
    // Success derives from ParseError in CLI11, so this handler has to come first; otherwise
    // asking for help would end as an error with status 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Reported here instead of through app.exit, so that a bad command line ends with status 2 and
    // not with one of CLI11's own codes.
    std::cerr << "fortfire: " << e.what() << "\n\n" << app.help();
    return 2;
  }
  // Has to wait until the whole line is parsed, because a conflict depends on the set of options
  // and not on their order.
  if (const char* conflict = ConflictOf(options)) {
    std::cerr << "fortfire: " << conflict << "\n";
    return 2;
  }
  // Checked for headless runs too, since Play uses the size for the screen layout when there is no
  // window.
  if (!ParseSize(options.window, width, height)) {
    std::cerr << "fortfire: --window wants WIDTHxHEIGHT, such as 540x960, not \"" << options.window << "\"\n\n"
              << app.help();
    return 2;
  }
  return std::nullopt;
}

// The window size is left out: Play applies it later, when it opens the window or sets the screen
// size.
platform::EngineOptions EngineOptionsOf(const Options& options) {
  platform::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.designerTools = options.cheats;
  engineOptions.assetsDir = options.assetsDir;
  engineOptions.dataDir = options.dataDir;
  engineOptions.seed = options.seed;
  return engineOptions;
}

// Plays the game the way the options ask: one screenshot, a script, a window, or headless.
int Play(platform::Engine& engine, const Options& options, int width, int height) {
  // The scene is swapped before anything is stepped or drawn, so every mode below starts in it. An
  // unknown name ends with 2, like other bad arguments.
  if (!options.scene.empty() && !OpenScene(engine, options.scene)) return 2;
  auto* render = platform::RenderSystem::Get();
  if (!options.screenshot.empty()) {
    // A real GL context without a display: the offscreen driver, or the window under xvfb.
    if (!render || (!render->OpenOffscreen(width, height) && !render->OpenWindow(width, height, false))) {
      std::cerr << "fortfire: no GL context for the screenshot: " << (render ? render->lastError() : "") << "\n";
      return 1;
    }
    return TakeScreenshot(engine, options);
  }
  // Headless, the interface and the cameras lay out for the size a window would have had.
  const bool windowed = !options.headless && render && render->OpenWindow(width, height, options.fullscreen);
  // Also reached when a window was wanted but could not be opened, so the fallback to a headless
  // run has the requested size as well.
  if (!windowed) platform::Screen::SetSize(width, height);
  // Tested before the windowed loop: a script may have a window open, but it drives the engine
  // itself instead of RunWindowed.
  if (!options.script.empty()) return platform::RunScriptFile(engine, options.script, std::cout, std::cerr);
  // Windowed is true only if render was non-null and its window opened, which is why neither is
  // checked again.
  if (windowed) return RunWindowed(engine, *render->window(), options);
  if (!options.headless)
    std::printf("fortfire: no window (%s); running headless\n", render ? render->lastError().c_str() : "no renderer");
  return RunHeadless(engine, options);
}

}  // namespace

// Validation, campaign and balance runs return before the data folder is locked and the Game is
// built, so only ordinary play reaches that part. A command line that is refused gives status 2, a
// failure caught during play gives 1.
int main(int argc, char** argv) {
  CLI::App app{"Fortfire: an artillery game. Merge units on your fortress, then trade volleys."};
  Options options;
  DescribeOptions(app, options);
  int width = 0, height = 0;
  if (const auto status = ParseCommandLine(app, argc, argv, options, width, height)) return *status;
  // Set before the first debug line, which would otherwise ignore --verbose.
  platform::Log::SetVerbose(options.verbose);
  platform::Log::Debug("[fortfire] designer data from {0}", options.assetsDir);

  if (options.validate) return fortfire::DataValidator::RunAndPrint(options.assetsDir, std::cout);
  if (options.campaign) {
    fortfire::CampaignOptions campaign;
    campaign.assetsDir = options.assetsDir;
    campaign.seed = options.seed ? options.seed : 1;
    campaign.outDir = options.balanceOptions.outDir;
    campaign.watchAds = options.watchAds;
    if (!options.balanceOptions.levels.empty()) {
      char dash = 0, rest = 0;
      int first = 0, last = 0;
      const std::string& text = options.balanceOptions.levels;
      // "3-7" converts three items and sets both ends, so this branch has nothing left to do. "5"
      // fails here but converts exactly one item below and becomes 5 to 5. "3-" and "3-7x" fail
      // both tests and are reported.
      if (std::sscanf(text.c_str(), "%d%c%d%c", &first, &dash, &last, &rest) == 3 && dash == '-') {
      } else if (std::sscanf(text.c_str(), "%d%c", &first, &rest) == 1) {
        last = first;
      } else {
        std::cerr << "fortfire: --levels wants A-B, such as 1-10, not \"" << text << "\"\n";
        return 2;
      }
      // Reached only when --levels was given; without it the campaign keeps the range
      // CampaignOptions starts with.
      campaign.firstLevel = first;
      campaign.lastLevel = last;
    }
    // Overrides --verbose for the campaign itself, after the line about the data folder has had
    // its chance to print.
    platform::Log::SetVerbose(false);
    return fortfire::RunCampaign(campaign, std::cout, std::cerr);
  }
  if (options.balance) {
    // Adds what has no direct binding into balanceOptions; the levels, base, jobs and output
    // folder were already written there by the parser.
    options.balanceOptions.assetsDir = options.assetsDir;
    options.balanceOptions.games = *options.balance;
    options.balanceOptions.seed = options.seed ? options.seed : 1;
    return fortfire::RunBalance(options.balanceOptions, std::cout, std::cerr);
  }

  try {
    // One game per data folder: a second copy would write back what it read and undo the first's
    // unlocks. The lock goes with the process.
    std::string lockError;
    // Declared ahead of the game, so it is destroyed after it: the folder stays locked while the
    // game shuts down.
    const auto lock = platform::DataFolderLock::TryTake(platform::ResolveDataFolder(options.dataDir), lockError);
    if (!lock) {
      std::cerr << "fortfire: " << lockError << "; close it first, or pass another --data-dir\n";
      return 1;
    }
    fortfire::Game game(EngineOptionsOf(options));
    // Must come after the game, whose engine it is given: locals are destroyed in reverse order,
    // so the recorder goes first, while the engine still exists. It stays empty without --record.
    std::optional<platform::InputRecorder> recorder;
    if (!options.record.empty())
      recorder.emplace(game.engine(), options.record,
                       "seed " + std::to_string(options.seed) + ", screen " + std::to_string(width) + "x" +
                           std::to_string(height) + "; play it back with the same --seed and --window on a data "
                                                    "folder as it was");
    // The status is computed first; then the recorder, the game and the lock are released in that
    // order.
    return Play(game.engine(), options, width, height);
  } catch (const platform::DataError& e) {
    // Handlers are tried from top to bottom, so the specific ones stay ahead of std::exception to
    // keep their own wording. By the time any of them prints, unwinding has already destroyed the
    // game and released the lock object.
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
