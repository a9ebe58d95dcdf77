#pragma once
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace platform {

// How a looping tween starts each new loop.
enum class LoopType { Restart, Yoyo, Incremental };
PLATFORM_ENUM_NAMES(LoopType, "Restart", "Yoyo", "Incremental")

// A value animated over time on the game clock: a single tweener or a sequence of them. The
// tween runner steps every live tween after the frame's routines; a tween whose target is
// destroyed is killed without completing.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  static constexpr int ENDLESS = -1;

  virtual ~Tween() = default;
  Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);
  // Seconds to wait before the first loop starts.
  Tween& SetDelay(float seconds);
  // `loops` plays in all; ENDLESS (-1) never completes.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Bind the tween's life to an object: once it is destroyed the tween is killed silently.
  Tween& SetTarget(const Object& target);
  Tween& OnComplete(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);  // at the end of every loop
  Tween& OnKill(Callback callback);
  // Runs on the real clock, at any time scale (the interface's own animations do: a paused
  // game's menus still slide and fade). A tween inside a sequence follows its sequence.
  Tween& SetIgnoreTimeScale(bool value) {
    _ignoreTimeScale = value;
    return *this;
  }
  bool IgnoresTimeScale() const { return _ignoreTimeScale; }

  // Stops the tween. With `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  // Jumps to the end (of the current loop, for endless tweens) and completes.
  void Complete();
  void Pause() { _paused = true; }
  void Play() { _paused = false; }

  bool IsActive() const { return !_killed; }
  bool IsPlaying() const { return !_killed && !_paused && !_complete; }
  bool IsComplete() const { return _complete; }
  bool IsNested() const { return _nested; }
  Ease ease() const { return _ease; }
  float overshoot() const { return _overshoot; }
  float delay() const { return _delay; }
  int loops() const { return _loops; }
  LoopType loopType() const { return _loopType; }
  int CompletedLoops() const { return _completedLoops; }
  // One loop's length in seconds.
  virtual float LoopDuration() const = 0;
  // All loops without the delay; infinity for endless tweens.
  float Duration() const;
  // Seconds played since the delay ended.
  float Elapsed() const { return static_cast<float>(std::max(0.0, _time - _delay)); }

 protected:
  // Capture start values; runs once, when the delay has passed.
  virtual void Startup() {}
  // Apply the state at `easedTime` seconds into one loop (0..LoopDuration, eased). `increments`
  // is how many whole changes to add (incremental loops). `jump` skips callbacks on the way.
  virtual void Render(float easedTime, int increments, bool jump) = 0;
  virtual void OnKilled() {}

 private:
  // What the tween runner and sequences drive.
  friend class TweenRunner;
  friend class Sequence;
  // Runner side: advance by dt seconds of game time and apply.
  void Advance(double dt);
  bool TargetAlive() const { return !_hasTarget || !_target.expired(); }
  bool IsTargetOf(const Object& object) const {
    auto life = object.LifeToken();
    return _hasTarget && !_target.owner_before(life) && !life.owner_before(_target);
  }
  bool IsFinished() const { return _killed || _complete; }
  // Sequence side: the time this tween spans inside a sequence (endless counts once).
  double NestedSpan() const;
  // Sequence side: show the state `time` seconds after this tween's start in its sequence.
  void GotoNested(double time, int increments);
  void MarkNested() { _nested = true; }
  void SetCreatedFrame(long frame) { _createdFrame = frame; }
  long CreatedFrame() const { return _createdFrame; }

  void Goto(double position, int outerIncrements, bool fireCompletion);
  void RenderLoop(int loopIndex, double rawTime, int outerIncrements, bool jump);
  void Finish();

  Ease _ease = Ease::Linear;
  float _overshoot = DEFAULT_OVERSHOOT;
  float _delay = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  std::weak_ptr<char> _target;
  bool _hasTarget = false;
  Callback _onComplete, _onUpdate, _onStepComplete, _onKill;

  double _time = 0;  // including the delay
  int _completedLoops = 0;
  int _renderedLoop = -1;
  long _createdFrame = 0;
  bool _started = false;
  bool _complete = false;
  bool _killed = false;
  bool _paused = false;
  bool _nested = false;
  bool _ignoreTimeScale = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace platform
