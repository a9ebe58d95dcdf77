/*
 * These tests drive a player fortress through buying, merging, moving, killing and adding places,
 * and compare the result in the units on the places, the names kept in the settings store and the
 * ordered list of raised events. The fixture loads the scene first and subscribes afterwards, so
 * the event list starts with what a test itself causes. Tests that buy units as preparation clear
 * the list before the step they measure. The last two tests use no fixture, because they feed in
 * bad data and expect a DataError that points at the offending field.
 */
#include <gtest/gtest.h>

#include "damage/Live.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/SavingUnitPlace.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "platform/data/DataError.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "support/FortressWorld.h"

using namespace fortfire;
using fortfire::testing::FortressWorld;

namespace {

std::string Saved(const std::string& id) { return platform::Settings().GetString("Saved Unit " + id, "<none>"); }

class FortressTest : public ::testing::Test {
 protected:
  // Every test loads the same scene (templates are cached by path): an enemy tank on S1.
  void SetUp() override {
    world.Load("", {"Tank"});
    player = &world.Player();
    player->OnUnitsChangedEvent.Subscribe([this] { events.push_back("units"); });
    player->OnUnitsMergedEvent.Subscribe([this] { events.push_back("merged"); });
    player->OnPlacesChangedEvent.Subscribe([this] { events.push_back("places"); });
    player->OnDefeatEvent.Subscribe([this] { events.push_back("defeat"); });
  }
  UnitPlace& P(int i) { return world.Place("Player/P" + std::to_string(i)); }
  // A refused purchase is recorded as a failure but does not stop the test; the caller then gets
  // whatever the place holds.
  FortressableUnit* Buy(int place, const std::string& kind) {
    EXPECT_TRUE(player->TrySpawnUnit(&P(place), world.Kind(kind))) << kind << " on P" << place;
    return P(place).FortressableUnit();
  }
  // The damage only has to exceed the unit's health, and the null first argument means that no
  // shot is behind it.
  void Kill(FortressableUnit* unit) { unit->Unit()->Live()->TryTakeDamage(nullptr, 1000); }

  FortressWorld world;
  Fortress* player = nullptr;
  std::vector<std::string> events;
};

TEST_F(FortressTest, FirstRunLeavesEverySavingPlaceEmpty) {
  EXPECT_TRUE(player->Units().empty());
  EXPECT_EQ(player->UnitsPlaces().size(), 3u) << "the inactive expansion place is not collected";
  EXPECT_EQ(player->MaxUnitsCount(), 0);
}

// The order of the arguments decides where the result stands: the first unit's place is emptied
// and the second unit's place takes it. Here tanks on P1 and P3 become one BigTank on P3, which
// also brings the fortress to level 2.
TEST_F(FortressTest, TwoEqualUnitsMergeIntoTheRecipeResultOnTheSecondPlace) {
  FortressableUnit* a = Buy(1, "Tank");
  FortressableUnit* b = Buy(3, "Tank");
  EXPECT_EQ(Saved("1"), "Tank");
  EXPECT_EQ(Saved("3"), "Tank");
  events.clear();
  // The raw pointers cannot be tested once their objects are gone, so these references are taken
  // before the merge and turn false on destruction.
  platform::Ref<FortressableUnit> first(a), second(b);

  ASSERT_TRUE(player->TryMergeUnits(a, b));
  EXPECT_FALSE(P(1).IsBusy());
  ASSERT_TRUE(P(3).IsBusy());
  EXPECT_EQ(P(3).FortressableUnit()->Unit()->Data(), world.Kind("BigTank"));
  EXPECT_EQ(Saved("1"), "");
  EXPECT_EQ(Saved("3"), "BigTank");
  // One merge raises "units" a single time although two units leave and one arrives, and "merged"
  // comes after it.
  EXPECT_EQ(events, (std::vector<std::string>{"units", "merged"}));
  EXPECT_EQ(player->Units().size(), 1u);
  EXPECT_EQ(player->Level(), 2);
  world.Step(0.05);
  EXPECT_FALSE(first) << "merged units are destroyed";
  EXPECT_FALSE(second);
}

// CanMergeUnits compares the two units but does not promise a merge: for two "Top" units it
// returns true, yet TryMergeUnits still refuses because no higher kind follows.
TEST_F(FortressTest, RefusedMergesChangeNothing) {
  FortressableUnit* tank = Buy(1, "Tank");
  FortressableUnit* top1 = Buy(2, "Top");
  FortressableUnit* top2 = Buy(3, "Top");
  FortressableUnit* enemyTank = world.UnitOn("Enemy/S1");
  ASSERT_NE(enemyTank, nullptr);

  // The canMerge column is the expected answer of CanMergeUnits alone; TryMergeUnits has to return
  // false in each row.
  struct Case { const char* what; FortressableUnit* first; FortressableUnit* second; bool canMerge; };
  const Case cases[] = {{"different kinds", tank, top1, false},
                        {"a unit dropped on itself", top1, top1, false},
                        {"a unit of another fortress", tank, enemyTank, false},
                        {"a kind at the top of its line", top1, top2, true}};
  // The rows share one world, so a refusal that moved or removed a unit would also spoil the rows
  // after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(player->CanMergeUnits(c.first, c.second), c.canMerge);
    EXPECT_FALSE(player->TryMergeUnits(c.first, c.second));
    EXPECT_EQ(P(1).FortressableUnit(), tank);
    EXPECT_EQ(P(2).FortressableUnit(), top1);
    EXPECT_EQ(P(3).FortressableUnit(), top2);
    EXPECT_EQ(Saved("2"), "Top");
    EXPECT_EQ(Saved("3"), "Top");
  }
}

// Two "TwoShot" units have a recipe, but its result "Broken" cannot be built. The merge must then
// end with the very same unit objects on their old places and the stored names unchanged, so the
// player loses nothing.
TEST_F(FortressTest, AMergeWhoseResultCannotBeBuiltPutsBothUnitsBack) {
  platform::LogCapture log;
  FortressableUnit* a = Buy(1, "TwoShot");
  FortressableUnit* b = Buy(2, "TwoShot");
  EXPECT_FALSE(player->TryMergeUnits(a, b));
  EXPECT_EQ(P(1).FortressableUnit(), a);
  EXPECT_EQ(P(2).FortressableUnit(), b);
  EXPECT_EQ(Saved("1"), "TwoShot");
  EXPECT_EQ(Saved("2"), "TwoShot");
  EXPECT_EQ(player->Units().size(), 2u);
  EXPECT_TRUE(log.Contains("Broken is refused"));
}

TEST_F(FortressTest, MovingAUnitSavesBothPlacesAndIsRefusedOntoABusyPlace) {
  FortressableUnit* a = Buy(1, "Tank");
  Buy(2, "Top");
  EXPECT_FALSE(player->TrySwitchUnitPlace(a, &P(2)));
  EXPECT_EQ(P(1).FortressableUnit(), a);
  // Buying raises "units", so the list is emptied here; that it is still empty at the end shows
  // that a move raises none of the four events.
  events.clear();
  ASSERT_TRUE(player->TrySwitchUnitPlace(a, &P(3)));
  EXPECT_FALSE(P(1).IsBusy());
  EXPECT_EQ(P(3).FortressableUnit(), a);
  EXPECT_EQ(a->Place(), &P(3));
  EXPECT_EQ(Saved("1"), "");
  EXPECT_EQ(Saved("3"), "Tank");
  EXPECT_TRUE(events.empty());
}

// What a kill right after any commit would leave on disk: a merge and a move save their places
// together, so no commit ever shows a unit gone without its result.
TEST_F(FortressTest, AMergeAndAMoveAreEachSavedInOneTransaction) {
  FortressableUnit* a = Buy(1, "Tank");
  FortressableUnit* b = Buy(3, "Tank");
  std::vector<std::string> seen;
  // Each commit appends one snapshot of the three places as "P1|P2|P3", so the length of the list
  // is the number of commits. A merge saved in two steps would show up as two entries.
  platform::Settings().SetCommitObserver([&] { seen.push_back(Saved("1") + "|" + Saved("2") + "|" + Saved("3")); });
  ASSERT_TRUE(player->TryMergeUnits(a, b));
  EXPECT_EQ(seen, (std::vector<std::string>{"|<none>|BigTank"}))
      << "one commit: both sources emptied, the result placed";
  seen.clear();
  ASSERT_TRUE(player->TrySwitchUnitPlace(P(3).FortressableUnit(), &P(2)));
  // The observer captures the local list by reference and has to be removed before that list goes
  // out of scope.
  platform::Settings().SetCommitObserver(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"|BigTank|"}));
}

// A dead unit still occupies its place, but it can be neither argument of a merge and cannot be
// moved. Each death raises "units"; only the one that leaves no living unit adds "defeat", giving
// units, units, defeat for two kills.
TEST_F(FortressTest, DeadUnitsNeitherMoveNorMergeAndTheLastDeathIsADefeat) {
  FortressableUnit* a = Buy(1, "Tank");
  FortressableUnit* b = Buy(2, "Tank");
  events.clear();
  Kill(a);
  EXPECT_EQ(events, (std::vector<std::string>{"units"}));
  EXPECT_TRUE(P(1).IsBusy()) << "a dead unit stays on its place";
  EXPECT_FALSE(player->CanMergeUnits(a, b));
  EXPECT_FALSE(player->CanMergeUnits(b, a));
  EXPECT_FALSE(player->TrySwitchUnitPlace(a, &P(3)));
  EXPECT_FALSE(player->IsDefeat());
  Kill(b);
  EXPECT_EQ(events, (std::vector<std::string>{"units", "units", "defeat"}));
  EXPECT_TRUE(player->IsDefeat());
  EXPECT_EQ(events.size(), 3u) << "a defeat already raised is not raised again by the check";
  EXPECT_EQ(Saved("1"), "Tank") << "death changes nothing in the layout";
}

// IsDefeat is more than a getter: with no units and no defeat raised yet, the first call raises
// the event itself. The second call returns the same answer silently.
TEST_F(FortressTest, ASideThatNeverHadUnitsSaysItIsDefeatedWhenFirstAsked) {
  EXPECT_TRUE(player->IsDefeat());
  EXPECT_TRUE(player->IsDefeat());
  EXPECT_EQ(events, (std::vector<std::string>{"defeat"}));
}

TEST_F(FortressTest, BuyingRaisesUnitsChangedButKeepsMaxUnitsCountAndRefusesBadRequests) {
  Buy(1, "Tank");
  EXPECT_EQ(events, (std::vector<std::string>{"units"}));
  // A purchase leaves this count alone, whereas units restored from the store or found on a newly
  // added place do raise it.
  EXPECT_EQ(player->MaxUnitsCount(), 0);
  events.clear();
  EXPECT_FALSE(player->TrySpawnUnit(&P(1), world.Kind("Top"))) << "busy place";
  EXPECT_FALSE(player->TrySpawnUnit(&P(2), nullptr)) << "no kind";
  EXPECT_FALSE(player->TrySpawnUnit(&world.Place("Enemy/S1"), world.Kind("Tank"))) << "another fortress's place";
  // The kind is known but its template yields no unit, so this fails later than the other
  // requests; the name must not reach the store before the unit exists.
  EXPECT_FALSE(player->TrySpawnUnit(&P(3), world.Kind("Broken"))) << "a template without a unit";
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Saved("1"), "Tank");
  EXPECT_EQ(Saved("2"), "<none>");
  EXPECT_EQ(Saved("3"), "<none>") << "nothing is stored for a unit that was never built";
}

TEST_F(FortressTest, AnExpansionPlaceWithASavedUnitRaisesPlacesThenUnitsAndCountsIt) {
  // The name has to be in the store before the place is added, because adding the place is what
  // restores its unit.
  platform::Settings().SetString("Saved Unit E1", "Tank");
  auto& expansion = world.Place("Player/E1");
  ASSERT_TRUE(player->TryAddPlace(&expansion));
  EXPECT_EQ(events, (std::vector<std::string>{"places", "units"}));
  EXPECT_TRUE(expansion.gameObject().activeSelf());
  EXPECT_EQ(player->MaxUnitsCount(), 1);
  EXPECT_EQ(player->Units().size(), 1u);
  events.clear();
  // Adding the same place twice is refused, which keeps its unit from being counted again.
  EXPECT_FALSE(player->TryAddPlace(&expansion));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(player->MaxUnitsCount(), 1);
}

TEST_F(FortressTest, TheLayoutComesBackFromTheStoreAndUnknownNamesLeaveAPlaceEmpty) {
  platform::Settings().SetString("Saved Unit 1", "BigTank");
  platform::Settings().SetString("Saved Unit 2", "NoSuchKind");
  // Loading again stands in for a restart: the names written above are read while the places are
  // set up.
  world.Load("", {"Tank"});
  // The fortress is fetched anew because the fixture's pointer was taken from the first load.
  Fortress& f = world.Player();
  ASSERT_TRUE(world.Place("Player/P1").IsBusy());
  EXPECT_EQ(world.UnitOn("Player/P1")->Unit()->Data(), world.Kind("BigTank"));
  EXPECT_FALSE(world.Place("Player/P2").IsBusy());
  EXPECT_EQ(Saved("2"), "NoSuchKind") << "a stale name stays until something is placed";
  // Only P1 counts, since the unknown name on P2 produced no unit.
  EXPECT_EQ(f.MaxUnitsCount(), 1);
}

TEST_F(FortressTest, UnitsWearTheSideMaterialAndTheSkinOnceItIsSet) {
  FortressableUnit* a = Buy(1, "Tank");
  auto& body = world.combat().Get<platform::MeshRenderer>("Player/P1/Tank/Model/Body");
  EXPECT_EQ(body.materials()[0], player->UnitsViewMaterial());
  platform::Material skin(platform::Color{1, 0.8f, 0, 1});
  platform::LogCapture log;
  // The skin replaces the side material on units already standing, and the tank bought further
  // down gets it as well. Setting the same skin again is recognised and logs no update.
  player->SetSkinMaterial(&skin);
  EXPECT_EQ(body.materials()[0], &skin);
  EXPECT_NE(body.materials()[1], &skin) << "only the team slot changes";
  EXPECT_TRUE(log.Contains("SkinMaterial updated"));
  log.Clear();
  player->SetSkinMaterial(&skin);
  EXPECT_FALSE(log.Contains("SkinMaterial updated"));
  Buy(2, "Tank");
  EXPECT_EQ(world.combat().Get<platform::MeshRenderer>("Player/P2/Tank/Model/Body").materials()[0], &skin);
  (void)a;
}

// The tank came with the scene rather than from a purchase, yet it must carry its fortress's side,
// material and attack power range, and it counts towards MaxUnitsCount.
TEST_F(FortressTest, AUnitOnAnEnemyPlaceTakesTheEnemySideColourAndPowerClamp) {
  Fortress& enemy = world.Enemy();
  FortressableUnit* unit = world.UnitOn("Enemy/S1");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Unit()->Fraction(), FractionSide::EnemyFortress);
  EXPECT_EQ(unit->Fortress(), &enemy);
  EXPECT_EQ(world.combat().Get<platform::MeshRenderer>("Enemy/S1/Tank/Model/Body").materials()[0],
            enemy.UnitsViewMaterial());
  ASSERT_TRUE(unit->Unit()->AttackPowerRange().has_value());
  EXPECT_FLOAT_EQ(unit->Unit()->AttackPowerRange()->MinValue(), enemy.AttackPowerInterval().MinValue());
  EXPECT_EQ(enemy.MaxUnitsCount(), 1);
}

TEST(FortressData, BadFortressDataIsALoadErrorNamingTheField) {
  struct Case { const char* what; std::string extra; const char* field; };
  const Case cases[] = {
      {"too few bomb offsets", R"(, "_nukesCount": 2.5, "_nukePoints": [[0,0,0],[1,0,0]])", "_nukePoints"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own world, since the load is expected to break off partway.
    FortressWorld world;
    try {
      world.Load(c.extra);
      // This is reached only if the bad data was accepted; an exception of another type is not
      // caught below and fails the test too.
      ADD_FAILURE() << "loaded";
    } catch (const platform::DataError& e) {
      EXPECT_NE(e.jsonPath().find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Player"), std::string::npos) << e.what();
    }
  }
}

TEST(FortressData, AUnitKindWhoseTemplateNamesItsOwnKindIsRefused) {
  FortressWorld world;
  // The template presets the kind "Tank" while the kind "Sneaky" refers to that template, so the
  // two would disagree about what the unit is.
  world.combat().world().WriteAsset("units/Sneaky.json", R"({ "name": "Sneaky", "components": [
      { "type": "Live" }, { "type": "TechnicUnit", "_defaultData": "UnitsData/Tank" } ] })");
  world.combat().world().WriteAsset("Kinds/Sneaky.json",
                                    R"({ "_name": "Sneaky", "_template": "units/Sneaky", "_volleys": [] })");
  // The load stays outside the try block because it must succeed; only the request for the bad
  // kind may throw.
  world.Load();
  try {
    world.combat().Asset<UnitData>("Kinds/Sneaky");
    ADD_FAILURE() << "loaded";
  } catch (const platform::DataError& e) {
    // The path points at the field of the kind that refers to the template, while the message
    // names the conflicting field inside it.
    EXPECT_EQ(e.jsonPath(), "/_template");
    EXPECT_NE(std::string(e.what()).find("_defaultData"), std::string::npos) << e.what();
    EXPECT_NE(e.file().find("Sneaky"), std::string::npos);
  }
}

}  // namespace
