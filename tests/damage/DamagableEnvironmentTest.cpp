/*
 * Walls are added to the enemy fortress as scene text, then one is given far more damage than it
 * can survive, and the tests look at what breaks with it. A fatal hit on a wall's Live marks its
 * environment component destroyed and makes its EnvironmentDestroyer swap the whole model for the
 * cut one. When the wall is set to collapse others, the break spreads to the other wall and takes
 * the fortress's units too.
 */
#include <gtest/gtest.h>

#include "damage/DamagableEnvironment.h"
#include "damage/EnvironmentDestroyer.h"
#include "damage/FractureDamagableEnvironment.h"
#include "damage/Live.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/Unit.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "support/FortressWorld.h"

using namespace fortfire;
using fortfire::testing::FortressWorld;

namespace {

// A wall of the enemy fortress: a whole model, a model cut into two slices, and a lamp (its own
// body) standing on it that is no piece of the wall.
std::string Wall(const std::string& name, const std::string& kind, bool collapsesAll) {
  // The text starts with a comma because it is appended to a list that already has an entry, and
  // so two walls can be joined by plain concatenation. The model references spell out the path
  // from Enemy, so each wall needs a unique name and must sit directly under that object.
  return R"(, { "name": ")" + name + R"(", "layer": "Destructible", "position": [0, 0, 3],
    "components": [ { "type": "BoxCollider", "_size": [4, 2, 1] }, { "type": "Live" },
      { "type": ")" +
         kind + R"(", "_destroyingType": "Light", "_canDestroyOtherEnvironments": )" +
         (collapsesAll ? "true" : "false") +
         (kind == "FractureDamagableEnvironment" ? R"(, "_initializeOnStart": false)" : "") + R"( },
      { "type": "EnvironmentDestroyer", "_entireModel": { "ref": "Enemy/)" +
         name + R"(/Whole" },
        "_devidedModel": { "ref": "Enemy/)" +
         name + R"(/Cut" },
        "_explosionForce": 5, "_explosionRadius": 4 } )" +
         (kind == "FractureDamagableEnvironment" ? R"(, { "type": "PreCutDemolishable" })" : "") + R"( ],
    "children": [ { "name": "Whole" },
      { "name": "Cut", "children": [
        { "name": "A", "position": [-1, 0, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "_size": [1, 1, 1] } ] },
        { "name": "B", "position": [1, 0, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "_size": [1, 1, 1] } ] } ] },
      { "name": "Lamp", "position": [0, 1.5, 0], "components": [ { "type": "Rigidbody", "_isKinematic": true } ] } ] })";
}

// Holds a world with two walls of the same kind and two enemy Tanks. Load must run before the
// lookups, and LiveOf and DestroyerOf expect the object to have the component, as they dereference
// it unchecked.
struct Scenery {
  FortressWorld world;
  void Load(const std::string& kind, bool collapsesAll) {
    world.Load("", {"Tank", "Tank"}, "", "", Wall("Wall1", kind, collapsesAll) + Wall("Wall2", kind, collapsesAll));
    world.Step(0.05);
  }
  platform::GameObject& Find(const std::string& path) { return world.combat().Find(path); }
  Live& LiveOf(const std::string& path) { return *Find(path).GetComponent<Live>(); }
  EnvironmentDestroyer& DestroyerOf(const std::string& path) {
    return *Find(path).GetComponent<EnvironmentDestroyer>();
  }
};

TEST(DamagableEnvironment, OnePieceFallingBringsDownTheWholeFortressInTheSameFrame) {
  Scenery s;
  s.Load("SimpleDamagableEnvironment", true);
  ASSERT_FALSE(s.Find("Enemy/Wall1/Cut").activeSelf()) << "the cut model waits hidden";
  ASSERT_EQ(s.world.Enemy().Units().size(), 2u);
  // No frame is stepped after this hit, so everything checked below has to happen inside the call.
  s.LiveOf("Enemy/Wall1").TryTakeDamage(nullptr, 1000);

  for (const char* wall : {"Enemy/Wall1", "Enemy/Wall2"}) {
    SCOPED_TRACE(wall);
    EXPECT_TRUE(s.Find(wall).GetComponent<DamagableEnvironment>()->Destroyed());
    EXPECT_FALSE(s.Find(std::string(wall) + "/Whole").activeSelf());
    EXPECT_TRUE(s.Find(std::string(wall) + "/Cut").activeSelf());
    const auto slices = s.DestroyerOf(wall).Slices();
    // The wall has three bodies beneath it, A, B and Lamp, but only the two under Cut are counted.
    ASSERT_EQ(slices.size(), 2u) << "only the cut model's bodies are pieces";
    for (auto* slice : slices) {
      EXPECT_FALSE(slice->isKinematic());
      // A and B began as children of Cut; breaking moves them up to the wall itself.
      EXPECT_EQ(slice->transform().parent(), &s.Find(wall).transform());
    }
    EXPECT_TRUE(s.Find(std::string(wall) + "/Lamp").GetComponent<platform::Rigidbody>()->isKinematic())
        << "what stands on the wall is not torn away";
  }
  EXPECT_EQ(s.LiveOf("Enemy/Wall2").Health(), s.LiveOf("Enemy/Wall2").MaxHealth())
      << "pieces brought down with the first keep their health";
  EXPECT_TRUE(s.world.Enemy().Units().empty());
  EXPECT_TRUE(s.world.Enemy().IsDefeat());
  // The collapse stays on the enemy's side.
  EXPECT_EQ(s.world.Player().UnitsPlaces().size(), 3u);
}

// With collapsing switched off, the same hit leaves Wall2 and both Tanks standing.
TEST(DamagableEnvironment, APieceThatDoesNotCollapseTheFortressBreaksAlone) {
  Scenery s;
  s.Load("SimpleDamagableEnvironment", false);
  s.LiveOf("Enemy/Wall1").TryTakeDamage(nullptr, 1000);
  EXPECT_TRUE(s.DestroyerOf("Enemy/Wall1").IsDestroyed());
  EXPECT_FALSE(s.DestroyerOf("Enemy/Wall2").IsDestroyed());
  EXPECT_EQ(s.world.Enemy().Units().size(), 2u);
  EXPECT_FALSE(s.DestroyerOf("Enemy/Wall1").TryDestroy()) << "breaking twice does nothing";
}

TEST(DamagableEnvironment, FractureSceneryGathersItsPartsOnItsFirstBreakWhenToldNotToEarlier) {
  Scenery s;
  s.Load("FractureDamagableEnvironment", true);
  auto* fracture = s.Find("Enemy/Wall1").GetComponent<FractureDamagableEnvironment>();
  // Still false after the step in Load, because the wall's text turns off initializing on start.
  EXPECT_FALSE(fracture->Initialized());
  s.LiveOf("Enemy/Wall1").TryTakeDamage(nullptr, 1000);
  EXPECT_TRUE(fracture->Initialized());
  // Each wall carries one PreCutDemolishable, so a count of 1 shows that Wall1 gathered its own
  // and not the one on Wall2.
  EXPECT_EQ(fracture->DemolishablesCount(), 1u);
  EXPECT_TRUE(fracture->Destroyed());
  EXPECT_TRUE(s.DestroyerOf("Enemy/Wall2").IsDestroyed());
  EXPECT_TRUE(s.world.Enemy().Units().empty());
}

}  // namespace
