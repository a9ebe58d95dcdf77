/*
 * Checks the catalogue of unit kinds and the merge recipes between them, first with small assets
 * written by the test and then with the shipped data. Kinds are found by name, while recipes are
 * matched by the asset itself. Assets are written before the load or restart that should pick them
 * up, because the catalogue is cached for the life of an engine. Malformed kinds must fail on
 * loading, and each shipped kind is spawned, fired and killed in turn.
 */
#include <gtest/gtest.h>

#include <set>

#include "ballistics/Projectile.h"
#include "damage/Live.h"
#include "fortress/MergeRecipe.h"
#include "fortress/MergeRecipesBase.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "platform/core/Scene.h"
#include "platform/data/DataError.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/pool/ObjectPool.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;
using fortfire::testing::World;

namespace {

TEST(UnitCatalogue, RecipesMatchTheVeryKindNotAKindOfTheSameName) {
  CombatWorld world;
  // The copy shares both name and template with the tank and differs only in being another asset,
  // so a recipe lookup that compared names would wrongly find a match for it.
  world.world().WriteAsset("UnitsData/TankCopy.json", R"({ "_name": "Tank", "_template": "units/Tank" })");
  world.world().WriteAsset("UnitsData/BigTank.json", R"({ "_name": "BigTank", "_template": "units/Tank" })");
  world.world().WriteAsset("MergeRecipes/TankToBig.json",
                           R"({ "_mergeUnit": "UnitsData/Tank", "_resultUnit": "UnitsData/BigTank" })");
  world.Load();
  auto* tank = world.Asset<UnitData>("UnitsData/Tank");
  auto* copy = world.Asset<UnitData>("UnitsData/TankCopy");
  ASSERT_NE(MergeRecipesBase::GetMergeRecipeByUnit(tank), nullptr);
  EXPECT_EQ(MergeRecipesBase::GetMergeRecipeByUnit(tank)->ResultUnit()->Name(), "BigTank");
  EXPECT_EQ(MergeRecipesBase::GetMergeRecipeByUnit(copy), nullptr);
  // BigTank appears only as the result of a recipe, never as its input, so it has nothing to merge
  // into.
  EXPECT_EQ(MergeRecipesBase::GetMergeRecipeByUnit(world.Asset<UnitData>("UnitsData/BigTank")), nullptr);
  // The capture has to be in place before the failing lookup below writes its message.
  platform::LogCapture log;
  EXPECT_EQ(UnitsDataBase::GetUnitDataByName("BigTank")->Name(), "BigTank");
  EXPECT_EQ(UnitsDataBase::GetUnitDataByName("Nobody"), nullptr);
  // The 3 matches the kinds in this world: Tank, TankCopy and BigTank.
  EXPECT_TRUE(log.Contains("Getting data with name Nobody, 3, "));
}

TEST(UnitCatalogue, EachRunningGameHasItsOwnCatalogue) {
  CombatWorld first;
  first.Load();
  // Reading the catalogue here fills the cache, without which the restart below would prove
  // nothing.
  ASSERT_EQ(UnitsDataBase::UnitsData().size(), 1u);
  first.world().WriteAsset("UnitsData/Jeep.json", R"({ "_name": "Jeep", "_template": "units/Tank" })");
  first.world().Restart();
  EXPECT_EQ(UnitsDataBase::UnitsData().size(), 2u) << "a new engine must not see the last one's cache";
}

TEST(UnitCatalogue, KindsThatCouldNotFightAreRefusedNamingTheFileAndField) {
  struct Case { const char* json; const char* path; };
  // Each row breaks one rule and gives the JSON path the error must carry. Indices count from
  // zero: in the third row the first volley is valid and the second has no shots, so the path
  // holds /_volleys/1.
  const Case cases[] = {
      {R"({ "_name": "X", "_template": "units/Tank", "_maxHealth": 0 })", "/_maxHealth"},
      {R"({ "_name": "X", "_template": "units/Tank", "_maxHealth": -5 })", "/_maxHealth"},
      {R"({ "_name": "X", "_template": "units/Tank", "_volleys": [ { "_projectile": "Projectiles/Bullet" }, { "_projectile": "Projectiles/Bullet", "_shootsCount": 0 } ] })",
       "/_volleys/1/_shootsCount"},
      {R"({ "_name": "X", "_template": "units/Tank", "_volleys": [ { "_shootsCount": 2 } ] })",
       "/_volleys/0/_projectile"},
      {R"({ "_name": "X", "_template": "units/Nowhere" })", "/_template"},
      {R"({ "_template": "units/Tank" })", "/_name"}};
  int i = 0;
  for (const auto& c : cases) {
    CombatWorld world;
    const std::string path = "UnitsData/Bad" + std::to_string(i++);
    world.world().WriteAsset(path + ".json", c.json);
    try {
      world.Asset<UnitData>(path);
      // Reached only when loading did not throw, which would mean the bad kind was accepted.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const platform::DataError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << c.json;
      // The file is searched for the path rather than compared with it, so an extension or a
      // leading folder does not matter.
      EXPECT_NE(e.file().find(path), std::string::npos) << e.what();
    }
  }
}

TEST(ShippedUnits, EveryKindLoadsBuildsItsUnitAndFiresItsVolleys) {
  World world;
  platform::Engine& engine = world.engine();
  engine.LoadProjectContext("ProjectContext");
  engine.LoadSceneFromTemplate("scenes/RenderDemo");
  const auto kinds = UnitsDataBase::UnitsData();
  EXPECT_GE(kinds.size(), 10u);
  std::set<std::string> names;
  int tops = 0;
  for (auto* kind : kinds) {
    names.insert(kind->Name());
    // A kind that no recipe takes as input is the end of its merge line, and the comparison adds 1
    // for it.
    tops += MergeRecipesBase::GetMergeRecipeByUnit(kind) == nullptr;
    platform::GameObject* object = engine.ActiveScene().container()->Instantiate(kind->Template(), nullptr);
    auto* unit = object->GetComponent<Unit>();
    ASSERT_NE(unit, nullptr) << kind->Name();
    unit->SetData(kind);
    unit->SetFraction(FractionSide::PlayerFortress);
    world.Step(0.1);
    EXPECT_EQ(unit->Live()->Health(), kind->MaxHealth()) << kind->Name();
    int shots = 0;
    unit->OnShootEvent.Subscribe([&] { ++shots; });
    unit->StartAttack({{0, 0, 30}}, 45.0f, 1.0f);
    // Two seconds must be enough for the longest shipped volley, or the shot count below falls
    // short.
    world.Step(2.0);
    EXPECT_EQ(shots, unit->ShootsCount()) << kind->Name();
    // A full lifetime ends even the shots that hit nothing, and the attack may not outlive them.
    world.Step(Projectile::DEFAULT_LIFETIME);
    EXPECT_FALSE(unit->IsAttacks()) << kind->Name();
    // A hit of exactly the remaining health kills the unit, so death is exercised for each kind
    // and no living unit stays behind when the next one spawns.
    unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health());
    world.Step(0.5);
  }
  EXPECT_EQ(names.size(), kinds.size()) << "kind names must be unique";
  EXPECT_EQ(tops, 2) << "two merge lines, each with one top kind";
}

}  // namespace
