// The giant monster on a small stand: its throw and what guards it, its damage, its melee readiness
// and the boss events it passes on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "bosses/Kaiju.h"
#include "bosses/KaijuBoss.h"
#include "bosses/KaijuProjectile.h"
#include "contracts/ITarget.h"
#include "damage/Live.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/pool/ObjectPool.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;

namespace fortfire::testing {
// Something to throw at.
class TestTarget : public platform::Behaviour, public ITarget {
 public:
  // It registers no fields, so the stand names the type alone and the target's place comes from
  // its transform.
  static void Describe(platform::Reflect<TestTarget>&) {}
  platform::Vector3 Position() const override { return transform().position(); }
};
PLATFORM_COMPONENT(TestTarget);
}  // namespace fortfire::testing

namespace {

// Builds the scene text with the far attacks spliced in as raw JSON, so the argument must be a
// complete array, "[]" included. The monster is turned half round to face the target 40 units away
// down negative z, which lies inside its attack interval of 38 to 42. The tower stands 3 units to
// the side, for the melee test.
std::string Stand(const std::string& farAttacks) {
  return R"([
    { "name": "Target", "position": [0, 0, -40], "components": [ { "type": "TestTarget" } ] },
    { "name": "Tower", "position": [3, 0, 0], "components": [ { "type": "Live", "_maxHealth": 100 },
      { "type": "SimpleDamagableEnvironment", "_destroyingType": "Heavy", "_canDestroyOtherEnvironments": false } ] },
    { "name": "Kaiju", "rotation": [0, 180, 0], "components": [
      { "type": "CharacterController", "_radius": 1, "_height": 4, "_center": [0, 2, 0] },
      { "type": "CharacterMovement" }, { "type": "CustomPathAgent" },
      { "type": "Kaiju", "_maxHealth": 100, "_damage": 40, "_attackDelay": 1, "_farAttackDelay": 0.5,
        "_attackDistanceInterval": { "_minValue": 38, "_maxValue": 42 }, "_hitLayers": ["Ground"],
        "_targetTowers": [ { "ref": "Tower" } ], "_farAttacks": )" + farAttacks + R"( },
      { "type": "KaijuStatesController" }, { "type": "KaijuBoss" } ],
      "children": [ { "name": "Hand", "position": [0, 5, 0] } ] } ])";
}

// Both throws leave the same hand with the same projectile data. They differ in angle and
// animation number, and the number is what a test reads to tell which one was chosen.
const char* const kTwoThrows = R"([
  { "_projectileData": "Projectiles/Grenade", "_projectileSpawnPoint": { "ref": "Kaiju/Hand" }, "_angle": 40, "_animationNumber": 0 },
  { "_projectileData": "Projectiles/Grenade", "_projectileSpawnPoint": { "ref": "Kaiju/Hand" }, "_angle": 55, "_animationNumber": 1 } ])";

class KaijuTest : public ::testing::Test {
 protected:
  // The scene is loaded and stepped before the pointers are fetched, because they point into that
  // scene. Boss and monster events go into one list, so a test can check their order relative to
  // each other as well as how often each fires.
  void Load(const std::string& farAttacks = kTwoThrows) {
    world.Load(Stand(farAttacks));
    world.Step(0.05);
    kaiju = &world.Get<Kaiju>("Kaiju");
    boss = &world.Get<KaijuBoss>("Kaiju");
    boss->SetTarget(&world.Get<fortfire::testing::TestTarget>("Target"));
    boss->OnStartAttackEvent.Subscribe([this] { events.push_back("start"); });
    boss->OnEndAttackEvent.Subscribe([this] { events.push_back("end"); });
    boss->OnDefeatEvent.Subscribe([this] { events.push_back("defeat"); });
    kaiju->OnDeadEvent.Subscribe([this] { events.push_back("dead"); });
  }
  // Takes a pooled bullet 30 units above the monster and gives it its data and side but never
  // launches it. The tests pass it to TryTakeDamage by hand, so the result depends on the side and
  // the damage given, not on a flight.
  Projectile* Shot(FractionSide side) {
    auto* object = world.engine().ActiveScene().Find("Kaiju");
    auto* pool =
        world.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
    auto* shot =
        pool->Get("Bullets", object->transform().position() + platform::Vector3(0, 30, 0))->GetComponent<Projectile>();
    shot->Initialize(world.Asset<ProjectileData>("Projectiles/Bullet"), side);
    return shot;
  }
  CombatWorld world;
  Kaiju* kaiju = nullptr;
  KaijuBoss* boss = nullptr;
  std::vector<std::string> events;
};

// The start event marks the throw, not the permission: nothing is recorded at 0.3 seconds, and at
// 0.6 the delay of 0.5 is over.
TEST_F(KaijuTest, ATurnWaitsThenThrowsOneProjectileAndEndsWhenItLands) {
  Load();
  boss->SetIsCanAttack(true);
  boss->SetIsCanAttack(true);  // a second permission replaces the first: still one throw
  world.Step(0.3);
  EXPECT_TRUE(events.empty()) << "the throw waits its delay";
  world.Step(0.3);
  ASSERT_EQ(events, std::vector<std::string>{"start"});
  ASSERT_EQ(kaiju->LaunchedProjectiles().size(), 1u);
  EXPECT_EQ(kaiju->LaunchedProjectiles()[0]->Fraction(), FractionSide::Boss);
  // Permission is withdrawn with the projectile in the air. The end event must still come, and no
  // further start may slip into the list.
  boss->SetIsCanAttack(false);
  // Waits for the second event, with a limit of 600 frames, or ten seconds, so that a lost landing
  // fails the check below instead of hanging the test.
  for (int i = 0; i < 600 && events.size() < 2; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_TRUE(kaiju->LaunchedProjectiles().empty());
}

// No single turn is expected to use a particular throw, so the numbers seen are gathered in a set.
// The loop stops as soon as both have appeared, or after 40 turns.
TEST_F(KaijuTest, BothThrowsAreChosenOverManyTurns) {
  Load();
  std::set<int> numbers;
  for (int turn = 0; turn < 40 && numbers.size() < 2; ++turn) {
    kaiju->StartLongAttack();
    if (kaiju->CurrentFarAttack()) numbers.insert(kaiju->CurrentFarAttack()->AnimationNumber());
    // Each throw is played out before the next turn begins, so a new choice is not asked for
    // during an attack.
    for (int i = 0; i < 600 && kaiju->IsAttacks(); ++i) world.Step(1.0 / 60);
  }
  EXPECT_EQ(numbers, (std::set<int>{0, 1}));
}

TEST_F(KaijuTest, ATurnThatCanThrowNothingStillStartsAndEnds) {
  struct Case { const char* name; std::string farAttacks; bool target; };
  const Case cases[] = {{"no far attacks", "[]", true}, {"no target", kTwoThrows, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // The scene is loaded here rather than through Load(), which would set a target in both cases.
    // The events are taken from the monster itself, since no boss pointer is fetched.
    world.Load(Stand(c.farAttacks));
    world.Step(0.05);
    kaiju = &world.Get<Kaiju>("Kaiju");
    kaiju->OnStartAttackEvent.Subscribe([this] { events.push_back("start"); });
    kaiju->OnEndAttackEvent.Subscribe([this] { events.push_back("end"); });
    if (c.target) kaiju->SetTarget(&world.Get<fortfire::testing::TestTarget>("Target"));
    kaiju->SetIsCanAttack(true);
    // One second is twice the throw delay, enough for the empty turn to start and end.
    world.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(kaiju->LaunchedProjectiles().empty());
  }
}

// Health goes 100, 100, 100, 90, 80 over the four sides: a refused blow returns false and costs
// nothing.
TEST_F(KaijuTest, OnlyThePlayersSideHurtsItAndALethalBlowDefeatsItOnce) {
  Load();
  struct Case { FractionSide side; bool hurts; };
  const Case cases[] = {{FractionSide::EnemyFortress, false}, {FractionSide::Boss, false},
                        {FractionSide::PlayerHelperFortress, true}, {FractionSide::PlayerFortress, true}};
  int health = kaiju->Health();
  for (const auto& c : cases) {
    EXPECT_EQ(kaiju->TryTakeDamage(Shot(c.side), 10), c.hurts) << platform::EnumName(c.side);
    if (c.hurts) health -= 10;
    EXPECT_EQ(kaiju->Health(), health);
  }
  EXPECT_FALSE(kaiju->TryTakeDamage(nullptr, 10)) << "a blow without a projectile";
  // The blow of 500 meets 80 health, and the result stops at 0 instead of going to -420.
  EXPECT_TRUE(kaiju->TryTakeDamage(Shot(FractionSide::PlayerFortress), 500));
  EXPECT_EQ(kaiju->Health(), 0);
  // The order is part of the check: the boss reports its defeat before the monster reports its
  // death, and the later blow adds neither again.
  EXPECT_EQ(events, (std::vector<std::string>{"defeat", "dead"}));
  EXPECT_TRUE(boss->IsDefeat());
  EXPECT_FALSE(kaiju->TryTakeDamage(Shot(FractionSide::PlayerFortress), 10));
  boss->SetIsCanAttack(true);
  world.Step(2);
  EXPECT_EQ(kaiju->StateName(), "Dead") << "no turn takes it out of its fall";
  EXPECT_EQ(events, (std::vector<std::string>{"defeat", "dead"})) << "and it throws nothing";
}

TEST_F(KaijuTest, ItsReadinessIsItsMeleeRhythmAndItsBlowsBringTheTowerDown) {
  Load();
  EXPECT_FALSE(boss->IsCanAttack()) << "no tower chosen yet";
  boss->SetIsCanAttack(true);
  EXPECT_FALSE(boss->IsCanAttack()) << "read as melee readiness, not as the last value given";
  boss->SetIsCanAttack(false);
  // Choosing a tower is what makes the monster ready. Permission has just been withdrawn, so the
  // readiness read below cannot come from it.
  kaiju->StartAttack();
  ASSERT_NE(kaiju->TargetTower(), nullptr);
  EXPECT_TRUE(boss->IsCanAttack());
  // The tower stands within reach: the monster strikes at once and then once a second.
  for (int i = 0; i < 300 && kaiju->TowersStanding() > 0; ++i) world.Step(1.0 / 60);
  // Blows at about 0, 1 and 2 seconds take the tower from 100 to 60, to 20 and then down. The loop
  // allows five seconds for this.
  EXPECT_EQ(kaiju->TowersStanding(), 0) << "three blows of 40 fell a tower of 100";
  world.Step(2);
  EXPECT_EQ(kaiju->StateName(), "Attack") << "with no tower left it stands and does nothing more";
  boss->Win();
  EXPECT_FALSE(boss->IsDefeat());
}

TEST(KaijuProjectileTest, ShowsTheModelOfItsColourAlone) {
  CombatWorld world;
  world.Load(R"([ { "name": "Rock", "components": [ { "type": "KaijuProjectile", "_blueModel": { "ref": "Rock/Blue" },
      "_redModel": { "ref": "Rock/Red" }, "_greenModel": { "ref": "Rock/Green" } } ],
      "children": [ { "name": "Blue", "active": false }, { "name": "Red" }, { "name": "Green" } ] } ])");
  auto& rock = world.Get<KaijuProjectile>("Rock");
  // The blue model is authored switched off although blue is the starting colour. Were the models
  // applied again for an unchanged colour, it would switch on and the check would fail.
  rock.SetColor(ProjectileColor::Blue);
  EXPECT_FALSE(world.Find("Rock/Blue").activeSelf()) << "blue is the colour it has: nothing changes";
  // Red was authored on, so finding it off shows that a real change also hides the models of the
  // other colours.
  rock.SetColor(ProjectileColor::Green);
  EXPECT_FALSE(world.Find("Rock/Blue").activeSelf());
  EXPECT_FALSE(world.Find("Rock/Red").activeSelf());
  EXPECT_TRUE(world.Find("Rock/Green").activeSelf());
}

}  // namespace
