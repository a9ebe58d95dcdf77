/*
 * Drives ObjectPool through an engine world whose prefabs and scenes are JSON assets. The fixture
 * writes those assets, builds one pool that outlives scene loads, and the tests then take, release
 * and change scenes around it. Small probe components record the pool's callbacks or hold an
 * injected service, which shows when an instance was told something and which level it was built
 * for. Assets are written before anything loads a template or scene that names them.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Installer.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/ObjectPool.h"
#include "support/World.h"

using namespace platform;

namespace pooltest {

// A service each level binds for itself, numbered by the level that made it.
struct LevelService {
  // Static, so the count runs on through every test in the process; an id tells services apart but
  // has no fixed starting value within a test.
  static inline int made = 0;
  int id = ++made;
};

class LevelServiceInstaller : public MonoInstaller {
 public:
  // The binding goes into the container handed in, so each scene with this installer offers its
  // own service.
  void InstallBindings(Container& c) override { c.BindSingle<LevelService>(); }
  static void Describe(Reflect<LevelServiceInstaller>&) {}
};
PLATFORM_COMPONENT(LevelServiceInstaller);

// Counts the pool's calls and remembers the service it was given.
class PoolProbe : public Behaviour, public IPoolable {
 public:
  int taken = 0, returned = 0;
  bool activeWhenTaken = false, activeWhenReturned = false;
  LevelService* service = nullptr;
  // The active flag is sampled during the call and overwritten by the next take. An object under
  // an inactive child reads false here even when its root is active.
  void OnTakenFromPool() override {
    ++taken;
    activeWhenTaken = gameObject().activeInHierarchy();
  }
  void OnReturnedToPool() override {
    ++returned;
    activeWhenReturned = gameObject().activeInHierarchy();
  }
  static void Describe(Reflect<PoolProbe>&) {}
};
PLATFORM_COMPONENT(PoolProbe);

class ServedProbe : public Behaviour {
 public:
  LevelService* service = nullptr;
  // Declares the field as an injected dependency, so the container that builds the object decides
  // which service it points to.
  static void Describe(Reflect<ServedProbe>& r) { r.Inject(&ServedProbe::service); }
};
PLATFORM_COMPONENT(ServedProbe);

}  // namespace pooltest

namespace {

// GoogleTest makes a new fixture for each test, so counts and added pools don't carry over.
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Glow starts inactive so that the tests can tell whether callbacks reach components on
    // inactive children too.
    world.WriteAsset("fx/Spark.json", R"({"name": "Spark", "components": [{"type": "PoolProbe"}],
        "children": [{"name": "Glow", "active": false, "components": [{"type": "PoolProbe"}]}]})");
    world.WriteAsset("fx/Served.json", R"({"name": "Served", "components": [{"type": "ServedProbe"}]})");
    world.WriteAsset("Pool.json", R"({"name": "Pool", "components": [{"type": "ObjectPool",
        "_pools": [{"name": "sparks", "template": "fx/Spark", "preload": 2}]}]})");
    world.WriteAsset("scenes/Level.json", R"({"name": "Level", "children": [{"name": "Holder"}]})");
    world.WriteAsset("scenes/Served.json", R"({"name": "Served",
        "children": [{"name": "Installer", "components": [{"type": "LevelServiceInstaller"}]}]})");
    Engine& e = world.engine();
    // Built from the project container rather than a scene, then kept across loads; without the
    // second step the pool could not be used to watch a scene go.
    GameObject* root = e.ProjectContainer().Instantiate(e.Templates().Load("Pool"), nullptr);
    e.DontDestroyOnLoad(*root);
    pool = root->GetComponent<ObjectPool>();
  }
  // The true argument includes inactive objects, without which Glow's probe would be missed. The
  // root's own probe comes first, and the tests rely on that when they index 0.
  std::vector<pooltest::PoolProbe*> Probes(GameObject& g) {
    return g.GetComponentsInChildren<pooltest::PoolProbe>(true);
  }
  fortfire::testing::World world{"temp"};
  ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, HandsOutPreloadedInstancesAndTakesThemBack) {
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->CountIn("sparks"), 2);
  GameObject* a = pool->Get("sparks", {1, 2, 3});
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
  GameObject* b = pool->Get("sparks", {0, 0, 0});
  GameObject* c = pool->Get("sparks", {0, 0, 0});  // grows past the preload
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(pool->CountOut("sparks"), 3);
  pool->Release(*a);
  EXPECT_FALSE(a->activeSelf());
  // b and c are still out, so a is the only instance waiting and no reuse order could give
  // another.
  EXPECT_EQ(pool->Get("sparks", {0, 0, 0}), a);  // reused, not remade
  // An unknown pool name gives null rather than an exception, so callers have to check.
  EXPECT_EQ(pool->Get("nothing", {0, 0, 0}), nullptr);
}

TEST_F(ObjectPoolTest, InstancesOutComeBackWhenTheirSceneUnloads) {
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Level");
  GameObject* a = pool->Get("sparks", {0, 0, 0});
  // Parenting under Holder is what puts the instance at risk, since destroying a parent normally
  // destroys its children.
  a->transform().SetParent(&scene.Find("Holder")->transform());
  // The Ref turns false once its object is destroyed, so it can be tested before the raw pointer
  // is used again.
  Ref<GameObject> ref(a);
  world.engine().LoadSceneFromTemplate("scenes/Level");  // the old scene and Holder go
  ASSERT_TRUE(ref) << "a pooled instance must survive its borrower's scene";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->CountOut("sparks"), 0);
  // One of the two preloaded instances was out; it counts as waiting again and no replacement was
  // made.
  EXPECT_EQ(pool->CountIn("sparks"), 2);
  // A return forced by the unload calls the component just as Release does.
  EXPECT_EQ(Probes(*a)[0]->returned, 1);
}

TEST_F(ObjectPoolTest, EveryPoolableComponentHearsEachTakeAndReturn) {
  GameObject* a = pool->Get("sparks", {0, 0, 0});
  auto probes = Probes(*a);
  ASSERT_EQ(probes.size(), 2u) << "the inactive child's component is called too";
  for (auto* p : probes) EXPECT_EQ(p->taken, 1);
  EXPECT_TRUE(probes[0]->activeWhenTaken) << "taken objects are active when told";
  pool->Release(*a);
  pool->Release(*a);  // already back: not told twice
  for (auto* p : probes) EXPECT_EQ(p->returned, 1);
  EXPECT_TRUE(probes[0]->activeWhenReturned) << "told before it is put away";
  // Two instances wait here, the untouched preloaded one and a, so this also shows that the one
  // just returned is handed out first.
  ASSERT_EQ(pool->Get("sparks", {0, 0, 0}), a);
  EXPECT_EQ(probes[0]->taken, 2);
}

TEST_F(ObjectPoolTest, ReleaseKeepsTheWorldPose) {
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Level");
  Transform& holder = scene.Find("Holder")->transform();
  holder.SetPosition({10, 0, 0});
  GameObject* a = pool->Get("sparks", {1, 2, 3});
  // Keeping the world pose gives a local offset of (-9, 2, 3) under a holder at (10, 0, 0). Moving
  // the holder to (20, 5, 0) then carries the instance to (11, 7, 3), the position expected after
  // release.
  a->transform().SetParent(&holder, true);
  holder.SetPosition({20, 5, 0});  // carried along while it was out
  pool->Release(*a);
  EXPECT_EQ(a->transform().parent(), &pool->transform());
  EXPECT_EQ(a->transform().position(), Vector3(11, 7, 3));
}

TEST_F(ObjectPoolTest, InstancesAreBuiltWithTheTakingScenesServices) {
  // A preload of 0 builds nothing yet, so the first instance is made only once a scene has bound a
  // LevelService.
  ASSERT_TRUE(pool->TryAddPool({"served", world.engine().Templates().Load("fx/Served"), 0}));
  world.engine().LoadSceneFromTemplate("scenes/Served");
  GameObject* first = pool->Get("served", {0, 0, 0});
  ASSERT_NE(first, nullptr);
  auto* service = first->GetComponent<pooltest::ServedProbe>()->service;
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service, world.engine().ActiveScene().container()->TryResolve<pooltest::LevelService>());
  pool->Release(*first);
  // Taken after the release, so it follows an instance that is waiting in the pool, not one in
  // use.
  Ref<GameObject> firstRef(first);

  world.engine().LoadSceneFromTemplate("scenes/Served");
  // The pool itself survives the load, but keeping this instance would leave its service pointer
  // aimed at the old level's object.
  EXPECT_FALSE(firstRef) << "an instance built for a level goes with it and its services";
  EXPECT_EQ(pool->CountIn("served"), 0);
  GameObject* second = pool->Get("served", {0, 0, 0});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<pooltest::ServedProbe>()->service,
            world.engine().ActiveScene().container()->TryResolve<pooltest::LevelService>());
}

// Unlike the fixture's pool, this one belongs to the scene: it finds the level's service, and its
// instance, though still out, goes when the next scene loads.
TEST_F(ObjectPoolTest, APoolInALevelServesThatLevel) {
  world.WriteAsset("scenes/WithPool.json", R"({"name": "WithPool",
      "children": [{"name": "Installer", "components": [{"type": "LevelServiceInstaller"}]},
                   {"name": "Pool", "components": [{"type": "ObjectPool",
          "_pools": [{"name": "served", "template": "fx/Served", "preload": 1}]}]}]})");
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/WithPool");
  auto* levelPool = scene.Find("Pool")->GetComponent<ObjectPool>();
  GameObject* g = levelPool->Get("served", {0, 0, 0});
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->GetComponent<pooltest::ServedProbe>()->service, nullptr);
  Ref<GameObject> ref(g);
  world.engine().LoadSceneFromTemplate("scenes/Level");
  EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, PoolsAddedWhileRunning) {
  const Prefab spark = world.engine().Templates().Load("fx/Spark");
  const Prefab served = world.engine().Templates().Load("fx/Served");
  ASSERT_TRUE(pool->TryAddPool({"more", spark, 3}));
  EXPECT_EQ(pool->CountIn("more"), 3);
  // Same name and same template count as success without preloading again, so the count stays 3
  // instead of becoming 6.
  EXPECT_TRUE(pool->TryAddPool({"more", spark, 3})) << "the same pool again changes nothing";
  EXPECT_EQ(pool->CountIn("more"), 3);
  // Get finds a pool by name alone, so one name can't stand for two templates.
  EXPECT_FALSE(pool->TryAddPool({"more", served, 0})) << "a name already taken by another template";
  EXPECT_FALSE(pool->TryAddPool({"", spark, 0}));
  EXPECT_FALSE(pool->TryAddPool({"none", Prefab(), 0}));
  EXPECT_FALSE(pool->TryAddPool({"negative", spark, -1}));
  EXPECT_FALSE(pool->HasPool("none"));
}

// Bad JSON entries throw DataError, where TryAddPool returns false. The path holds the entry's
// index, and for a duplicate name it points at the later entry.
TEST_F(ObjectPoolTest, BadPoolDataNamesTheEntry) {
  struct Case {
    const char* pools;
    const char* path;
  } cases[] = {
      {R"([{"template": "fx/Spark"}])", "/components/0/_pools/0/name"},
      {R"([{"name": "a", "template": "fx/Spark"}, {"name": "b"}])", "/components/0/_pools/1/template"},
      {R"([{"name": "a", "template": "fx/Spark", "preload": -2}])", "/components/0/_pools/0/preload"},
      {R"([{"name": "a", "template": "fx/Spark"}, {"name": "a", "template": "fx/Served"}])",
       "/components/0/_pools/1/name"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A separate asset name per case keeps one case from loading another's template.
    const std::string path = "BadPool" + std::to_string(n++);
    world.WriteAsset(
        path + ".json",
        std::string(R"({"name": "Bad", "components": [{"type": "ObjectPool", "_pools": )") + c.pools + "}]}");
    // Loading and instantiating are both inside the try, so the error may come from either step.
    try {
      world.engine().ProjectContainer().Instantiate(world.engine().Templates().Load(path), nullptr);
      ADD_FAILURE() << c.pools << " was accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}

}  // namespace
