/*
 * Checks how a ClickTutorial step takes over the buttons and gives them back, and how the
 * controller reads its stored lesson flags. The tests raise the bought event by hand in place of a
 * real purchase, then look at the buttons, the step's state and the callbacks that ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Behaviour.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "support/World.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/TutorialController.h"

namespace fortfire {
namespace {

// Three buttons, one of them switched off before any lesson, and a bare controller (no level:
// it chooses no lesson of its own).
class TutorialStepsTest : public ::testing::Test {
 protected:
  platform::Button& AddButton(const std::string& name) {
    return engine.CreateObject(name).AddComponent<platform::Button>();
  }
  TutorialButton On(platform::Button& button) {
    TutorialButton b;
    b._button.Reset(&button);
    return b;
  }

  // Members are initialised in this order and each builds on earlier ones: the engine comes from
  // the world, the controller and buttons from the engine.
  testing::World world;
  platform::Engine& engine = world.engine();
  TutorialController& controller = engine.CreateObject("Tutorial").AddComponent<TutorialController>();
  platform::Button& buy = AddButton("Buy");
  platform::Button& expand = AddButton("Expand");
  platform::Button& off = AddButton("Off");
  platform::Event<> bought;
};

TEST_F(TutorialStepsTest, OnlyTheLessonsButtonReactsAndEachButtonGetsItsOwnStateBack) {
  // Must happen before Start, so that the step finds one button already off and has a state other
  // than "on" to give back.
  off.SetEnabled(false);
  std::vector<std::string> order;
  ClickTutorial step(controller, bought, On(buy), [&] { order.push_back("callback"); });
  step.OnCompleteEvent.Subscribe([&] { order.push_back("event"); });
  step.Start();
  EXPECT_TRUE(buy.enabled());
  EXPECT_FALSE(expand.enabled());
  EXPECT_TRUE(step.ButtonReacts());

  bought.Raise();
  EXPECT_TRUE(step.Complete());
  EXPECT_FALSE(step.Playing());
  EXPECT_TRUE(expand.enabled());
  EXPECT_FALSE(off.enabled()) << "a button switched off before the lesson stays off";
  // The order is part of the check: subscribers of OnCompleteEvent hear of the end before the
  // callback passed to the constructor runs.
  EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));

  // The step's end stays chained to the event, but a second purchase changes nothing.
  bought.Raise();
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(TutorialStepsTest, AnAbandonedStepGivesTheButtonsBackWithoutCompleting) {
  bool called = false;
  ClickTutorial step(controller, bought, On(buy), [&] { called = true; });
  bought.Raise();  // before the start: nothing to complete
  EXPECT_FALSE(step.Complete());
  step.Start();
  // Abandoning frees the buttons at once, and the purchase raised afterwards must not reach the
  // callback although the step had been started.
  step.Abandon();
  EXPECT_TRUE(step.Abandoned());
  EXPECT_FALSE(step.Complete());
  EXPECT_TRUE(expand.enabled());
  bought.Raise();
  EXPECT_FALSE(called) << "an abandoned step is not completed by a later purchase";
}

TEST_F(TutorialStepsTest, TheLessonFlagsReadTrueOnlyForAStoredOne) {
  controller.SetBuyComplete(false);
  EXPECT_FALSE(controller.BuyComplete());
  controller.SetBuyComplete(true);
  EXPECT_TRUE(controller.BuyComplete());
  controller.SetMergeComplete(false);
  EXPECT_FALSE(controller.MergeComplete());
  // Neither value is the stored form of true, so a flag that merely tested for non-zero would fail
  // here.
  for (int stored : {2, -1}) {
    platform::Settings().SetInt(TutorialController::NUKE_COMPLETE_KEY, stored);
    EXPECT_FALSE(controller.NukeComplete()) << stored;
  }
}

}  // namespace
}  // namespace fortfire
