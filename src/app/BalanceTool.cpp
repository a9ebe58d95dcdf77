/*
 * Runs the balance bot over a list of levels and reports the outcome by level and skill.
 * RunBalance checks the options, makes one Row per ordinary level and skill, and expands the rows
 * into jobs, one per game. Worker processes play the jobs and hand back JSON text, which is sorted
 * into its row by job index. The rows then become the printed table, balance.csv and the points of
 * the chart. A failed game is reported and left out of its row while the rest still count.
 */
#include "app/BalanceTool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/BalanceBot.h"
#include "app/BalanceChart.h"
#include "platform/process/ProcessPool.h"

namespace fortfire {

namespace {

using Json = nlohmann::json;

struct ListedLevel {
  int number;
  std::string name;
  std::string type;  // the Level component's _type: "Default" for an ordinary level
};

// Searches depth first and returns the first match, or null. The pointer leads into the tree
// passed in, so that tree must outlive it.
const Json* FindLevelsManager(const Json& node) {
  if (node.is_object()) {
    if (node.value("type", "") == "LevelsManager") return &node;
    for (const auto& [key, value] : node.items())
      if (const Json* found = FindLevelsManager(value)) return found;
  } else if (node.is_array()) {
    for (const Json& value : node)
      if (const Json* found = FindLevelsManager(value)) return found;
  }
  return nullptr;
}

Json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(path.string() + ": is not JSON");
  return json;
}

std::vector<ListedLevel> ListedLevels(const std::string& assets) {
  const Json scene = ReadJson(std::filesystem::path(assets) / "scenes/Main.json");
  const Json* manager = FindLevelsManager(scene);
  if (!manager || !manager->contains("_levels"))
    throw std::runtime_error("scenes/Main.json: no LevelsManager with a _levels list");
  std::vector<ListedLevel> levels;
  for (const Json& entry : (*manager)["_levels"]) {
    const std::string path = entry.is_string() ? entry.get<std::string>() : "";
    std::string type = "Default";
    const Json level = ReadJson(std::filesystem::path(assets) / (path + ".json"));
    for (const Json& c : level.value("components", Json::array()))
      if (c.value("type", "") == "Level") type = c.value("_type", "Default");
    // The number is the place in the list and counts levels of other types too, so it stays valid
    // when those are skipped later. With no slash in the path, npos + 1 wraps to 0 and the whole
    // path is the name.
    levels.push_back({static_cast<int>(levels.size()) + 1, path.substr(path.rfind('/') + 1), type});
  }
  return levels;
}

// "3-7" converts exactly three items; "3-7x" fills `rest` as a fourth and fails. "5" falls to the
// second scan and becomes 5-5, and "7-3" is refused. The outputs may have changed even on false,
// and checking them against the list is left to the caller.
bool ParseRange(const std::string& text, int& first, int& last) {
  char dash = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &first, &dash, &last, &rest) == 3 && dash == '-') return first <= last;
  if (std::sscanf(text.c_str(), "%d%c", &first, &rest) == 1) return last = first, true;
  return false;
}

// The two players of the table: one who aims with care and one who does not.
constexpr double kSkills[] = {0.8, 0.3};

struct Row {
  ListedLevel level;
  double skill;
  std::vector<BotResult> games;
  std::vector<std::string> base{};
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Takes its own copy to sort. An even count gives the upper of the middle two, so the result is a
// real game's value: 3, 5, 7, 9 gives 7.
int Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Serialise(const BotResult& r) {
  return Json{{"won", r.won}, {"turns", r.turns}, {"lost", r.unitsLost}, {"coins", r.coinsPaid}, {"damage", r.damageDealt},
              {"error", r.error}}
      .dump();
}

// Reads the keys Serialise writes, so the two must change together. Text that does not parse to an
// object becomes an error result, so a lost game is not mistaken for a defeat.
BotResult Deserialise(const std::string& text) {
  const Json j = Json::parse(text, nullptr, false);
  BotResult r;
  if (!j.is_object()) return r.error = "the game's process sent no result", r;
  r.won = j.value("won", false);
  r.turns = j.value("turns", 0);
  r.unitsLost = j.value("lost", 0);
  r.coinsPaid = j.value("coins", 0);
  r.damageDealt = j.value("damage", 0);
  r.error = j.value("error", "");
  return r;
}

// A game's own log lines would bury the table: the worker processes write nothing (their
// errors come back with their results).
void SilenceThisProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  // Flushes what the C streams already hold while the descriptors still point to the old output.
  std::fflush(nullptr);
  const int null = ::open("/dev/null", O_WRONLY);
  if (null < 0) return;
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  ::close(null);
}

}  // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
  if (options.games < 1) return err << "fortfire: --balance wants at least 1 game a level\n", 2;
  std::error_code ec;
  std::vector<ListedLevel> all;
  try {
    all = ListedLevels(options.assetsDir);
  } catch (const std::exception& e) {
    err << "fortfire: --balance: " << e.what() << "\n";
    return 1;
  }
  int first = 1, last = static_cast<int>(all.size());
  if (!options.levels.empty() && (!ParseRange(options.levels, first, last) || first < 1 ||
                                  last > static_cast<int>(all.size()))) {
    err << "fortfire: --levels wants A-B within 1-" << all.size() << " (the levels listed), not \"" << options.levels
        << "\"\n";
    return 2;
  }
  std::vector<Row> rows;
  const std::vector<std::string> chosenBase = Words(options.base);
  if (!options.base.empty()) {
    std::set<std::string> kinds;
    // The error_code overload does not throw: a folder that cannot be opened leaves `kinds` empty,
    // and the first kind asked for is refused.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(options.assetsDir) / "UnitsData", ec))
      kinds.insert(entry.path().stem().string());
    for (const std::string& kind : chosenBase)
      if (!kinds.count(kind))
        return err << "fortfire: --base: \"" << kind << "\" is no unit kind of " << options.assetsDir << "/UnitsData\n", 2;
    // A base of blanks only passes the outer test but splits into no words, which is caught here.
    if (chosenBase.empty() || chosenBase.size() > 9)
      return err << "fortfire: --base wants 1 to 9 unit kinds, not \"" << options.base << "\"\n", 2;
  }
  try {
    for (int n = first; n <= last; ++n)
      if (all[n - 1].type == "Default") {
        const std::vector<std::string> base =
            chosenBase.empty() ? BaseOfItsTime(options.assetsDir, all[n - 1].number) : chosenBase;
        // Two rows a level, careful player first; a row's index is also part of the seed below.
        for (double skill : kSkills) rows.push_back({all[n - 1], skill, {}, base});
      }
  } catch (const std::exception& e) {
    err << "fortfire: --balance: " << e.what() << "\n";
    return 1;
  }
  if (rows.empty()) return err << "fortfire: --balance: no ordinary level in " << options.levels << "\n", 2;
  std::filesystem::create_directories(options.outDir, ec);

  struct Job {
    size_t row;
    BotGame game;
  };
  std::vector<Job> jobs;
  // The index in `jobs` ties a game to its row through the pool. Seed 1, row 2 and game 3 give 1 +
  // 3000 + 2 = 3003; seeds stay distinct within a run for up to 1000 rows.
  for (size_t r = 0; r < rows.size(); ++r)
    for (int g = 0; g < options.games; ++g)
      jobs.push_back({r,
                      {.assetsDir = options.assetsDir,
                       .level = rows[r].level.number,
                       .base = rows[r].base,
                       .skill = rows[r].skill,
                       .seed = options.seed + static_cast<uint64_t>(g) * 1000 + r}});
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();
  const auto pool = platform::RunInProcesses(
      static_cast<int>(jobs.size()), options.jobs,
      [&](int i) {
        // Runs in the worker before the game starts, so the parent's own output stays on. Only the
        // returned text carries the outcome back.
        SilenceThisProcess();
        return Serialise(PlayBotGame(jobs[i].game));
      },
      [&](int done, int count) {
        if (!terminal) return;
        // 10 of 40 games fill 10 * 30 / 40 = 7 cells. The carriage return redraws the same line
        // until the last game ends it.
        const int width = 30, filled = done * width / count;
        err << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done << "/" << count
            << " games" << (done == count ? "\n" : "") << std::flush;
      });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int failed = 0;
  // A game reported here may count again below for its missing result; only zero or not zero
  // matters at the end.
  for (const std::string& f : pool.failures) err << "fortfire: --balance: " << f << "\n", ++failed;
  for (size_t i = 0; i < jobs.size(); ++i) {
    BotResult r = Deserialise(pool.results[i]);
    if (!r.error.empty()) {
      err << "fortfire: --balance: " << rows[jobs[i].row].level.name << " game " << i << ": " << r.error << "\n";
      ++failed;
      continue;
    }
    rows[jobs[i].row].games.push_back(r);
  }

  std::ofstream csv(std::filesystem::path(options.outDir) / "balance.csv");
  csv << "level,name,skill,games,win_rate,turns_median,turns_min,turns_max,units_lost_mean,coins_paid_mean,damage_per_turn,base\n";
  out << "level  name        skill  games  win%  turns med (range)  units lost  coins paid  damage/turn  base\n";
  std::vector<ChartPoint> chart;
  for (const Row& row : rows) {
    std::vector<int> turns;
    int wins = 0;
    double lost = 0, coins = 0, damage = 0, played = 0;
    for (const BotResult& g : row.games) {
      turns.push_back(g.turns);
      wins += g.won;
      lost += g.unitsLost;
      coins += g.coinsPaid;
      damage += g.damageDealt;
      played += g.turns;
    }
    // At least 1, so a row whose games all failed shows zeros instead of dividing by zero.
    const double n = std::max<size_t>(row.games.size(), 1);
    const int lo = turns.empty() ? 0 : *std::min_element(turns.begin(), turns.end());
    const int hi = turns.empty() ? 0 : *std::max_element(turns.begin(), turns.end());
    std::string base;
    for (const std::string& u : row.base) base += (base.empty() ? "" : " ") + u;
    char line[256];
    // Total damage over total turns, not a mean of ratios: 100 in 2 turns and 100 in 8 give 200 /
    // 10 = 20, where the mean would be 31.25.
    const double perTurn = damage / std::max(played, 1.0);
    std::snprintf(line, sizeof line, "%5d  %-10s  %5.1f  %5zu  %3.0f%%  %9d (%d-%d)  %10.1f  %10.0f  %11.0f  ",
                  row.level.number, row.level.name.c_str(), row.skill, row.games.size(), 100.0 * wins / n,
                  Median(turns), lo, hi, lost / n, coins / n, perTurn);
    out << line << base << "\n";
    chart.push_back({row.level.number, row.skill, wins / n, Median(turns), lo, hi});
    // The win rate is a fraction here and a percentage in the table: 7 of 10 is 0.7 and 70%.
    csv << row.level.number << "," << row.level.name << "," << row.skill << "," << row.games.size() << ","
        << wins / n << "," << Median(turns) << "," << lo << "," << hi << "," << lost / n << "," << coins / n << ","
        << perTurn << "," << base << "\n";
  }
  char summary[160];
  std::snprintf(summary, sizeof summary, "%zu games in %.1f s on %d processes (%.1f levels a minute)\n", jobs.size(),
                seconds, options.jobs, jobs.size() * 60.0 / std::max(seconds, 1e-3));
  out << summary << "table written to " << (std::filesystem::path(options.outDir) / "balance.csv").string() << "\n";
  const std::string png = (std::filesystem::path(options.outDir) / "balance.png").string();
  std::string chartError;
  if (WriteBalanceChart(chart, png, chartError))
    out << "chart written to " << png << "\n";
  else
    err << "fortfire: --balance: the chart " << png << " cannot be written: " << chartError << "\n", ++failed;
  return failed ? 1 : 0;
}

}  // namespace fortfire
