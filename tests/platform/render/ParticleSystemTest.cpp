/*
 * Runs ParticleSystem on the world's stepped clock and counts live particles at chosen moments.
 * Emission comes from an opening burst, a steady rate or a direct Emit call, and the expected
 * counts follow from burst, rate, duration and lifetime. A new component plays at once with
 * default values, so tests that change start values stop it with clearing and play it again.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/World.h"

using namespace platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(bool looping, int burst, float rate, float duration, float lifetime) {
    auto& go = world.engine().CreateObject("FX");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetLooping(looping);
    ps.SetBurstCount(burst);
    ps.SetRateOverTime(rate);
    ps.SetDuration(duration);
    ps.SetStartLifetime(lifetime);
    ps.Stop(true);  // it played on awake with the defaults; start over with these values
    ps.Play();
    return ps;
  }
  fortfire::testing::World world;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
  auto& ps = Make(false, 12, 0, 0.5f, 1.0f);
  EXPECT_EQ(ps.particleCount(), 12);
  world.Step(0.9);
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());  // the half-second cycle is over
  // The total is now 1.05 s, just past the 1 s lifetime, so the burst is gone and a system with
  // nothing left alive stops playing.
  world.Step(0.15);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycleAndEmitsAtItsRate) {
  auto& ps = Make(true, 5, 20, 1.0f, 0.25f);
  world.Step(0.5);
  // 20 a second for half a second; the opening burst has died (lifetime 0.25 s).
  EXPECT_NEAR(ps.particleCount(), 5, 1);
  // At 1.05 s the second burst is 0.05 s old. The rate adds 20 times 0.25, about 5 survivors, so
  // roughly 10 are alive.
  world.Step(0.55);  // past the cycle's end: a new burst of 5 plus the rate's share
  EXPECT_GE(ps.particleCount(), 9);
  EXPECT_LE(ps.particleCount(), 11);
  EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesDieOrClearsThem) {
  auto& ps = Make(true, 0, 100, 1.0f, 2.0f);
  world.Step(0.5);
  const int alive = ps.particleCount();
  // 100 a second for half a second gives 50. The 2 s lifetime keeps deaths out of the count.
  EXPECT_NEAR(alive, 50, 2);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  world.Step(0.5);
  EXPECT_EQ(ps.particleCount(), alive);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAndFallOnTheGameClock) {
  auto& ps = Make(false, 1, 0, 1.0f, 5.0f);
  ps.SetStartSpeed(0);
  ps.SetGravityModifier(1);
  // Make has already emitted its particle with the old speed and gravity, so it is cleared and
  // emitted again with the new values.
  ps.Stop(true);
  ps.Play();
  world.Step(1.0);
  ASSERT_EQ(ps.particleCount(), 1);
  // Free fall for one second covers half of 9.81, about 4.9 units down. The margin leaves room for
  // stepwise integration.
  EXPECT_NEAR(ps.particles()[0].position.y, -0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(ps.particles()[0].age, 1.0f, 1.0f / 60.0f);
}

TEST_F(ParticleSystemTest, InactiveObjectClearsAndFreezesItsParticles) {
  auto& ps = Make(true, 10, 0, 1.0f, 5.0f);
  EXPECT_EQ(ps.particleCount(), 10);
  ps.gameObject().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  world.Step(2.0);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeUnlessToldNot) {
  auto& go = world.engine().CreateObject("FX");
  auto& ps = go.AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 10);
  ps.SetPlayOnAwake(false);
  go.SetActive(false);
  // Reactivating the object is what would start play again, so this shows that the flag is
  // consulted then too.
  go.SetActive(true);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  auto& go = world.engine().CreateObject("FX");
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.Stop(true);
  ps.Emit(5000);
  // The request for 5000 is cut to the default limit of 1000.
  EXPECT_EQ(ps.particleCount(), 1000);
}

}  // namespace
