#pragma once
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class PointerEventType { Press, Move, Release };

// One change of the pointer, in screen pixels (x right, y up, origin at the bottom left).
struct PointerEvent {
  PointerEventType type = PointerEventType::Move;
  Vector2 position{0.0f};
};

// The one pointer of the game: the mouse or the first finger. Window events and injected
// events are queued and take effect together at the start of the next frame, so every reader
// of a frame sees the same pointer.
class Input {
 public:
  static bool IsDown() { return _down; }
  static Vector2 Position() { return _position; }
  // Movement since the previous frame, in pixels.
  static Vector2 Delta() { return _delta; }
  static bool WasPressedThisFrame() { return _pressedThisFrame; }
  static bool WasReleasedThisFrame() { return _releasedThisFrame; }
  // This frame's pointer changes in the order they happened (the UI event system reads them).
  static const std::vector<PointerEvent>& Events() { return _frameEvents; }

  // The back key (Escape on a desktop, the phone's back button). A press that no behaviour
  // takes during its frame asks the engine to quit, as a back press on a phone's first screen
  // closes the app; a game that handles it (a pause card) calls TakeBack.
  static bool WasBackPressedThisFrame() { return _backThisFrame; }
  static void TakeBack() { _backTaken = true; }
  static void InjectBack() { _backQueued = true; }
  // Platform side: true once when the previous frame's back press went untaken.
  static bool BackWentUntaken() { return _backThisFrame && !_backTaken; }

  // Automation and tests drive the pointer through these; they act from the next frame on.
  static void InjectPress(Vector2 position) { Queue({PointerEventType::Press, position}); }
  static void InjectMove(Vector2 position) { Queue({PointerEventType::Move, position}); }
  static void InjectRelease(Vector2 position) { Queue({PointerEventType::Release, position}); }
  // Releases where the pointer last was.
  static void InjectRelease();

  // Platform side: backends queue, the input system applies the queue once a frame.
  static void Queue(const PointerEvent& event) { _queued.push_back(event); }
  static void BeginFrame();
  static void Reset();

 private:
  static inline bool _down = false;
  static inline Vector2 _position{0.0f};
  static inline Vector2 _previousPosition{0.0f};
  static inline Vector2 _delta{0.0f};
  static inline bool _pressedThisFrame = false;
  static inline bool _releasedThisFrame = false;
  static inline bool _backQueued = false;
  static inline bool _backThisFrame = false;
  static inline bool _backTaken = false;
  static inline std::vector<PointerEvent> _queued;
  static inline std::vector<PointerEvent> _frameEvents;
};

}  // namespace platform
