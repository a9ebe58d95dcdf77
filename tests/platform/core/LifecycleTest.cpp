/*
 * Drives a test world's engine by hand and checks when hooks, routines and delayed calls run and
 * when they stop. Recorder passes its hook names to Note, which appends them to the running
 * fixture's list through a global pointer. Tests build objects, advance simulated time with Frame,
 * StepFrames or Step, and then compare the list, a counter or a recorded time. Routines begun with
 * StartRoutine end when their object is deactivated, while those begun with StartAsync go on until
 * the behaviour is destroyed or its scene is unloaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/routine/Time.h"
#include "support/World.h"

using namespace platform;

namespace {

// Points at the running fixture's list and does not own it. It is null outside SetUp and TearDown,
// and Note then drops what it is given.
std::vector<std::string>* gCalls = nullptr;
void Note(const std::string& s) {
  if (gCalls) gCalls->push_back(s);
}

class Recorder : public Behaviour {
 public:
  std::string tag = "r";
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void FixedUpdate() override { ++fixed; }
  void Update() override { Note(tag + ".Update"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
  // Counted instead of noted, so the number of fixed steps in a frame does not change the expected
  // call lists.
  int fixed = 0;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  // The members are destroyed after TearDown, so clearing the pointer here keeps hooks that run
  // while the world goes down out of the list.
  void TearDown() override { gCalls = nullptr; }
  std::vector<std::string> calls;
  fortfire::testing::World world;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  auto& go = world.engine().CreateObject("A");
  go.AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  world.engine().Frame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowElapsedTime) {
  auto& r = world.engine().CreateObject("A").AddComponent<Recorder>();
  world.engine().Frame(0.1f);
  // 0.1 s holds five steps of 0.02 s. The next 0.01 s is half a step and is carried over, and the
  // 0.01 s after that completes the sixth.
  EXPECT_EQ(r.fixed, 5);
  world.engine().Frame(0.01f);
  EXPECT_EQ(r.fixed, 5);
  world.engine().Frame(0.01f);
  EXPECT_EQ(r.fixed, 6);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDestroyIsDeferred) {
  auto& go = world.engine().CreateObject("A");
  // Deactivated before the component is added, which is what holds Awake and OnEnable back until
  // SetActive(true).
  go.SetActive(false);
  auto& r = go.AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty());
  go.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Ref<Recorder> ref(&r);
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  calls.clear();
  world.engine().Frame(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsRoutines) {
  auto& parent = world.engine().CreateObject("P");
  auto& child = world.engine().CreateObject("C", &parent.transform());
  auto& r = child.AddComponent<Recorder>();
  r.tag = "c";
  int ticks = 0;
  struct Loop {
    static Routine Run(int* t) {
      while (true) {
        ++*t;
        co_await NextFrame();
      }
    }
  };
  r.StartRoutine(Loop::Run(&ticks));
  world.engine().StepFrames(3);
  // The routine runs up to its first wait inside StartRoutine, which gives 1, and the three frames
  // add 1 each.
  EXPECT_EQ(ticks, 4);
  calls.clear();
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  world.engine().StepFrames(3);
  EXPECT_EQ(ticks, 4);
}

Routine WaitThenMark(float seconds, double* at) {
  co_await WaitForSeconds(seconds);
  *at = Time::timeAsDouble();
}

Routine Outer(double* inner, double* outer) {
  // Outer goes on only after the awaited routine has finished, so *inner is already set when the
  // next condition reads it.
  co_await WaitThenMark(0.5f, inner);
  co_await WaitUntil(std::function<bool()>([inner] { return *inner > 0 && Time::time() >= 1.0f; }));
  *outer = Time::timeAsDouble();
}

TEST_F(LifecycleTest, RoutinesWaitOnTheSimulatedClock) {
  auto& r = world.engine().CreateObject("A").AddComponent<Recorder>();
  double inner = 0, outer = 0;
  // The routine writes through pointers to locals of the test, so it has to finish before they go:
  // it ends near 1.0 s of the 2.0 s stepped below.
  r.StartRoutine(Outer(&inner, &outer));
  world.engine().Step(2.0);
  // A wait can end only on a frame, so the recorded time may lie up to one frame of 1/60 s past
  // the mark.
  EXPECT_NEAR(inner, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(outer, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(LifecycleTest, InvokeRunsOnceAfterItsDelayAndCanBeCancelled) {
  auto& r = world.engine().CreateObject("A").AddComponent<Recorder>();
  int fired = 0;
  r.Invoke([&] { ++fired; }, 0.25f);
  r.Invoke([&] { fired += 10; }, 0.5f);
  world.engine().Step(0.3);
  // The second callback would add 10, so a total of 1 means that the first ran once and the second
  // not yet: 0.3 s is past 0.25 but short of 0.5.
  EXPECT_EQ(fired, 1);
  r.CancelInvokes();
  world.engine().Step(1.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(LifecycleTest, RefsReadNullAfterDestroy) {
  auto& go = world.engine().CreateObject("A");
  Ref<GameObject> ref(&go);
  Ref<Transform> t(&go.transform());
  Destroy(go);
  world.engine().Frame(0.016f);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(t.Get(), nullptr);
}

class TurnSwitcher : public Behaviour {
 public:
  int switches = 0;
  // A member coroutine: it uses `this` after every wait.
  Routine SwitchTurns() {
    while (true) {
      co_await Delay(100);
      ++switches;
    }
  }
};

TEST_F(LifecycleTest, ABehavioursAsyncMethodSurvivesDeactivationButNotDestruction) {
  auto& go = world.engine().CreateObject("Battle");
  auto& switcher = go.AddComponent<TurnSwitcher>();
  switcher.StartAsync(switcher.SwitchTurns());
  world.Step(0.25);
  // The delay is in milliseconds, so waits end near 0.1 and 0.2 s and 0.25 s gives two switches.
  // The 0.2 s stepped while the object is inactive brings the total to 0.45 s and four switches.
  EXPECT_EQ(switcher.switches, 2);
  go.SetActive(false);
  world.Step(0.2);
  EXPECT_EQ(switcher.switches, 4);
  go.SetActive(true);
  Destroy(go);
  world.engine().StepFrames(1);
  world.Step(0.5);  // nothing may resume into the freed behaviour
  EXPECT_EQ(world.engine().Routines().Count(), 0u);
}

TEST(SceneUnload, EndsTheScenesAsyncFunctionsAndItsBehavioursAsyncMethods) {
  fortfire::testing::World world("temp");
  world.WriteAsset("scenes/Empty.json", R"({"name": "Empty"})");
  auto& switcher = world.engine().CreateObject("Battle").AddComponent<TurnSwitcher>();
  switcher.StartAsync(switcher.SwitchTurns());
  double marked = 0;
  // This wait would end after 0.5 s and set marked, so the 1.0 s stepped after the load shows that
  // it ended with the old scene.
  world.engine().ActiveScene().StartAsync(WaitThenMark(0.5f, &marked));
  world.engine().LoadSceneFromTemplate("scenes/Empty");
  world.Step(1.0);
  EXPECT_EQ(marked, 0);
  EXPECT_EQ(world.engine().Routines().Count(), 0u);
}

TEST_F(LifecycleTest, DeactivatingStopsTheRoutinesOfADisabledBehaviourToo) {
  auto& go = world.engine().CreateObject("A");
  auto& r = go.AddComponent<Recorder>();
  int ticks = 0;
  struct Loop {
    static Routine Run(int* t) {
      while (true) {
        ++*t;
        co_await NextFrame();
      }
    }
  };
  r.StartRoutine(Loop::Run(&ticks));
  r.SetEnabled(false);  // a disabled behaviour's routines keep running while the object is active
  world.engine().StepFrames(2);
  // One run at the start and one in each of two frames; disabling the behaviour did not stop the
  // count, but deactivating the object below does.
  EXPECT_EQ(ticks, 3);
  go.SetActive(false);
  world.engine().StepFrames(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(world.engine().Routines().Count(), 0u);
}

class FixedClock : public Behaviour {
 public:
  std::vector<double> times;
  std::vector<float> deltas;
  void FixedUpdate() override {
    times.push_back(Time::timeAsDouble());
    deltas.push_back(Time::deltaTime());
  }
  void Update() override { updateTime = Time::timeAsDouble(); }
  double updateTime = -1;
};

TEST_F(LifecycleTest, EachFixedStepOfAFrameSeesItsOwnTime) {
  auto& clock = world.engine().CreateObject("Clock").AddComponent<FixedClock>();
  world.engine().Frame(0.01f);  // no step yet: 0.01 s carried over
  world.engine().Frame(0.09f);  // five steps, ending at 0.1 s
  ASSERT_EQ(clock.times.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    // Step i is seen at 0.02 * (i + 1): 0.02 s for the first and 0.1 s for the fifth, although the
    // five run inside one frame.
    EXPECT_NEAR(clock.times[i], 0.02 * static_cast<double>(i + 1), 1e-6) << "step " << i;
    EXPECT_FLOAT_EQ(clock.deltas[i], Time::FIXED_STEP);
  }
  EXPECT_NEAR(clock.updateTime, 0.1, 1e-6);  // the rest of the frame is back at its end
}

// Not derived from Behaviour, so a search for it has to match on what a component's class also
// inherits.
class Marker {
 public:
  virtual ~Marker() = default;
};
class MarkedBehaviour : public Behaviour, public Marker {};

TEST_F(LifecycleTest, FindObjectsOfTypeWalksTheSceneAndCanIncludeInactiveObjects) {
  auto& e = world.engine();
  auto& a = e.CreateObject("A");
  auto& hidden = e.CreateObject("Hidden", &a.transform());
  auto& b = e.CreateObject("B");
  auto* first = &a.AddComponent<MarkedBehaviour>();
  auto* second = &hidden.AddComponent<MarkedBehaviour>();
  auto* third = &b.AddComponent<MarkedBehaviour>();
  b.AddComponent<Recorder>();
  hidden.SetActive(false);
  Scene& scene = e.ActiveScene();
  // Results come in tree order: A, then its child Hidden, then the next root B. The Recorder on B
  // is no Marker and is left out.
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(), (std::vector<Marker*>{first, third}));
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{first, second, third}));
  Destroy(*third);  // asked for: no longer found, even before the frame ends
  EXPECT_EQ(scene.FindObjectsOfType<MarkedBehaviour>(true), (std::vector<MarkedBehaviour*>{first, second}));
}

}  // namespace
