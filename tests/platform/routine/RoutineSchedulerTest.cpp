/*
 * Checks when the scheduler runs a routine, when it frees the routine's frame and where its
 * exceptions go. Start runs a routine up to its first wait, and each Tick then resumes those whose
 * wait is over. Small coroutines write to a log or a counter, so the tests see both the running
 * and the freeing of frames. The fixture moves the clock by hand, while the ownership test at the
 * end goes through the engine and a real behaviour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/routine/TimeTestAccess.h"
#include "support/World.h"

using namespace platform;

namespace {

// Notes in `log` when the routine's frame (and so this local) is destroyed.
struct FrameWatch {
  explicit FrameWatch(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  ~FrameWatch() { _log->push_back(_name + " freed"); }
  std::vector<std::string>* _log;
  std::string _name;
};

// Never finishes by itself, so a "freed" entry in the log means that something outside ended it.
Routine WaitForever(std::vector<std::string>* log, std::string name) {
  FrameWatch watch(log, name);
  while (true) co_await NextFrame();
}

// The first count happens inside Start, before any tick, so after n ticks the counter stands at n
// + 1.
Routine CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await NextFrame();
  }
}

Routine ThrowAfterAFrame() {
  co_await NextFrame();
  throw std::runtime_error("the routine broke");
}

// Drives a scheduler by hand on the shared game clock, one frame at a time.
class RoutineSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeTestAccess::Reset(); }
  void TearDown() override {
    routines.Clear();
    TimeTestAccess::Reset();
  }
  // The clock has to move first, because Tick is handed the time and frame number read from it.
  void NextTick() {
    TimeTestAccess::BeginFrame(Time::timeAsDouble() + 1.0 / 60, 1.0f / 60);
    routines.Tick(Time::timeAsDouble(), Time::frameCount());
  }
  // Passed to Start twice: the shared pointer tells whether the owner is still alive, and its raw
  // address is the key that StopAllOf looks for. Routines that write to `log` need it to outlive
  // them, so it is declared before the scheduler.
  std::shared_ptr<char> owner = std::make_shared<char>(0);
  std::vector<std::string> log;
  RoutineScheduler routines;
};

TEST_F(RoutineSchedulerTest, StoppingFreesTheFrameAtOnceAndLeavesTheOthersRunning) {
  RoutineHandle a = routines.Start(WaitForever(&log, "a"), owner, owner.get());
  routines.Start(WaitForever(&log, "b"), owner, owner.get());
  routines.Stop(a);
  EXPECT_EQ(log, (std::vector<std::string>{"a freed"}));  // not at the next tick
  EXPECT_EQ(routines.Count(), 1u);
  NextTick();
  // The handle now names a routine that has gone; Stop must ignore it and leave "b" alone.
  routines.Stop(a);  // stopping again is harmless
  EXPECT_EQ(routines.Count(), 1u);
}

TEST_F(RoutineSchedulerTest, StopAllOfAnOwnerCanBeLimitedToOneGroup) {
  const char* other = "other owner";
  routines.Start(WaitForever(&log, "routine"), owner, owner.get());
  routines.Start(WaitForever(&log, "invoke"), owner, owner.get(), RoutineGroup::Invokes);
  routines.Start(WaitForever(&log, "async"), owner, owner.get(), RoutineGroup::Async);
  routines.Start(WaitForever(&log, "other"), {}, other);
  routines.StopAllOf(owner.get(), RoutineGroup::Routines);
  EXPECT_EQ(log, (std::vector<std::string>{"routine freed"}));
  // Without a group the call takes the owner's remaining routines of every group. Of the four
  // started, the one with the other key is left.
  routines.StopAllOf(owner.get());
  EXPECT_EQ(log, (std::vector<std::string>{"routine freed", "invoke freed", "async freed"}));
  EXPECT_EQ(routines.Count(), 1u);
}

Routine StopItself(RoutineScheduler* routines, RoutineHandle* self, std::vector<std::string>* log) {
  FrameWatch watch(log, "self");
  // This wait comes before *self is read, because the handle is assigned only after Start has
  // returned, and Start already runs the routine up to here.
  co_await NextFrame();
  // A running coroutine cannot have its frame destroyed under it, so Stop only marks it here and
  // the frame goes at the next wait. "resumed after stop" must therefore never reach the log.
  routines->Stop(*self);
  log->push_back("still running");  // a routine that stops itself runs on to its next wait
  co_await NextFrame();
  log->push_back("resumed after stop");
}

TEST_F(RoutineSchedulerTest, ARoutineThatStopsItselfIsFreedWhenItSuspends) {
  RoutineHandle self;
  self = routines.Start(StopItself(&routines, &self, &log), owner, owner.get());
  NextTick();
  EXPECT_EQ(log, (std::vector<std::string>{"still running", "self freed"}));
  NextTick();
  EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, AnOwnerThatDiesWithoutStoppingEndsItsRoutinesAtTheNextTick) {
  int frames = 0;
  routines.Start(CountFrames(&frames), owner, owner.get());
  // Start must not have kept the owner alive, or this reset would not end its lifetime.
  owner.reset();
  NextTick();
  EXPECT_EQ(frames, 1);  // only the run up to the first wait
  EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, AnExceptionEndsItsRoutineAndReachesTheTickAfterTheOthersRan) {
  int frames = 0;
  // The failing routine is started first, so the counter's turn comes after the exception. The
  // counter reads 1 after Start, 2 after the failing tick and 3 after the next.
  routines.Start(ThrowAfterAFrame(), owner, owner.get());
  routines.Start(CountFrames(&frames), owner, owner.get());
  EXPECT_THROW(
      {
        try {
          NextTick();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "the routine broke");
          // Thrown again so that EXPECT_THROW, which checks the type but not the message, still
          // sees it.
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(frames, 2);  // the counter still had its turn in the failing tick
  EXPECT_EQ(routines.Count(), 1u);
  NextTick();  // the broken routine is gone and does not throw again
  EXPECT_EQ(frames, 3);
}

Routine ThrowAtOnce() {
  throw std::runtime_error("broken before its first wait");
  // Never reached, but it makes this function a coroutine, so the exception is thrown inside the
  // routine's body and not by a plain call.
  co_return;
}

TEST_F(RoutineSchedulerTest, AnExceptionBeforeTheFirstWaitReachesTheStarter) {
  EXPECT_THROW(routines.Start(ThrowAtOnce(), owner, owner.get()), std::runtime_error);
  EXPECT_EQ(routines.Count(), 0u);
}

Routine Inner() {
  co_await NextFrame();
  throw std::runtime_error("inner");
}

Routine CatchInner(std::vector<std::string>* log) {
  try {
    // Inner's exception comes out of this co_await, so an ordinary try block catches it and the
    // scheduler sees no failure.
    co_await Inner();
  } catch (const std::runtime_error& e) {
    log->push_back(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineSchedulerTest, AnAwaitedRoutinesExceptionReachesItsAwaiter) {
  routines.Start(CatchInner(&log), owner, owner.get());
  NextTick();
  NextTick();
  EXPECT_EQ(log, (std::vector<std::string>{"caught inner"}));
  EXPECT_EQ(routines.Count(), 0u);
}

// Awaiters that g++ 12 would destroy twice are refused when a routine awaits them.
struct AggregateWithFunction {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return true; }
  void await_suspend(std::coroutine_handle<>) noexcept {}
  void await_resume() const noexcept {}
};
struct PlainAggregate {
  int frames;
  bool await_ready() const noexcept { return true; }
  void await_suspend(std::coroutine_handle<>) noexcept {}
  void await_resume() const noexcept {}
};
// Both an awaiter given as a temporary and one given by reference are refused. PlainAggregate
// passes, so being an aggregate is not enough for refusal; the std::function member makes the
// difference.
static_assert(!IsSafeAwaiter<AggregateWithFunction>);
static_assert(!IsSafeAwaiter<AggregateWithFunction&>);
static_assert(IsSafeAwaiter<PlainAggregate>);
static_assert(IsSafeAwaiter<WaitUntil> && IsSafeAwaiter<WaitForSeconds> && IsSafeAwaiter<Routine>);

// Through the engine: a routine's local that touches its behaviour when it goes.
class Busy : public Behaviour {
 public:
  int busy = 0;
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override { log->push_back("OnDestroy, busy " + std::to_string(busy)); }
};

class BusyGuard {
 public:
  explicit BusyGuard(Busy* owner) : _owner(owner) { ++_owner->busy; }
  ~BusyGuard() {
    --_owner->busy;  // reads the owner: it must still be there
    _owner->log->push_back("guard released");
  }
 private:
  Busy* _owner;
};

Routine HoldBusy(Busy* owner) {
  // The guard lives in the coroutine's frame, so it is released when the frame is freed, even in
  // the middle of the wait.
  BusyGuard guard(owner);
  co_await WaitForSeconds(10.0f);
}

TEST(RoutineOwnership, DestroyingABehaviourDuringAWaitFreesTheFrameWhileItIsThere) {
  fortfire::testing::World world;
  std::vector<std::string> log;
  auto& go = world.engine().CreateObject("Worker");
  auto& busy = go.AddComponent<Busy>();
  busy.log = &log;
  // Two guards are held, one by the routine and one by the async one, which makes busy 2. The
  // pending Invoke holds none, but the final count of 0 covers it too.
  busy.StartRoutine(HoldBusy(&busy));
  busy.StartAsync(HoldBusy(&busy));
  busy.Invoke([] {}, 5.0f);
  world.Step(0.5);
  ASSERT_EQ(busy.busy, 2);
  Destroy(go);
  world.engine().StepFrames(2);
  // Both frames must go before OnDestroy, which therefore reads busy as 0; the other way round it
  // would log 2.
  EXPECT_EQ(log, (std::vector<std::string>{"guard released", "guard released", "OnDestroy, busy 0"}));
  EXPECT_EQ(world.engine().Routines().Count(), 0u);
}

}  // namespace
