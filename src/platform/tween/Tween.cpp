/*
 * Keeps a tween's clock, loops and callbacks, and leaves the animated value to subclasses. Advance
 * adds up time for a tween running on its own, while GotoNested is given a time by a sequence and
 * may go backwards. Both run Startup once, after the delay, then call Goto, which picks the loop
 * and reports loop ends. RenderLoop applies loop type and ease before calling Render. User
 * callbacks may kill or release the tween, hence the checks and self-references around them.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {
// Summed time steps can land a hair short of a boundary; this tolerance in seconds counts them as
// there.
constexpr double TWEEN_TIME_EPSILON = 1e-6;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  _ease = ease;
  _overshoot = overshoot;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _delay = std::max(0.0f, seconds);
  return *this;
}

// Any negative count means endless, and 0 is raised to 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
  _loops = loops < 0 ? ENDLESS : std::max(1, loops);
  _loopType = type;
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  _target = target.LifeToken();
  // An empty weak pointer also reports expired, so this flag tells a tween never bound from one
  // whose target died.
  _hasTarget = true;
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  _onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  _onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  _onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  _onKill = std::move(callback);
  return *this;
}

float Tween::Duration() const {
  if (_loops == ENDLESS) return std::numeric_limits<float>::infinity();
  return LoopDuration() * static_cast<float>(_loops);
}

double Tween::NestedSpan() const {
  const int loops = _loops == ENDLESS ? 1 : _loops;
  // A delay of 0.5 and two loops of 1 second span 2.5.
  return _delay + static_cast<double>(LoopDuration()) * loops;
}

void Tween::Kill(bool complete) {
  if (_killed) return;
  // Has to come before _killed is set, since Complete does nothing on a killed tween.
  if (complete) Complete();
  _killed = true;
  OnKilled();
  // Keep the callback alive while it runs: it may drop the last owner of this tween.
  auto keep = shared_from_this();
  if (auto onKill = std::move(_onKill)) onKill();
}

void Tween::Complete() {
  if (_killed || _complete) return;
  if (!TargetAlive()) return;
  if (!_started) {
    _started = true;
    Startup();
  }
  if (_loops == ENDLESS) {
    // _renderedLoop is -1 before the first render, so an unstarted endless tween ends its loop 0.
    RenderLoop(std::max(_renderedLoop, 0), LoopDuration(), 0, false);
    Finish();
  } else {
    Goto(static_cast<double>(LoopDuration()) * _loops, 0, true);
  }
}

void Tween::Advance(double dt) {
  if (_killed || _paused || _complete) return;
  _time += dt;
  if (_time + TWEEN_TIME_EPSILON < _delay) return;
  if (!_started) {
    _started = true;
    Startup();
  }
  auto keep = shared_from_this();
  // Time beyond the delay carries over: at 0.52 with a delay of 0.5, play begins at 0.02.
  Goto(_time - _delay, 0, true);
  if (_onUpdate && !_killed) _onUpdate();
}

void Tween::GotoNested(double time, int increments) {
  if (!TargetAlive()) return;
  if (time + TWEEN_TIME_EPSILON < _delay) {
    // Before this tween's start in its sequence: show its start state if it ever ran.
    if (_started) {
      RenderLoop(0, 0, increments, true);
      _renderedLoop = 0;
      // Cleared so that the tween can complete again when the sequence replays it.
      _complete = false;
    }
    return;
  }
  if (!_started) {
    _started = true;
    Startup();
  }
  Goto(time - _delay, increments, true);
}

void Tween::Goto(double position, int outerIncrements, bool fireCompletion) {
  const double length = LoopDuration();
  const int loops = (_loops == ENDLESS && _nested) ? 1 : _loops;
  if (loops != ENDLESS && (length <= 0 || position >= length * loops - TWEEN_TIME_EPSILON)) {
    const int last = loops - 1;
    // A step that leaves an earlier loop first shows that loop's end, without a jump, so callbacks
    // left in it still run.
    if (_renderedLoop >= 0 && _renderedLoop < last) {
      RenderLoop(_renderedLoop, length, outerIncrements, false);
    }
    RenderLoop(last, length, outerIncrements, false);
    _renderedLoop = last;
    if (!_complete) {
      _completedLoops = loops;
      if (_onStepComplete) _onStepComplete();
      if (fireCompletion) Finish();
    }
    return;
  }
  _complete = false;
  if (length <= 0) {
    RenderLoop(0, 0, outerIncrements, false);
    _renderedLoop = 0;
    return;
  }
  // With loops of 2 seconds, position 2.5 is loop 1 at 0.5.
  const int index = static_cast<int>(std::floor(position / length));
  const double raw = position - index * length;
  if (_renderedLoop >= 0 && index > _renderedLoop) {
    // Finish the loop we were in, then start the new one without replaying its callbacks.
    RenderLoop(_renderedLoop, length, outerIncrements, false);
    _completedLoops = index;
    if (_onStepComplete) _onStepComplete();
    if (_killed) return;
    RenderLoop(index, 0, outerIncrements, true);
  }
  RenderLoop(index, raw, outerIncrements, false);
  _renderedLoop = index;
  _completedLoops = index;
}

void Tween::RenderLoop(int loopIndex, double rawTime, int outerIncrements, bool jump) {
  const float length = LoopDuration();
  double effective = rawTime;
  // Odd loops run backwards: 0.5 into a 2 second loop shows 1.5, so an even number of loops ends
  // at the start.
  if (_loopType == LoopType::Yoyo && (loopIndex % 2) == 1) effective = length - rawTime;
  const int increments = (_loopType == LoopType::Incremental ? loopIndex : 0) + outerIncrements;
  float eased = 0;
  if (length > 0) {
    eased = length * platform::Evaluate(_ease, static_cast<float>(effective / length), _overshoot);
  }
  Render(eased, increments, jump);
}

void Tween::Finish() {
  _complete = true;
  auto keep = shared_from_this();
  if (_onComplete) {
    // A completion runs once for a top-level tween; nested ones may complete again on replay.
    auto onComplete = _nested ? _onComplete : std::move(_onComplete);
    onComplete();
  }
}

}  // namespace platform
