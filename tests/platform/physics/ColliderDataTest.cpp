/*
 * Checks colliders and physics settings that come from JSON, both refused and accepted. Scenes are
 * written into a temporary world and loaded by the engine; good ones are then probed with
 * raycasts, and bad ones must throw a DataError that points at the exact field. The physics config
 * is passed to the physics world as text, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/data/DataError.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/World.h"

using namespace platform;
using fortfire::testing::World;

// Each case breaks one field: a zero or negative size, an index past the end of the vertices, an
// unknown mesh name, or hull points that lie in one plane.
TEST(ColliderData, DegenerateCollidersAreALoadErrorNamingTheObject) {
  struct Case { const char* component; const char* field; };
  for (auto c : {Case{R"({"type": "BoxCollider", "_size": [1, 0, 1]})", "/components/0/_size"},
                 Case{R"({"type": "SphereCollider", "_radius": -1})", "/components/0/_radius"},
                 Case{R"({"type": "CapsuleCollider", "_height": 0})", "/components/0/_height"},
                 Case{R"({"type": "MeshCollider", "_vertices": [[0,0,0],[1,0,0]], "_indices": [0, 1, 2]})",
                      "/components/0/_indices"},
                 Case{R"({"type": "MeshCollider", "_mesh": "teapot"})", "/components/0/_mesh"},
                 Case{R"({"type": "ConvexHullCollider", "_points": [[0,0,0],[1,0,0],[0,0,1],[1,0,1]]})",
                      "/components/0/_points"}}) {
    // A new world for each case lets them share one scene name and keeps the log count separate.
    World world("temp");
    world.WriteAsset("scenes/Bad.json", std::string(R"({"name": "Bad", "children": [{"name": "Level", "children": [
        {"name": "Crate", "components": [)") + c.component + "]}]}]}");
    LogCapture log;
    try {
      world.engine().LoadSceneFromTemplate("scenes/Bad");
      // This records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.component << " loaded";
    } catch (const DataError& e) {
      // For an object inside a scene, file() holds the object's path in the hierarchy, and the
      // JSON path starts from that object.
      EXPECT_EQ(e.file(), "Level/Crate") << c.component;
      EXPECT_EQ(e.jsonPath(), c.field) << c.component;
      EXPECT_NE(std::string(e.what()).find("\"Level/Crate\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
  }
}

// The ramp climbs from y = 0 at its local x = -1 to y = 2 at x = 1, so a ray down through its
// middle at x = 20 meets it at y = 1.
TEST(ColliderData, MeshCollidersFromPrimitivesAndTriangleListsAreSolid) {
  World world("temp");
  world.WriteAsset("scenes/Meshes.json", R"({"name": "Meshes", "children": [
      {"name": "Floor", "position": [0, 0, 0], "components": [{"type": "MeshCollider", "_mesh": "plane"}]},
      {"name": "Ramp", "position": [20, 0, 0], "components": [{"type": "MeshCollider",
         "_vertices": [[-1, 0, -1], [1, 2, -1], [1, 2, 1], [-1, 0, 1]], "_indices": [0, 2, 1, 0, 3, 2]}]}]})");
  world.engine().LoadSceneFromTemplate("scenes/Meshes");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ramp");
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit, 10));  // past the 10 x 10 plane
}

// A wedge (a box cut along its diagonal) carried by a body: it lands on its flat side and its
// sloping face is where the triangles say.
TEST(ColliderData, ConvexHullsMoveWithTheirBodies) {
  World world("temp");
  world.WriteAsset("scenes/Hull.json", R"({"name": "Hull", "children": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [20, 1, 20]}]},
      {"name": "Wedge", "position": [0, 3, 0], "components": [
         {"type": "ConvexHullCollider", "_points": [[-1,0,-1],[1,0,-1],[-1,0,1],[1,0,1],[-1,1,-1],[-1,1,1]]},
         {"type": "Rigidbody"}]}]})");
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Hull");
  // Falling 3 units takes about 0.8 s; the rest of the time lets the wedge settle. Its lowest
  // points are at local y = 0, so at rest its position is level with the ground's top.
  world.Step(3.0);
  Transform& wedge = scene.Find("Wedge")->transform();
  EXPECT_NEAR(wedge.position().y, 0.0f, 0.03f) << "resting on its base";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.transform(), &wedge);
  // The slope drops from 1 at x = -1 to 0 at x = 1, which gives 0.5 under the ray.
  EXPECT_NEAR(hit.point.y, wedge.position().y + 0.5f, 0.03f) << "halfway up the slope";
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  wedge.gameObject().GetComponent<Collider>()->AppendTriangles(vertices, indices);
  EXPECT_EQ(indices.size(), 8u * 3u) << "two triangles for each of three rectangles, one each for two ends";
}

// Unit is declared as layer 8 but Ghost is not declared, so the error points at the second name of
// the first pair. A layer number of 40 and text that is not JSON are refused too. The same physics
// world must still take a good config afterwards.
TEST(ColliderData, BadPhysicsConfigNamesTheEntry) {
  World world("temp");
  auto* physics = Physics::World();
  ASSERT_NE(physics, nullptr);
  try {
    physics->LoadConfig("config/physics.json",
                        R"({"layers": {"8": "Unit"}, "ignoredLayerPairs": [["Unit", "Ghost"]]})");
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/ignoredLayerPairs/0/1");
    EXPECT_NE(std::string(e.what()).find("Ghost"), std::string::npos);
  }
  EXPECT_THROW(physics->LoadConfig("config/physics.json", R"({"layers": {"40": "Far"}})"), DataError);
  EXPECT_THROW(physics->LoadConfig("config/physics.json", "{nope"), DataError);
  physics->LoadConfig("config/physics.json", R"({"layers": {"8": "Unit"}, "ignoredLayerPairs": [["Unit", "Unit"]]})");
  // Pairing Unit with itself affects only that pair: layer 8 still collides with layer 0.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
}
