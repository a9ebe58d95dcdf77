/*
 * Runs coroutines step by step from a frame loop. Start wraps a Routine in a RoutineTask and runs
 * it at once up to its first wait; the wait's await_suspend notes in the task what it waits for,
 * and Tick resumes the tasks whose Ready says the wait is over. Awaiting a child Routine makes it
 * the task's current coroutine, and its end hands control back to the parent. A stopped or
 * finished task loses its coroutine frame first, and the empty task stays listed until Tick or
 * Clear sweeps it out.
 */
#include "platform/routine/Routine.h"

#include <algorithm>

#include "platform/routine/RoutineTask.h"
#include "platform/routine/Time.h"

namespace platform {

// When a child ends, its parent goes on within the same Resume, without waiting for a frame.
// Returning the handle instead of calling resume() keeps the stack from growing with each
// hand-over. A root has no parent, so control goes back to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) {
    if (promise.task) promise.task->SetCurrent(promise.continuation);
    return promise.continuation;
  }
  if (promise.task) promise.task->MarkDone();
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

// The child joins the parent's task, so that waits inside it are noted there, and it starts by
// being returned.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = _handle.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task) child.task->SetCurrent(_handle);
  return _handle;
}

// An exception that ended the child surfaces in the parent at its co_await.
void Routine::await_resume() {
  if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

RoutineTask::RoutineTask(Routine root, std::weak_ptr<char> ownerLife, const void* owner, RoutineGroup group,
                         long id)
    : _root(std::move(root)), _ownerLife(std::move(ownerLife)), _owner(owner), _group(group), _id(id) {
  // An empty pointer also counts as expired, so this records whether there was a life to watch at
  // the start.
  _hasOwnerLife = !_ownerLife.expired();
  // The promise keeps this address, so the task must stay where it is; the scheduler holds it by
  // unique_ptr.
  _root.handle().promise().task = this;
  _current = _root.handle();
}

RoutineTask::~RoutineTask() = default;

void RoutineTask::FreeFrame() {
  _stopped = true;
  _current = {};
  // Moved out first: the locals' destructors may stop or start routines, even this one again.
  Routine root = std::move(_root);
  // Locals are destroyed in reverse order, so the predicate goes before the frame its captures may
  // point into.
  auto predicate = std::move(_predicate);
  _predicate = nullptr;
}

// The noted frame keeps Ready false until a later one: a wait begun in frame 10 ends in 11 at the
// earliest, and so does a timed wait of zero seconds.
void RoutineTask::WaitFrame() {
  _wait = WaitKind::Frame;
  _sinceFrame = Time::frameCount();
}

void RoutineTask::WaitTime(double until) {
  _wait = WaitKind::Time;
  _until = until;
  _sinceFrame = Time::frameCount();
}

void RoutineTask::WaitRealTime(double until) {
  _wait = WaitKind::RealTime;
  _until = until;
  _sinceFrame = Time::frameCount();
}

void RoutineTask::WaitPredicate(std::function<bool()> predicate, bool until) {
  _wait = until ? WaitKind::Until : WaitKind::While;
  _predicate = std::move(predicate);
  _sinceFrame = Time::frameCount();
}

bool RoutineTask::Ready(double now, double realNow, long frame) const {
  if (_done || _stopped) return false;
  // No wait was noted since the last Resume, so there is no frame to sit out.
  if (_wait == WaitKind::None) return true;
  if (frame <= _sinceFrame) return false;
  switch (_wait) {
    case WaitKind::Frame: return true;
    // The small allowance keeps rounding in the times from costing one more frame.
    case WaitKind::Time: return now + 1e-9 >= _until;
    case WaitKind::RealTime: return realNow + 1e-9 >= _until;
    case WaitKind::Until: return _predicate();
    case WaitKind::While: return !_predicate();
    default: return true;
  }
}

void RoutineTask::Resume() {
  // Cleared before resuming, because the coroutine sets its next wait while it runs.
  _wait = WaitKind::None;
  _predicate = nullptr;
  // While this is set, Halt only marks the task, so a routine that stops itself does not destroy
  // the frame it is running in.
  _running = true;
  auto h = _current;
  h.resume();
  _running = false;
  auto& promise = _root.handle().promise();
  // A child's exception first passes through its parents and can be caught there; only one that
  // ended the root leaves here.
  if (_root.handle().done() && promise.exception) {
    _done = true;
    std::rethrow_exception(promise.exception);
  }
}

namespace {
RoutineTask* TaskOf(Routine::Handle h) { return h.promise().task; }
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) {
  if (auto* t = TaskOf(h)) t->WaitTime(Time::timeAsDouble() + _seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
  if (auto* t = TaskOf(h)) t->WaitRealTime(Time::unscaledTimeAsDouble() + _seconds);
}
void Delay::await_suspend(Routine::Handle h) {
  // 250 ms becomes 0.25 s, on the same clock as WaitForSeconds.
  if (auto* t = TaskOf(h)) t->WaitTime(Time::timeAsDouble() + _ms / 1000.0);
}
void NextFrame::await_suspend(Routine::Handle h) {
  if (auto* t = TaskOf(h)) t->WaitFrame();
}
void WaitUntil::await_suspend(Routine::Handle h) {
  if (auto* t = TaskOf(h)) t->WaitPredicate(std::move(_predicate), true);
}
void WaitWhile::await_suspend(Routine::Handle h) {
  if (auto* t = TaskOf(h)) t->WaitPredicate(std::move(_predicate), false);
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, std::weak_ptr<char> ownerLife, const void* owner,
                                      RoutineGroup group) {
  if (!routine.valid()) return {};
  long id = _nextId++;
  auto task = std::make_unique<RoutineTask>(std::move(routine), std::move(ownerLife), owner, group, id);
  RoutineTask* raw = task.get();
  // Listed before its first step, so that code run in that step can already stop it through its
  // owner.
  _tasks.push_back(std::move(task));
  _byId[id] = raw;
  _byOwner[owner].push_back(raw);
  try {
    raw->Resume();
  } catch (...) {
    // The caller of Start gets the exception and no handle; the empty task is left for the next
    // sweep.
    raw->FreeFrame();
    throw;
  }
  if (raw->IsDone() || raw->IsStopped()) raw->FreeFrame();
  return RoutineHandle{id};
}

void RoutineScheduler::Halt(RoutineTask& task) {
  task.Stop();
  if (!task.Running() && task.HasFrame()) task.FreeFrame();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = _byId.find(handle.id);
  if (it != _byId.end()) Halt(*it->second);
}

void RoutineScheduler::StopWhere(const void* owner, const std::function<bool(const RoutineTask&)>& which) {
  auto it = _byOwner.find(owner);
  if (it == _byOwner.end()) return;
  // A copy, as freeing a frame may start or stop routines of the same owner.
  std::vector<long> ids;
  for (RoutineTask* t : it->second)
    if (which(*t)) ids.push_back(t->Id());
  // Each id is looked up afresh, so a task removed in the meantime is passed over.
  for (long id : ids) Stop(RoutineHandle{id});
}

void RoutineScheduler::StopAllOf(const void* owner) {
  StopWhere(owner, [](const RoutineTask&) { return true; });
}

void RoutineScheduler::StopAllOf(const void* owner, RoutineGroup group) {
  StopWhere(owner, [group](const RoutineTask& t) { return t.Group() == group; });
}

// Has to run while the task still exists, as it reads its id and owner.
void RoutineScheduler::Forget(RoutineTask& task) {
  _byId.erase(task.Id());
  auto it = _byOwner.find(task.Owner());
  if (it == _byOwner.end()) return;
  std::erase(it->second, &task);
  if (it->second.empty()) _byOwner.erase(it);
}

void RoutineScheduler::Tick(double now, long frame) { Tick(now, Time::unscaledTimeAsDouble(), frame); }

void RoutineScheduler::Tick(double now, double realNow, long frame) {
  std::exception_ptr failure;
  // Tasks started during this tick run from the next frame on.
  const size_t count = _tasks.size();
  // Goes by index, because a resumed routine may start others and make the vector reallocate, or
  // call Clear and shrink it.
  for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
    RoutineTask* t = _tasks[i].get();
    if (!t->OwnerAlive()) Halt(*t);
    if (!t->Ready(now, realNow, frame)) continue;
    try {
      t->Resume();
    } catch (...) {
      // The first failure is kept until after the sweep, so the other tasks still get their turn;
      // later ones are dropped.
      if (!failure) failure = std::current_exception();
    }
    if (t->IsDone() || t->IsStopped()) t->FreeFrame();
  }
  // Frames first (their locals may call back into the scheduler), then the husks.
  for (size_t i = 0; i < _tasks.size(); ++i) {
    RoutineTask* t = _tasks[i].get();
    if (!t->Running() && t->HasFrame() && (t->IsDone() || t->IsStopped())) t->FreeFrame();
  }
  std::erase_if(_tasks, [this](const std::unique_ptr<RoutineTask>& t) {
    if (t->Running() || t->HasFrame()) return false;
    Forget(*t);
    return true;
  });
  if (failure) std::rethrow_exception(failure);
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& t : _tasks)
    if (!t->IsDone() && !t->IsStopped()) ++n;
  return n;
}

void RoutineScheduler::Clear() {
  // The size is read anew each time, so routines started by destructors during the loop are halted
  // too. A running one is only marked and stays for a later sweep.
  for (size_t i = 0; i < _tasks.size(); ++i) Halt(*_tasks[i]);
  std::erase_if(_tasks, [this](const std::unique_ptr<RoutineTask>& t) {
    if (t->Running() || t->HasFrame()) return false;
    Forget(*t);
    return true;
  });
}

}  // namespace platform
