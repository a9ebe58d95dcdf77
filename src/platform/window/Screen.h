#pragma once

namespace platform {

// The pixel size of what the game draws into: the window's drawable, the offscreen target, or
// (headless) a configured size. Never smaller than 1x1, so aspect ratios never divide by zero.
class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;

  static int width() { return _width; }
  static int height() { return _height; }
  static float aspect() { return static_cast<float>(_width) / static_cast<float>(_height); }
  // Sizes below one pixel (a minimised window) are kept at one.
  static void SetSize(int width, int height);
  static void Reset() { SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT); }

 private:
  static inline int _width = DEFAULT_WIDTH;
  static inline int _height = DEFAULT_HEIGHT;
};

}  // namespace platform
