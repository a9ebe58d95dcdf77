/*
 * Two states that log their calls are run by a small StatesController, and the log is compared as
 * a whole, so the order of Enter, Update and Exit is checked along with their number. Switching
 * acts at once, while Update comes from stepping the engine's frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/StatesController.h"
#include "platform/app/Engine.h"
#include "support/World.h"

namespace {

// Shared by all states of the test, so it is cleared before use.
std::vector<std::string> gLog;

class NamedState : public fortfire::IState {
 public:
  explicit NamedState(std::string n) : name(std::move(n)) {}
  void Enter() override { gLog.push_back(name + ".Enter"); }
  void Update() override { gLog.push_back(name + ".Update"); }
  void Exit() override { gLog.push_back(name + ".Exit"); }
  std::string name;
};
// Each state needs a type of its own, because SetState picks the state by type.
struct Idle : NamedState { Idle() : NamedState("Idle") {} };
struct Busy : NamedState { Busy() : NamedState("Busy") {} };

class TwoStates : public fortfire::StatesController {
 public:
  void GoIdle() { SetState<Idle>(); }
  void GoBusy() { SetState<Busy>(); }

 protected:
  void InitializeStates() override {
    AddState(std::make_unique<Idle>());
    AddState(std::make_unique<Busy>());
  }
};

TEST(StatesController, SwitchesAndRunsTheCurrentStateEveryFrame) {
  gLog.clear();
  fortfire::testing::World world;
  auto& machine = world.engine().CreateObject("M").AddComponent<TwoStates>();
  world.engine().StepFrames(1);
  EXPECT_TRUE(gLog.empty());  // no state at first
  machine.GoIdle();
  world.engine().StepFrames(2);
  machine.GoBusy();
  machine.GoBusy();  // setting the current state again exits and re-enters it
  // Idle gets two updates from the two frames; Busy gets none, as no frame runs after GoBusy.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Idle.Enter", "Idle.Update", "Idle.Update", "Idle.Exit",
                                            "Busy.Enter", "Busy.Exit", "Busy.Enter"}));
  gLog.clear();
  machine.ResetState();
  machine.ResetState();  // nothing current: nothing happens
  world.engine().StepFrames(2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"Busy.Exit"}));
  EXPECT_EQ(machine.CurrentState(), nullptr);
}

}  // namespace
