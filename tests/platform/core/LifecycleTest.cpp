#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/routine/Time.h"
#include "support/World.h"

using namespace platform;

namespace {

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
  int fixed = 0;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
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
  EXPECT_EQ(r.fixed, 5);
  world.engine().Frame(0.01f);
  EXPECT_EQ(r.fixed, 5);
  world.engine().Frame(0.01f);
  EXPECT_EQ(r.fixed, 6);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDestroyIsDeferred) {
  auto& go = world.engine().CreateObject("A");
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
  co_await WaitThenMark(0.5f, inner);
  co_await WaitUntil(std::function<bool()>([inner] { return *inner > 0 && Time::time() >= 1.0f; }));
  *outer = Time::timeAsDouble();
}

TEST_F(LifecycleTest, RoutinesWaitOnTheSimulatedClock) {
  auto& r = world.engine().CreateObject("A").AddComponent<Recorder>();
  double inner = 0, outer = 0;
  r.StartRoutine(Outer(&inner, &outer));
  world.engine().Step(2.0);
  EXPECT_NEAR(inner, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(outer, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(LifecycleTest, InvokeRunsOnceAfterItsDelayAndCanBeCancelled) {
  auto& r = world.engine().CreateObject("A").AddComponent<Recorder>();
  int fired = 0;
  r.Invoke([&] { ++fired; }, 0.25f);
  r.Invoke([&] { fired += 10; }, 0.5f);
  world.engine().Step(0.3);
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

}  // namespace
