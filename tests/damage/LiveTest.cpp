/*
 * Pins down how Live changes health and in which order it raises its events. The fixture records
 * each event as a word in one list, so a test can compare the exact sequence after a blow, a
 * revival or a refused call. Further tests cover the limits of health and of its maximum, whether
 * set by a call or by a template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/Live.h"
#include "platform/log/Log.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;

namespace {

class LiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"([ { "name": "Target", "components": [ { "type": "Live", "_maxHealth": 50 } ] } ])");
    // The thing starts up before the subscriptions are made, so events raised while its health is
    // first set do not get into the list.
    world.Step(0.05);
    live = &world.Get<Live>("Target");
    live->OnDeadEvent.Subscribe([this] { events.push_back("dead"); });
    live->OnHealthChangedEvent.Subscribe([this] { events.push_back("health"); });
    live->OnRevivedEvent.Subscribe([this] { events.push_back("revived"); });
    live->OnDamageTakenEvent.Subscribe([this](Projectile*, int d) { events.push_back("damage " + std::to_string(d)); });
  }
  CombatWorld world;
  Live* live = nullptr;
  std::vector<std::string> events;
};

// The damage event carries the whole blow, 80, and not the 50 that were left to lose. Health
// already reads 0 when the call returns.
TEST_F(LiveTest, AKillingBlowRaisesDeathThenHealthThenDamageAndASecondBlowIsRefused) {
  EXPECT_EQ(live->Health(), 50);
  EXPECT_TRUE(live->TryTakeDamage(nullptr, 80));
  EXPECT_EQ(live->Health(), 0);
  EXPECT_TRUE(live->IsDead());
  EXPECT_EQ(events, (std::vector<std::string>{"dead", "health", "damage 80"}));
  events.clear();
  EXPECT_FALSE(live->TryTakeDamage(nullptr, 5));
  EXPECT_TRUE(events.empty());
  live->ResetHealth();
  EXPECT_EQ(events, (std::vector<std::string>{"revived", "health"}));
  EXPECT_EQ(live->Health(), 50);
}

TEST_F(LiveTest, ZeroAndNegativeBlowsKeepHealthWithinItsBounds) {
  struct Case { int blow; int expectedHealth; std::vector<std::string> expectedEvents; };
  live->TryTakeDamage(nullptr, 20);
  events.clear();
  // Each case goes on from the health the last one left: 30, 30, 40, then 40 + 100 held at 50. The
  // health event comes only when the value changes, so -1 at full health raises the damage event
  // alone.
  const Case cases[] = {{0, 30, {"damage 0"}},
                        {-10, 40, {"health", "damage -10"}},
                        {-100, 50, {"health", "damage -100"}},
                        {-1, 50, {"damage -1"}}};
  for (const auto& c : cases) {
    events.clear();
    EXPECT_TRUE(live->TryTakeDamage(nullptr, c.blow)) << c.blow;
    EXPECT_EQ(live->Health(), c.expectedHealth) << c.blow;
    EXPECT_EQ(events, c.expectedEvents) << c.blow;
  }
}

TEST_F(LiveTest, AMaximumThatCouldNeverBeReachedByDamageIsRefused) {
  platform::LogCapture log;
  for (int bad : {0, -30}) {
    live->SetMaxHealth(bad);
    EXPECT_EQ(live->MaxHealth(), 50) << bad;
  }
  EXPECT_TRUE(log.Contains("is refused"));
  // Exactly the old maximum still kills, which shows that the refused calls left the health alone
  // too.
  EXPECT_TRUE(live->TryTakeDamage(nullptr, 50));
  EXPECT_TRUE(live->IsDead()) << "a refused maximum must leave the thing mortal";
}

TEST(LiveData, AZeroMaximumInATemplateFallsBackToTheDefaultWithAWarning) {
  CombatWorld world;
  platform::LogCapture log;
  world.Load(R"([ { "name": "Target", "components": [ { "type": "Live", "_maxHealth": 0 } ] } ])");
  world.Step(0.05);
  Live& live = world.Get<Live>("Target");
  EXPECT_EQ(live.MaxHealth(), Live::DEFAULT_MAX_HEALTH);
  EXPECT_TRUE(log.Contains("Combat") || log.Contains("Target"));
  // The current health has to start from the fallback as well, or this blow would not be the one
  // that just kills.
  EXPECT_TRUE(live.TryTakeDamage(nullptr, Live::DEFAULT_MAX_HEALTH));
  EXPECT_TRUE(live.IsDead());
}

}  // namespace
