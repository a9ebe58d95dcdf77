#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class RoutineTask;

// g++ 12 destroys the temporary of `co_await Waiter{...}` twice when Waiter is an aggregate with
// a non-trivial destructor (a std::function member then crashes). Routines refuse such awaiters
// at compile time: give the awaiter a constructor or build it in a factory function.
template <class A>
inline constexpr bool IsSafeAwaiter =
    !(std::is_aggregate_v<std::remove_cvref_t<A>> && !std::is_trivially_destructible_v<std::remove_cvref_t<A>>);

// A timed routine: a C++20 coroutine resumed by the engine on the main thread.
//   Routine AttackRoutine() { co_await WaitForSeconds(_delay); ... }
// Start it with Behaviour::StartRoutine (stops with the behaviour and its object's
// deactivation), Behaviour::StartAsync (survives deactivation, stops with the behaviour) or
// Scene::StartAsync (stops with the scene; free functions only, as it cannot know a `this`).
// Awaiting another Routine runs it and resumes when it ends. A stopped routine's frame is freed
// at once (unless it is the one running, then as soon as it suspends), so its locals go while
// their owner is still there. Take coroutine parameters by value: they are copied into the frame.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    template <class A>
    A&& await_transform(A&& awaiter) noexcept {
      static_assert(IsSafeAwaiter<A>,
                    "an aggregate awaiter with a non-trivial destructor is destroyed twice by g++ 12: "
                    "give it a constructor");
      return std::forward<A>(awaiter);
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(_handle); }
  Handle handle() const { return _handle; }

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  Handle _handle;
};

// Who a routine belongs to, within its owner: a behaviour's routines stop with its object's
// deactivation, its invokes and asynchronous methods do not; all of them end with the behaviour.
enum class RoutineGroup { Routines, Invokes, Async };

// Awaitables. Each has a constructor (see the coroutine notes in the design document).
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
 private:
  float _seconds;
};

// Seconds of real time: goes on while the game is paused or slowed (see Time).
class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
 private:
  float _seconds;
};

// An asynchronous delay in milliseconds of game time.
class Delay {
 public:
  explicit Delay(int milliseconds) : _ms(milliseconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
 private:
  int _ms;
};

class NextFrame {
 public:
  NextFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
 private:
  std::function<bool()> _predicate;
};

class WaitWhile {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
 private:
  std::function<bool()> _predicate;
};

// Handle returned by StartRoutine; 0 is no routine.
struct RoutineHandle {
  long id = 0;
  explicit operator bool() const { return id != 0; }
};

// Runs every task of the engine once per frame, after Update. A routine that throws ends; the
// exception reaches whoever started or ticked it once the other routines have had their turn.
class RoutineScheduler {
 public:
  RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait, like a plain call.
  RoutineHandle Start(Routine routine, std::weak_ptr<char> ownerLife, const void* owner,
                      RoutineGroup group = RoutineGroup::Routines);
  void Stop(RoutineHandle handle);
  // Every routine of `owner`, or only those of one of its groups.
  void StopAllOf(const void* owner);
  void StopAllOf(const void* owner, RoutineGroup group);
  // `now` on the game clock, `realNow` on the real clock (Time's unscaled clock by default).
  void Tick(double now, double realNow, long frame);
  void Tick(double now, long frame);
  // Routines that have neither ended nor been stopped.
  size_t Count() const;
  void Clear();

 private:
  // Stops a task; its frame goes now unless it is the routine running, then when it suspends.
  void Halt(RoutineTask& task);
  void StopWhere(const void* owner, const std::function<bool(const RoutineTask&)>& which);
  void Forget(RoutineTask& task);

  std::vector<std::unique_ptr<RoutineTask>> _tasks;
  std::unordered_map<long, RoutineTask*> _byId;
  std::unordered_map<const void*, std::vector<RoutineTask*>> _byOwner;
  long _nextId = 1;
};

}  // namespace platform
