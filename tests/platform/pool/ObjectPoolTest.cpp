#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/pool/ObjectPool.h"
#include "support/World.h"

using namespace platform;

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteAsset("fx/Spark.json", R"({"name": "Spark"})");
    world.WriteAsset("Pool.json", R"({"name": "Pool", "components": [{"type": "ObjectPool",
        "_pools": [{"name": "sparks", "template": "fx/Spark", "preload": 2}]}]})");
    world.WriteAsset("scenes/Level.json", R"({"name": "Level", "children": [{"name": "Holder"}]})");
    Engine& e = world.engine();
    GameObject* root = e.ProjectContainer().Instantiate(e.Templates().Load("Pool"), nullptr);
    e.DontDestroyOnLoad(*root);
    pool = root->GetComponent<ObjectPool>();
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
  EXPECT_EQ(pool->Get("sparks", {0, 0, 0}), a);  // reused, not remade
  EXPECT_EQ(pool->Get("nothing", {0, 0, 0}), nullptr);
}

TEST_F(ObjectPoolTest, InstancesOutComeBackWhenTheirSceneUnloads) {
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Level");
  GameObject* a = pool->Get("sparks", {0, 0, 0});
  a->transform().SetParent(&scene.Find("Holder")->transform());
  Ref<GameObject> ref(a);
  world.engine().LoadSceneFromTemplate("scenes/Level");  // the old scene and Holder go
  ASSERT_TRUE(ref) << "a pooled instance must survive its borrower's scene";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->CountOut("sparks"), 0);
  EXPECT_EQ(pool->CountIn("sparks"), 2);
}

}  // namespace
