// The unit, projectile and effect models that ship with the game build, carry the parts the
// game's behaviours hold on to, and move under the animators made for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/ParticleSystem.h"
#include "fortress/Unit.h"
#include "support/World.h"

using namespace platform;

namespace {

// Builds the shipped model templates in a test world and checks them at three depths: that parts
// exist at the paths code and animation look them up by, that animator states follow their
// parameters, and that whole units fire in the showcase scene. The two name lists and the hand
// path feed most of these checks, so a new kind of unit belongs in one of the lists. Parts are
// found by exact path, which makes object names in the templates part of the contract.
const std::vector<std::string> kStickmen = {"Rifleman", "MachineGunner", "Grenadier", "Bazooka", "Sniper"};
const std::vector<std::string> kMachines = {"Jeep", "Tank", "Artillery", "RocketLauncher", "Helicopter"};
const std::string kHand = "Model/Hips/Spine/UpperArm.R/LowerArm.R/Hand.R";

class ShippedModels : public ::testing::Test {
 protected:
  // The game's own project context: effects and shots take their services (the pools) from it.
  ShippedModels() {
    // Goes before the scene, so that the showcase units can find the shared services when they are
    // built.
    world.engine().LoadProjectContext("ProjectContext");
    world.engine().LoadSceneFromTemplate("scenes/Showcase");
  }

  // Builds at the top of the active scene, with no parent. Nothing here destroys the result, so
  // models add up in the scene until the world goes away with the test.
  GameObject& Build(const std::string& path) {
    Engine& engine = world.engine();
    GameObject* root = engine.ActiveScene().container()->Instantiate(engine.Templates().Load(path), nullptr);
    EXPECT_NE(root, nullptr) << path;
    return *root;
  }
  // Template paths of every file under assets/<folder>.
  static std::vector<std::string> TemplatesUnder(const std::string& folder) {
    const auto root = fortfire::testing::World::ProjectAssets();
    std::vector<std::string> out;
    // Paths are taken relative to the assets root, not to the folder, and lose their extension:
    // models/units/Jeep.json becomes models/units/Jeep, the form Build takes.
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
      if (entry.path().extension() == ".json")
        out.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    // Directory iteration has no fixed order; sorting gives the same order on every run.
    std::sort(out.begin(), out.end());
    return out;
  }

  fortfire::testing::World world;
};

TEST_F(ShippedModels, EveryModelAndEffectBuildsAndShowsSomething) {
  auto paths = TemplatesUnder("models");
  auto fx = TemplatesUnder("effects");
  paths.insert(paths.end(), fx.begin(), fx.end());
  ASSERT_GE(paths.size(), 30u);
  for (auto& path : paths) {
    SCOPED_TRACE(path);
    GameObject* root = nullptr;
    ASSERT_NO_THROW(root = &Build(path));
    // Inactive children count too, so a model whose visible parts start switched off still passes.
    const bool drawn = !root->GetComponentsInChildren<MeshRenderer>(true).empty() ||
                       !root->GetComponentsInChildren<ParticleSystem>(true).empty();
    EXPECT_TRUE(drawn) << "neither a mesh nor particles";
  }
}

TEST_F(ShippedModels, StickmenHaveJointedBonesAWeaponWithAMuzzleAndAHiddenFlareGun) {
  const std::vector<std::string> bones = {
      "Model/Hips", "Model/Hips/Spine", "Model/Hips/Spine/Head", "Model/Hips/Spine/UpperArm.L",
      "Model/Hips/Spine/UpperArm.L/LowerArm.L", "Model/Hips/Spine/UpperArm.R", "Model/Hips/Spine/UpperArm.R/LowerArm.R",
      "Model/Hips/UpperLeg.L", "Model/Hips/UpperLeg.L/LowerLeg.L", "Model/Hips/UpperLeg.R",
      "Model/Hips/UpperLeg.R/LowerLeg.R", kHand + "/WeaponSlot"};
  std::set<std::string> weapons;
  for (auto& name : kStickmen) {
    SCOPED_TRACE(name);
    GameObject& unit = Build("models/units/" + name);
    for (auto& bone : bones) {
      Transform* t = unit.transform().Find(bone);
      ASSERT_NE(t, nullptr) << bone;
      // A bone is a pivot: scaling it would skew the limbs below it.
      EXPECT_EQ(t->GetComponent<MeshRenderer>(), nullptr) << bone;
      EXPECT_EQ(t->localScale(), Vector3(1)) << bone;
    }
    // Needs no null check: the same path is the last entry in bones, and the loop above has
    // asserted that it exists.
    Transform* slot = unit.transform().Find(kHand + "/WeaponSlot");
    ASSERT_EQ(slot->childCount(), 2);
    // The weapon is taken by position because its name differs from unit to unit, so it has to
    // stay the first child; the flare gun is found by name.
    Transform* weapon = slot->GetChild(0);
    EXPECT_TRUE(weapon->gameObject().activeSelf());
    EXPECT_NE(weapon->Find("Muzzle"), nullptr);
    weapons.insert(weapon->gameObject().name());
    Transform* flare = slot->Find("FlareGun");
    ASSERT_NE(flare, nullptr);
    EXPECT_FALSE(flare->gameObject().activeSelf());
    EXPECT_NE(flare->Find("Muzzle"), nullptr);
    // The side colour is on the body.
    auto* torso = unit.transform().Find("Model/Hips/Spine/Torso")->GetComponent<MeshRenderer>();
    ASSERT_NE(torso, nullptr);
    // at(0) throws on an empty material list, which fails the test cleanly instead of reading past
    // the end.
    EXPECT_EQ(torso->materials().at(0)->assetPath(), "materials/PlayerBlue");
  }
  EXPECT_EQ(weapons.size(), kStickmen.size()) << "every stickman carries a weapon of its own";
}

TEST_F(ShippedModels, MachinesHaveATurretWithMuzzlesAndEffectPoints) {
  // Paths start below Model/Body. A machine added to kMachines needs an entry here, or at() throws
  // when its turn comes.
  const std::map<std::string, std::vector<std::string>> muzzles = {
      {"Jeep", {"Turret/Muzzle"}},
      {"Tank", {"Turret/Barrel/Muzzle"}},
      {"Artillery", {"Turret/Barrel/Muzzle"}},
      {"RocketLauncher", {"Turret/Rack/Muzzle1", "Turret/Rack/Muzzle2", "Turret/Rack/Muzzle3", "Turret/Rack/Muzzle4"}},
      {"Helicopter", {"Turret/Muzzle"}}};
  for (auto& name : kMachines) {
    SCOPED_TRACE(name);
    GameObject& unit = Build("models/units/" + name);
    for (auto& part : {"Model", "Model/Body", "Model/Body/Turret", "Model/Body/SmokePoint", "Model/Body/FirePoint"})
      EXPECT_NE(unit.transform().Find(part), nullptr) << part;
    for (auto& muzzle : muzzles.at(name)) EXPECT_NE(unit.transform().Find("Model/Body/" + muzzle), nullptr) << muzzle;
  }
  GameObject& heli = Build("models/units/Helicopter");
  for (auto& vane : {"Vane1", "Vane2", "Vane3", "Vane4"}) {
    Transform* t = heli.transform().Find(std::string("Model/Body/Rotor/") + vane);
    ASSERT_NE(t, nullptr) << vane;
    EXPECT_NE(t->GetComponentInChildren<MeshRenderer>(), nullptr) << vane << " has no blade";
  }
  EXPECT_NE(heli.transform().Find("Model/Body/TailRotor"), nullptr);
}

// Curves on missing children are skipped at run time, so a renamed part would only stop moving.
// Paths into the weapon slot name each weapon; at least one of those must be there.
TEST_F(ShippedModels, EveryAnimatorCurveReachesAPartOfItsModels) {
  // The helicopter is in two families, so the curves of both controllers have to find their parts
  // in it.
  const std::vector<std::pair<std::string, std::vector<std::string>>> families = {
      {"animators/Stickman", kStickmen},
      {"animators/TechnicUnit", {"Jeep", "Tank", "Artillery", "RocketLauncher", "Helicopter"}},
      {"animators/Helicopter", {"Helicopter"}}};
  auto all = world.engine().Assets().LoadAll<AnimatorController>("animators");
  ASSERT_GE(all.size(), 4u);
  for (auto& [controllerPath, models] : families) {
    SCOPED_TRACE(controllerPath);
    auto* controller = world.engine().Assets().Load<AnimatorController>(controllerPath);
    std::map<std::string, int> reached;
    for (auto& model : models) {
      GameObject& unit = Build("models/units/" + model);
      // A set, because many curves share a path. Each model may add at most one to a path's count,
      // or the comparison with the number of models would not hold.
      std::set<std::string> paths;
      for (auto& layer : controller->layers)
        for (auto& state : layer.states)
          for (auto& curve : state.clip.curves) paths.insert(curve.path);
      // Adding 0 still creates the entry, so a path that no model has shows up with a count of 0
      // and fails below instead of going unnoticed.
      for (auto& path : paths) reached[path] += unit.transform().Find(path) ? 1 : 0;
    }
    for (auto& [path, count] : reached) {
      // The stickmen carry different weapons, so a path through one weapon's name is found on just
      // some of them. A bone path has to be found on all five.
      if (path.find("/WeaponSlot/") != std::string::npos)
        EXPECT_GE(count, 1) << path;
      else
        EXPECT_EQ(count, static_cast<int>(models.size())) << path;
    }
  }
}

TEST_F(ShippedModels, StickmanPosesFollowWeaponAimAndWin) {
  GameObject& unit = Build("models/units/Bazooka");
  auto& animator = unit.AddComponent<Animator>();
  animator.SetController(world.engine().Assets().Load<AnimatorController>("animators/Stickman"));
  // Half a second gives transitions time to finish before the state names are read, here and after
  // each case below.
  world.Step(0.5);
  EXPECT_EQ(animator.GetCurrentState(0).name, "Idle");
  EXPECT_EQ(animator.GetCurrentState(1).name, "Idle0");
  struct Case {
    float weapon;
    bool aim;
    bool win;
    const char* arms;
  };
  // One animator goes through the rows in order, so each row also tests the way out of the one
  // before. Weapon 9 lies past the last pose and ends in Idle5. Win takes over both layers even
  // while Aim is set, and the Aim2 row after it shows that clearing Win gives the arms back.
  for (const Case& c : {Case{4, false, false, "Idle4"}, Case{4, true, false, "Aim4"}, Case{1, true, false, "Aim1"},
                        Case{5, true, false, "Aim5"}, Case{5, false, false, "Idle5"}, Case{9, false, false, "Idle5"},
                        Case{2, true, true, "Win"}, Case{2, true, false, "Aim2"}, Case{0, false, false, "Idle0"}}) {
    SCOPED_TRACE(c.arms);
    animator.SetFloat("WeaponNum", c.weapon);
    animator.SetBool("Aim", c.aim);
    animator.SetBool("Win", c.win);
    world.Step(0.5);
    EXPECT_EQ(animator.GetCurrentState(1).name, c.arms);
    EXPECT_EQ(animator.GetCurrentState(0).name, c.win ? "Win" : "Idle");
  }
  // A shot kicks the weapon back in the slot and settles; damage flinches the body.
  Transform* weapon = unit.transform().Find(kHand + "/WeaponSlot/Bazooka");
  // Both triggers are set before the same step, to show that the shot on layer 2 and the flinch on
  // layer 0 play side by side.
  animator.SetTrigger("Shoot");
  animator.SetTrigger("Damage");
  // Short enough to catch both states in mid-play; the 0.6 seconds further down let them run out.
  world.Step(0.08);
  EXPECT_EQ(animator.GetCurrentState(2).name, "Shoot");
  EXPECT_EQ(animator.GetCurrentState(0).name, "Damage");
  // The kick goes backwards along the slot's z axis, and the last check wants the weapon back at
  // 0, so that repeated shots do not make it drift.
  EXPECT_LT(weapon->localPosition().z, -0.02f);
  world.Step(0.6);
  EXPECT_EQ(animator.GetCurrentState(2).name, "Rest");
  EXPECT_EQ(animator.GetCurrentState(0).name, "Idle");
  EXPECT_NEAR(weapon->localPosition().z, 0.0f, 1e-4f);
}

// Designers watch every kind fire in the showcase: each unit fires its volleys at the wall
// again and again, and the wall takes the hits (sparks for bullets, blasts for shells).
TEST_F(ShippedModels, EveryShowcaseUnitFiresAtTheWallAgainAndAgain) {
  // The pool lives in the persistent scene with the project context, while the units are looked up
  // in the active scene.
  auto* pool = world.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<ObjectPool>();
  ASSERT_NE(pool, nullptr);
  auto units = world.engine().ActiveScene().Find("Range")->GetComponentsInChildren<fortfire::Unit>();
  // Ten is the five stickmen and five machines together. Attacks are counted by object name, so
  // the units in the range need names that differ.
  ASSERT_EQ(units.size(), 10u);
  std::map<std::string, int> attacks;
  std::map<std::string, bool> wasAttacking;
  int sparks = 0, blasts = 0;
  // Ends the loop early once every unit has begun two attacks and both effects have been seen.
  // Looking up a unit that has not fired yet adds it with a count of 0.
  auto seenEnough = [&] {
    for (auto* unit : units)
      if (attacks[unit->gameObject().name()] < 2) return false;
    return sparks > 0 && blasts > 0;
  };
  // At most 480 steps of 1/60 second, which is 8 seconds of game time. Running out is no failure
  // in itself; the checks after the loop then name the units that fell short.
  for (int frame = 0; frame < 60 * 8 && !seenEnough(); ++frame) {
    world.Step(1.0 / 60.0);
    for (auto* unit : units) {
      const std::string& name = unit->gameObject().name();
      // Counts the start of an attack, not the frames it lasts: off, on, on, off, on makes two.
      // The previous state has to be stored after this comparison.
      if (unit->IsAttacks() && !wasAttacking[name]) ++attacks[name];
      wasAttacking[name] = unit->IsAttacks();
    }
    // Effects go back to the pool when they are done and the count drops again, so the highest
    // value seen is kept; a single look at the end could find none.
    sparks = std::max(sparks, pool->CountOut("SparkFX"));
    blasts = std::max(blasts, pool->CountOut("BlastFX"));
  }
  for (auto* unit : units) EXPECT_GE(attacks[unit->gameObject().name()], 2) << unit->gameObject().name();
  EXPECT_GT(sparks, 0);
  EXPECT_GT(blasts, 0);
}

}  // namespace
