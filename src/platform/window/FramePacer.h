#pragma once

namespace platform {

// How long the windowed frame loop rests after a frame, so the game draws no more frames than
// anyone can see. Where the driver honours vertical sync the buffer swap already waits for the
// display and the pacer adds nothing; where it does not (software renderers, virtual displays)
// the pacer sleeps out the rest of the frame at the cap. A window with nothing on screen
// (minimised, hidden) runs a slow tick instead.
class FramePacer {
 public:
  static constexpr int DEFAULT_FPS = 60;
  // The frame rate while nothing is on screen: the game keeps time (frames are clamped to
  // 0.1 s anyway) without spending the CPU on frames nobody sees.
  static constexpr int HIDDEN_FPS = 10;

  // `fps` 0 paces nothing (benchmarks of the frame rate).
  explicit FramePacer(int fps = DEFAULT_FPS);

  int fps() const { return _fps; }
  bool IsCapped() const { return _fps > 0; }

  // What the last frame was like: its busy time (update, draw and swap, no sleep), the
  // display's refresh period (0 when unknown), whether a swap interval is set, and whether
  // anything is on screen.
  struct Frame {
    double busySeconds = 0;
    double refreshSeconds = 0;
    bool vsyncRequested = false;
    bool visible = true;
  };
  // Seconds to sleep before the next frame.
  double SleepAfter(const Frame& frame);

  // Whether the swaps seen so far wait for the display (smoothed over recent frames).
  bool VsyncHonoured() const { return _vsyncHonoured; }

 private:
  int _fps;
  double _smoothedBusy = -1;  // seconds, -1 before the first frame
  bool _vsyncHonoured = false;
};

}  // namespace platform
