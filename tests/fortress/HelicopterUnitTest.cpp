/*
 * These tests kill a helicopter in the air and follow its wreck to the ground, checking the rotor
 * parts, the single explosion and the damage to a nearby hut. Build makes the whole scene and
 * points the fixture at the new helicopter, so a test can call it again once the first one is
 * wrecked. Time passes only through world.Step, and the crash has to be awaited that way, because
 * death alone does not set off the explosion.
 */
#include <gtest/gtest.h>

#include "damage/DetachablePart.h"
#include "damage/Live.h"
#include "fortress/HelicopterUnit.h"
#include "fortress/TechnicUnit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "effects/Rotator.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/CombatWorld.h"
#include "support/World.h"

using namespace fortfire;

namespace {

// The shipped helicopter, hovering above a floor, with a hut of scenery beside where it falls.
class HelicopterUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.engine().LoadProjectContext("ProjectContext");
    Build();
  }
  // Pointers into an earlier scene, such as the hut's, have to be looked up again after this runs.
  void Build() {
    platform::Engine& engine = world.engine();
    engine.LoadSceneFromTemplate("scenes/RenderDemo");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the helicopter starts 6
    // above it.
    Box("Floor", 6, {0, -0.5f, 0}, {60, 1, 60});
    // The wreck is thrown up and back (-z) as it dies.
    auto& hut = Box("Hut", 11, {1.5f, 1, -2}, {1, 2, 1});
    // Live gives the hut the health and death state from which the crash test reads whether the
    // blast destroyed it.
    hut.AddComponent<Live>();
    hut.AddComponent<fortfire::testing::TestScenery>();
    UnitData* kind = UnitsDataBase::GetUnitDataByName("Helicopter");
    ASSERT_TRUE(kind);
    auto* root = engine.ActiveScene().container()->Instantiate(kind->Template(), nullptr, {0, 6, 0},
                                                               platform::kIdentityRotation);
    unit = root->GetComponent<TechnicUnit>();
    heli = root->GetComponent<HelicopterUnit>();
    unit->SetData(kind);
    world.Step(0.2);
  }
  platform::GameObject& Box(const char* name, int layer, platform::Vector3 at, platform::Vector3 size) {
    auto& box = world.engine().CreateObject(name);
    box.SetLayer(layer);
    box.transform().SetPosition(at);
    box.AddComponent<platform::BoxCollider>().SetSize(size);
    return box;
  }
  // This counts reports of the hut being destroyed, not impacts, so a wreck that explodes without
  // giving damage yields 0.
  int Explosions(const platform::LogCapture& log) const {
    int n = 0;
    for (auto& line : log.Lines()) n += line.find("[Helicopter Unit] Destroying target: Hut") != std::string::npos;
    return n;
  }
  fortfire::testing::World world;
  TechnicUnit* unit = nullptr;
  HelicopterUnit* heli = nullptr;
};

TEST_F(HelicopterUnitTest, TheRotorSpinsByItsVanesAloneAndTheyFlyOffOnDeath) {
  auto vanes = unit->GetComponentsInChildren<DetachablePart>();
  std::vector<DetachablePart*> rotor;
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix "Vane".
  for (auto* part : vanes)
    if (part->gameObject().name().rfind("Vane", 0) == 0) rotor.push_back(part);
  ASSERT_EQ(rotor.size(), 4u);
  // One mechanism turns the rotor: its vanes' rotators, not an animation of the rotor too.
  platform::Transform* hub = unit->transform().Find("Model/Body/Rotor");
  // Both rotations are local: a turning hub would carry the vanes round without changing their own
  // values, so the two checks tell which of them really spins.
  const platform::Quaternion hubBefore = hub->localRotation();
  const platform::Quaternion vaneBefore = rotor[0]->transform().localRotation();
  world.Step(0.05);
  EXPECT_EQ(hub->localRotation(), hubBefore);
  EXPECT_NE(rotor[0]->transform().localRotation(), vaneBefore);
  unit->Live()->TryTakeDamage(nullptr, 10);
  for (auto* vane : rotor) EXPECT_FALSE(vane->Detached()) << "a hit does not take the rotor off";
  // Taking exactly the health that is left makes this hit lethal whatever the earlier one cost.
  unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health());
  for (auto* vane : rotor) {
    EXPECT_TRUE(vane->Detached());
    EXPECT_FALSE(vane->GetComponent<Rotator>()->enabled());
  }
  EXPECT_FALSE(unit->GetComponent<platform::Animator>()->enabled());
}

// The wreck falls onto the floor and explodes there once, however often it bounces; only with
// GiveDamage does the explosion break the scenery around it.
TEST_F(HelicopterUnitTest, TheWreckCrashesOnceAndBreaksSceneryOnlyWhenAllowed) {
  // The harmless pass runs first on the scene from SetUp; the second needs a fresh build because
  // its helicopter is already a wreck.
  for (bool giveDamage : {false, true}) {
    SCOPED_TRACE(giveDamage);
    if (giveDamage) Build();
    platform::LogCapture log;
    heli->GiveDamage = giveDamage;
    // The explosion count relies on the helicopter's log lines, so its debug output is turned on
    // before the kill.
    heli->SetDebug(true);
    auto* hut = world.engine().ActiveScene().Find("Hut")->GetComponent<Live>();
    unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health());
    EXPECT_FALSE(heli->IsExploded()) << "it explodes on impact, not in the air";
    // Physics moves the body only once it is no longer kinematic, so without this switch the wreck
    // would hang in the air.
    EXPECT_FALSE(unit->GetComponent<platform::Rigidbody>()->isKinematic());
    // Four seconds cover the fall and the bounces after it, so a second explosion on a later
    // contact would show in the count.
    world.Step(4.0);
    EXPECT_TRUE(heli->IsExploded());
    EXPECT_LT(unit->transform().position().y, 2.5f) << "the wreck did not fall";
    EXPECT_EQ(hut->IsDead(), giveDamage);
    EXPECT_EQ(Explosions(log), giveDamage ? 1 : 0);
  }
}

}  // namespace
