/*
 * Puts war machines through damage and checks the outcome: the effects that play at each stage of
 * health, the health they start with, and the parts they shed. A machine is built from a template
 * in a CombatWorld and must be given its UnitData before anything is asked of it, since its health
 * comes from there. Damage goes in through Live, and the world is stepped where an effect or a
 * flying part needs time.
 */
#include <gtest/gtest.h>

#include "damage/DetachablePart.h"
#include "damage/Live.h"
#include "fortress/TechnicUnit.h"
#include "fortress/UnitData.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;

namespace {

class TechnicUnitTest : public ::testing::Test {
 protected:
  void Load() {
    world.Load(R"([ { "template": "units/Tank", "name": "Tank" } ])");
    tank = &world.Get<TechnicUnit>("Tank");
    tank->SetData(world.Asset<UnitData>("UnitsData/Tank"));
    world.Step(0.05);
  }
  bool Playing(const char* fx) { return world.Get<platform::ParticleSystem>(std::string("Tank/") + fx).isPlaying(); }
  CombatWorld world;
  TechnicUnit* tank = nullptr;
};

TEST_F(TechnicUnitTest, AWarMachineSmokesAndThenBurnsAsItLosesHealth) {
  Load();
  struct Case { int health; bool smoke; bool fire; };
  // One tank goes through all the rows, so they must stay in order of falling health: each hit is
  // the difference to the current health, here 0, 32, 1, 32 and 1. The neighbours 68/67 and 35/34
  // pin both thresholds from either side, and at 34 the fire replaces the smoke.
  const Case cases[] = {
      {100, false, false}, {68, false, false}, {67, true, false}, {35, true, false}, {34, false, true}};
  for (const auto& c : cases) {
    tank->Live()->TryTakeDamage(nullptr, tank->Live()->Health() - c.health);
    EXPECT_EQ(Playing("Smoke"), c.smoke) << c.health;
    EXPECT_EQ(Playing("Fire"), c.fire) << c.health;
  }
  // The tank has 34 health left, so this hit kills it. The fire already burning must carry on over
  // the wreck.
  tank->Live()->TryTakeDamage(nullptr, 100);
  EXPECT_TRUE(Playing("Explosion"));
  EXPECT_TRUE(Playing("Fire"));
  EXPECT_EQ(tank->gameObject().layer(), 0) << "a wreck is no unit any more";
  world.Step(2.1);  // the fire duration
  EXPECT_FALSE(Playing("Fire"));
}

TEST(TechnicUnitHealth, TheHealthOverrideReplacesTheKindsMaximumWhenAboveZero) {
  // Zero is the boundary value and leaves the kind's 100 in place, while 250 replaces it.
  for (int overrideValue : {0, 250}) {
    CombatWorld world;  // templates are cached per engine, so each case gets its own
    world.Load(
        R"([ { "template": "units/Tank", "name": "Tank", "override": { "": { "TechnicUnit": { "_healthOverride": )" +
        std::to_string(overrideValue) + " } } } } ]");
    auto& tank = world.Get<TechnicUnit>("Tank");
    tank.SetData(world.Asset<UnitData>("UnitsData/Tank"));
    EXPECT_EQ(tank.Live()->MaxHealth(), overrideValue > 0 ? overrideValue : 100) << overrideValue;
    // The override has to reach the current health as well, or the unit would start out wounded or
    // overfilled.
    EXPECT_EQ(tank.Live()->Health(), tank.Live()->MaxHealth()) << overrideValue;
  }
}

TEST_F(TechnicUnitTest, PartsFlyOffOnePerHitAndTheRestOnDeathAPartAtTheCentreGoesUp) {
  // The template has to be written before Load builds a tank from it. Equal minimum and maximum
  // force leave no spread in how hard parts are thrown.
  world.world().WriteAsset("units/Tank.json", [&] {
    // Three plates: two on the sides and one at the very centre of the machine.
    return std::string(R"({ "name": "Tank", "layer": "Unit", "components": [
        { "type": "BoxCollider", "_size": [1, 1, 1] }, { "type": "Live" },
        { "type": "TechnicUnit", "_partsFlyAwayForce": { "_minValue": 2, "_maxValue": 2 } },
        { "type": "TechnicUnitStatesController" }, { "type": "TechnicUnitAnimationHandler" } ],
      "children": [
        { "name": "Left", "position": [-1, 0, 0], "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" }, { "type": "DetachablePart", "_disappear": false } ] },
        { "name": "Right", "position": [1, 0, 0], "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" }, { "type": "DetachablePart", "_disappear": false } ] },
        { "name": "Centre", "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" }, { "type": "DetachablePart", "_disappear": false } ] } ] })");
  }());
  world.Load(R"([ { "name": "Place", "children": [ { "template": "units/Tank", "name": "Tank" } ] } ])");
  tank = &world.Get<TechnicUnit>("Place/Tank");
  tank->SetData(world.Asset<UnitData>("UnitsData/Tank"));
  world.Step(0.05);
  auto detached = [&] {
    int n = 0;
    // The search starts at Place, not at the tank, because detached parts move up to Place and
    // would drop out of a search below the tank.
    for (auto* part : world.Find("Place").GetComponentsInChildren<DetachablePart>()) n += part->Detached();
    return n;
  };
  tank->Live()->TryTakeDamage(nullptr, 1);
  EXPECT_EQ(detached(), 1);
  EXPECT_EQ(world.CameraShaker().light, 1);
  tank->Live()->TryTakeDamage(nullptr, 1);
  EXPECT_EQ(detached(), 2);
  // Only 98 health is left, so this kills the unit and the last plate comes off.
  tank->Live()->TryTakeDamage(nullptr, 200);
  EXPECT_EQ(detached(), 3);
  for (auto* part : world.Find("Place").GetComponentsInChildren<DetachablePart>()) {
    EXPECT_EQ(part->transform().parent(), &world.Find("Place").transform()) << "parts stay on the place";
    EXPECT_FALSE(part->Rigidbody()->isKinematic());
  }
  world.Step(0.2);
  // This path resolves only because the part now hangs directly under Place. The plate sat exactly
  // at the unit's centre, where normalising the zero offset would give NaN, hence the finite check
  // before the height check.
  platform::Transform& centre = world.Find("Place/Centre").transform();
  EXPECT_TRUE(platform::IsFinite(centre.position()));
  EXPECT_GT(centre.position().y, 0.0f) << "a part with no direction away from the unit is pushed up";
}

}  // namespace
