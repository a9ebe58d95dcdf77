#pragma once
#include <string>
#include <vector>

namespace fortfire {

// One level's figures for one skill of the bot.
struct ChartPoint {
  int level = 0;
  double skill = 0;
  double winRate = 0;  // 0..1
  int turnsMedian = 0, turnsMin = 0, turnsMax = 0;
};

// The curve as a picture for designers, beside balance.csv: level by level from left to right,
// the win rate above (one bar per skill, careful player blue, careless orange, grid lines every
// 25 %) and the turns below (the median as a bar, its range as a thin line, grid lines every 5
// turns). False with `error` set when the file cannot be written.
bool WriteBalanceChart(const std::vector<ChartPoint>& points, const std::string& path, std::string& error);

}  // namespace fortfire
