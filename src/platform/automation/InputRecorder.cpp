#include "platform/automation/InputRecorder.h"

#include <cstdio>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/routine/Time.h"

namespace platform {

namespace {

// Shortest text that reads back as the same float.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string PointText(Vector2 p) { return Number(p.x) + " " + Number(p.y); }

// Runs after the input system has taken the frame's events.
constexpr int AFTER_INPUT = 1;

}  // namespace

InputRecorder::InputRecorder(Engine& engine, const std::string& file, const std::string& header)
    : _engine(engine), _out(file, std::ios::trunc) {
  if (!_out) throw std::runtime_error("cannot write the recording \"" + file + "\"");
  _out << "# fortfire --record: " << header << "\n";
  _pointer = Input::Position();
  _engine.AddSystem(this, AFTER_INPUT);
  _current = this;
}

InputRecorder::~InputRecorder() {
  FlushIdle();
  _out.flush();
  _engine.RemoveSystem(this);
  if (_current == this) _current = nullptr;
}

void InputRecorder::Note(const std::string& line) {
  FlushIdle();
  _out << line << "\n";
}

void InputRecorder::FlushIdle() {
  if (_idleFrames == 0) return;
  _out << "frames " << _idleFrames;
  if (_idleSeconds != Engine::HEADLESS_FRAME) _out << " " << Number(_idleSeconds);
  _out << "\n";
  _idleFrames = 0;
}

std::string InputRecorder::DeviceWords() {
  std::string words;
  for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    // Pressed and let go within the frame is both, in that order.
    if (Keyboard::WasPressedThisFrame(key)) words += " key " + std::string(KeyName(key)) + " down";
    if (Keyboard::WasReleasedThisFrame(key)) words += " key " + std::string(KeyName(key)) + " up";
  }
  for (size_t b = 0; b < static_cast<size_t>(PadButton::Count); ++b) {
    const PadButton button = static_cast<PadButton>(b);
    if (Gamepad::WasPressedThisFrame(button)) words += " pad " + std::string(PadButtonName(button)) + " down";
    if (Gamepad::WasReleasedThisFrame(button)) words += " pad " + std::string(PadButtonName(button)) + " up";
  }
  const Vector2 left(Gamepad::RawAxis(PadAxis::LeftX), Gamepad::RawAxis(PadAxis::LeftY));
  const Vector2 right(Gamepad::RawAxis(PadAxis::RightX), Gamepad::RawAxis(PadAxis::RightY));
  if (left != _leftStick) words += " stick left " + PointText(left);
  if (right != _rightStick) words += " stick right " + PointText(right);
  _leftStick = left;
  _rightStick = right;
  if (Input::WasBackPressedThisFrame()) words += " back";
  return words;
}

void InputRecorder::OnInput() {
  ++_frames;
  // The frame's own length: a paused game's clock stands still, the frames still pass.
  const float dt = Time::unscaledDeltaTime();
  const auto& events = Input::Events();
  const std::string device = DeviceWords();
  if (events.empty() && device.empty()) {
    if (_idleFrames > 0 && dt != _idleSeconds) FlushIdle();
    _idleSeconds = dt;
    ++_idleFrames;
    return;
  }
  FlushIdle();
  // A release takes no position in a script: it lets go where the pointer is, so a release
  // elsewhere is written as a move there first.
  std::string words;
  Vector2 at = _pointer;
  for (const PointerEvent& e : events) {
    if (e.type == PointerEventType::Release) {
      if (e.position != at) words += " move " + PointText(e.position);
      words += " release";
    } else {
      words += (e.type == PointerEventType::Press ? " press " : " move ") + PointText(e.position);
    }
    at = e.position;
  }
  _pointer = at;
  words += device;
  // One pointer event in a headless frame reads as the plain command, which takes that one frame.
  const bool plainFrame = dt == Engine::HEADLESS_FRAME;
  const bool single = device.empty() && events.size() == 1 &&
                      (events[0].type != PointerEventType::Release || words == " release");
  if (plainFrame && single) {
    _out << words.substr(1) << "\n";
  } else {
    _out << "input" << words << "\n" << "frames 1";
    if (!plainFrame) _out << " " << Number(dt);
    _out << "\n";
  }
}

}  // namespace platform
