#pragma once
#include <fstream>
#include <string>

#include "platform/app/EngineSystem.h"
#include "platform/math/Math.h"

namespace platform {

class Engine;

// Writes what the player does as an automation script, frame by frame: every pointer event in
// the frame it happened, the frames between them, and each frame's length when it is not the
// headless frame (a window's frames vary). Played back with the same seed, screen size and a
// data folder as it was, the script gives the same game:
//
//   # fortfire --record: seed 7, screen 540x960
//   frames 141
//   press 270 480
//   frames 3 0.0171
//   input move 200 400 release
//   frames 1
//
// Keys, controller buttons and sticks, and the back key, go into the frame's `input` line too
// (`input key Space down back`), so a replay presses them in the same frames.
//
// Ad answers given by a script (`ads ...`) are written where they were given.
class InputRecorder final : public EngineSystem {
 public:
  // Throws std::runtime_error when the file cannot be written.
  InputRecorder(Engine& engine, const std::string& file, const std::string& header);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The recorder of this run, if any.
  static InputRecorder* Current() { return _current; }
  // A script line that is not input (an ad answer), written before the next frame.
  void Note(const std::string& line);
  long FramesRecorded() const { return _frames; }

  void OnInput() override;

 private:
  void FlushIdle();
  // This frame's keys, buttons, stick moves and back press, as `input` words (each after a space).
  std::string DeviceWords();

  Engine& _engine;
  std::ofstream _out;
  long _frames = 0;
  long _idleFrames = 0;  // frames without events since the last line, all of `_idleSeconds`
  float _idleSeconds = 0.0f;
  Vector2 _pointer{0.0f};  // where the recorded pointer is after the frames written
  Vector2 _leftStick{0.0f}, _rightStick{0.0f};  // the raw sticks as last written

  static inline InputRecorder* _current = nullptr;
};

}  // namespace platform
