#include "platform/routine/Routine.h"

#include <algorithm>

#include "platform/routine/Time.h"

namespace platform {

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

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = _handle.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task) child.task->SetCurrent(_handle);
  return _handle;
}

void Routine::await_resume() {
  if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

RoutineTask::RoutineTask(Routine root, std::weak_ptr<char> ownerLife, const void* owner, long id)
    : _root(std::move(root)), _ownerLife(std::move(ownerLife)), _owner(owner), _id(id) {
  _hasOwnerLife = !_ownerLife.expired();
  _root.handle().promise().task = this;
  _current = _root.handle();
}

RoutineTask::~RoutineTask() = default;

void RoutineTask::WaitFrame() {
  _wait = WaitKind::Frame;
  _sinceFrame = Time::frameCount();
}

void RoutineTask::WaitTime(double until) {
  _wait = WaitKind::Time;
  _until = until;
  _sinceFrame = Time::frameCount();
}

void RoutineTask::WaitPredicate(std::function<bool()> predicate, bool until) {
  _wait = until ? WaitKind::Until : WaitKind::While;
  _predicate = std::move(predicate);
  _sinceFrame = Time::frameCount();
}

bool RoutineTask::Ready(double now, long frame) const {
  if (_done || _stopped) return false;
  if (_wait == WaitKind::None) return true;
  if (frame <= _sinceFrame) return false;
  switch (_wait) {
    case WaitKind::Frame: return true;
    case WaitKind::Time: return now + 1e-9 >= _until;
    case WaitKind::Until: return _predicate();
    case WaitKind::While: return !_predicate();
    default: return true;
  }
}

void RoutineTask::Resume() {
  _wait = WaitKind::None;
  _predicate = nullptr;
  _running = true;
  auto h = _current;
  h.resume();
  _running = false;
  auto& promise = _root.handle().promise();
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
void Delay::await_suspend(Routine::Handle h) {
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

RoutineHandle RoutineScheduler::Start(Routine routine, std::weak_ptr<char> ownerLife,
                                      const void* owner) {
  if (!routine.valid()) return {};
  long id = _nextId++;
  auto task = std::make_unique<RoutineTask>(std::move(routine), std::move(ownerLife), owner, id);
  RoutineTask* raw = task.get();
  _tasks.push_back(std::move(task));
  // Like a plain call: the routine runs at once up to its first wait.
  raw->Resume();
  return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& t : _tasks)
    if (t->Id() == handle.id) t->Stop();
}

void RoutineScheduler::StopAllOf(const void* owner) {
  for (auto& t : _tasks)
    if (t->Owner() == owner) t->Stop();
}

void RoutineScheduler::Tick(double now, long frame) {
  // Tasks started during this tick run from the next frame on.
  const size_t count = _tasks.size();
  for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
    RoutineTask* t = _tasks[i].get();
    if (!t->OwnerAlive()) t->Stop();
    if (t->Ready(now, frame)) t->Resume();
  }
  std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& t) {
    return !t->Running() && (t->IsDone() || t->IsStopped() || !t->OwnerAlive());
  });
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& t : _tasks)
    if (!t->IsDone() && !t->IsStopped()) ++n;
  return n;
}

void RoutineScheduler::Clear() {
  for (auto& t : _tasks) t->Stop();
  std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& t) { return !t->Running(); });
}

}  // namespace platform
