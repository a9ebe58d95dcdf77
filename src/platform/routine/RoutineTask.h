#pragma once
// The scheduler's record of one running routine. Engine-internal: only the routine sources
// include it; game code starts and stops routines through Behaviour and RoutineScheduler.
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/routine/Routine.h"

namespace platform {

// What a suspended task waits for. Every wait is first tested on the frame after it began.
enum class WaitKind { None, Frame, Time, RealTime, Until, While };

// One running top-level routine with its chain of awaited children.
class RoutineTask {
 public:
  RoutineTask(Routine root, std::weak_ptr<char> ownerLife, const void* owner, RoutineGroup group, long id);
  ~RoutineTask();

  void WaitFrame();
  void WaitTime(double until);
  void WaitRealTime(double until);
  void WaitPredicate(std::function<bool()> predicate, bool until);

  bool IsDone() const { return _done; }
  bool IsStopped() const { return _stopped; }
  void Stop() { _stopped = true; }
  // Destroys the coroutine frames (and with them the routine's locals) now.
  void FreeFrame();
  bool HasFrame() const { return _root.valid(); }
  bool Ready(double now, double realNow, long frame) const;
  // Resumes the innermost waiting routine; rethrows what the routine threw.
  void Resume();
  void SetCurrent(std::coroutine_handle<> h) { _current = h; }
  void MarkDone() { _done = true; }
  bool OwnerAlive() const { return _hasOwnerLife ? !_ownerLife.expired() : true; }
  const void* Owner() const { return _owner; }
  RoutineGroup Group() const { return _group; }
  long Id() const { return _id; }
  bool Running() const { return _running; }

 private:
  Routine _root;
  std::coroutine_handle<> _current;
  std::weak_ptr<char> _ownerLife;
  bool _hasOwnerLife = false;
  const void* _owner;
  RoutineGroup _group;
  long _id;
  WaitKind _wait = WaitKind::None;
  double _until = 0;
  long _sinceFrame = 0;
  std::function<bool()> _predicate;
  bool _done = false;
  bool _stopped = false;
  bool _running = false;
};

}  // namespace platform
