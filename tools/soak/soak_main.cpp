// fortfire_soak: one headless game played level after level for as long as asked (see
// SoakPlayer.h for how it plays). After every level, back in the menu, it writes a CSV row: the
// level, how it ended, and the memory: resident and the allocator's live heap, in the menu and
// at the end of the battle just left, so that growth over hundreds of levels shows and can be told
// apart from pages the allocator keeps.
//
//   fortfire_soak --levels 1000 --csv soak.csv [--assets DIR] [--seed N] [--turns T] [--skill S]
//                 [--heap-profile-after N,M,...]
//
// --heap-profile-after prints the live allocations by the stack that made them (under
// AddressSanitizer) after each of those levels, to standard error, to compare two points of a run.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ResidentMemory.h"
#include "SoakPlayer.h"

namespace {

struct Options {
  int levels = 1000;
  std::string csv = "soak.csv";
  std::set<int> heapProfileAfter;
  soak::PlayerOptions player{std::string(FORTFIRE_SOURCE_DIR) + "/assets"};
};

bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

// A bad option is named with what was wrong with it.
std::string ParseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return arg + " wants a value";
    const std::string value = argv[++i];
    double number = 0;
    const bool numeric = ParseNumber(value, number);
    if (arg == "--csv") {
      options.csv = value;
    } else if (arg == "--assets") {
      options.player.assets = value;
    } else if (arg == "--heap-profile-after") {
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ',');) {
        if (!ParseNumber(item, number) || number < 1 || number > 1e7)
          return "--heap-profile-after wants level counts from 1: " + value;
        options.heapProfileAfter.insert(static_cast<int>(number));
      }
    } else if (arg != "--levels" && arg != "--seed" && arg != "--turns" && arg != "--skill") {
      return arg + ": unknown option";
    } else if (!numeric) {
      return arg + " wants a number, not \"" + value + "\"";
    } else if (arg == "--levels" && number >= 1 && number <= 1e7) {
      options.levels = static_cast<int>(number);
    } else if (arg == "--seed" && number >= 0 && number < 1e18) {
      options.player.seed = static_cast<uint64_t>(number);
    } else if (arg == "--turns" && number >= 1 && number <= 1000) {
      options.player.turns = static_cast<int>(number);
    } else if (arg == "--skill" && number >= 0 && number <= 1) {
      options.player.skill = number;
    } else {
      return arg + " is out of range: " + value;
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::string error = ParseArgs(argc, argv, options); !error.empty()) {
    std::cerr << "fortfire_soak: " << error << "\n"
              << "usage: fortfire_soak [--levels N] [--csv FILE] [--assets DIR] [--seed N] [--turns T] [--skill S]"
                 " [--heap-profile-after N,M,...]\n";
    return 2;
  }
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("fortfire-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  std::ofstream csv(options.csv);
  csv << "n,level,name,won,forced,turns,bought,merged,rss_kb,heap_kb,battle_rss_kb,battle_heap_kb,seconds\n";
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  try {
    soak::Player player(options.player, dataDir);
    for (int n = 1; n <= options.levels; ++n) {
      const soak::LevelOutcome outcome = player.PlayLevel();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      csv << n << "," << outcome.level << "," << outcome.name << "," << outcome.won << "," << outcome.forced << ","
          << outcome.turns << "," << outcome.bought << "," << outcome.merged << "," << soak::ResidentKilobytes() << ","
          << soak::LiveHeapKilobytes() << "," << outcome.battleResidentKb << "," << outcome.battleHeapKb << ","
          << seconds << std::endl;
      if (options.heapProfileAfter.count(n)) {
        // Not prefixed "fortfire_soak:", which ./soak counts as a finding.
        std::cerr << "heap profile after level " << n << " (" << outcome.name << ")\n";
        if (!soak::PrintLiveHeapBySite(40)) std::cerr << "heap profile: no sanitizer allocator to ask\n";
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "fortfire_soak: " << e.what() << "\n";
    status = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return status;
}
