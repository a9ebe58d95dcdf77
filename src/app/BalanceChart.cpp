/*
 * Turns bot results into a two-panel bar chart and saves it as a PNG. WriteBalanceChart first
 * scans the points for their distinct levels and skills and the highest turn count, since these
 * fix the image width, the bar slots and the vertical scale. It then paints on a Canvas, where
 * later fills cover earlier ones: grid, axes, bars, range lines. SavePng's success and error text
 * are handed on to the caller.
 */
#include "app/BalanceChart.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/render/Image.h"

namespace fortfire {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

class Canvas {
 public:
  Canvas(int width, int height) {
    _image.width = width;
    _image.height = height;
    _image.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  }
  // Rows count from the bottom, as the image keeps them.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    // Clamping lets callers pass rectangles that stick out; x1 and y1 are exclusive, so an empty
    // or reversed one paints nothing.
    x0 = std::clamp(x0, 0, _image.width), x1 = std::clamp(x1, 0, _image.width);
    y0 = std::clamp(y0, 0, _image.height), y1 = std::clamp(y1, 0, _image.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint8_t* p = &_image.rgba[(static_cast<size_t>(y) * _image.width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
  }
  const platform::Image& image() const { return _image; }

 private:
  platform::Image _image;
};

constexpr Rgb GRID{225, 225, 225}, AXIS{90, 90, 90}, RANGE{40, 40, 40};
constexpr Rgb SKILL_COLOURS[] = {{52, 110, 200}, {235, 140, 40}, {90, 170, 90}, {170, 80, 160}};

}  // namespace

bool WriteBalanceChart(const std::vector<ChartPoint>& points, const std::string& path, std::string& error) {
  std::set<int> levels;
  std::set<double, std::greater<>> skills;  // careful first
  int maxTurns = 5;
  for (const ChartPoint& p : points) {
    levels.insert(p.level);
    skills.insert(p.skill);
    maxTurns = std::max(maxTurns, p.turnsMax);
  }
  // Rounds up to a multiple of 5 so the top grid line falls on the panel's edge: 7 gives 11 / 5 *
  // 5 = 10. The starting value of 5 keeps the later divisions off zero.
  maxTurns = (maxTurns + 4) / 5 * 5;
  constexpr int COLUMN = 36, MARGIN = 20, PANEL = 180, GAP = 30;
  const int width = MARGIN * 2 + COLUMN * std::max<int>(1, static_cast<int>(levels.size()));
  const int height = MARGIN * 2 + PANEL * 2 + GAP;
  Canvas canvas(width, height);
  const int turnsBottom = MARGIN, winBottom = MARGIN + PANEL + GAP;
  for (int q = 0; q <= 4; ++q) canvas.Fill(MARGIN, winBottom + q * PANEL / 4, width - MARGIN, winBottom + q * PANEL / 4 + 1, GRID);
  for (int t = 0; t <= maxTurns; t += 5) {
    const int y = turnsBottom + t * PANEL / maxTurns;
    canvas.Fill(MARGIN, y, width - MARGIN, y + 1, GRID);
  }
  canvas.Fill(MARGIN, winBottom - 1, width - MARGIN, winBottom, AXIS);
  canvas.Fill(MARGIN, turnsBottom - 1, width - MARGIN, turnsBottom, AXIS);

  std::map<int, int> column;
  for (int level : levels) column.emplace(level, static_cast<int>(column.size()));
  std::map<double, int> skillIndex;
  for (double s : skills) skillIndex.emplace(s, static_cast<int>(skillIndex.size()));
  const int bars = std::max<int>(1, static_cast<int>(skills.size()));
  // Two skills get (36 - 8) / 2 = 14 pixels each, of which the last stays blank as a gap.
  const int bar = std::max(2, (COLUMN - 8) / bars);
  for (const ChartPoint& p : points) {
    const int i = skillIndex[p.skill];
    const Rgb colour = SKILL_COLOURS[i % 4];
    const int x = MARGIN + column[p.level] * COLUMN + 4 + i * bar;
    canvas.Fill(x, winBottom, x + bar - 1, winBottom + static_cast<int>(p.winRate * PANEL + 0.5), colour);
    canvas.Fill(x, turnsBottom, x + bar - 1, turnsBottom + p.turnsMedian * PANEL / maxTurns, colour);
    const int mid = x + bar / 2;
    // The extra row keeps the line visible when minimum and maximum are equal.
    canvas.Fill(mid, turnsBottom + p.turnsMin * PANEL / maxTurns, mid + 1, turnsBottom + p.turnsMax * PANEL / maxTurns + 1,
                RANGE);
  }
  return canvas.image().SavePng(path, error);
}

}  // namespace fortfire
