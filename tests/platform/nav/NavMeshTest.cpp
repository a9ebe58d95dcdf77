#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/World.h"

using namespace platform;
using fortfire::testing::World;

namespace {
// A 20 x 20 floor (top at y = 0) with a wall across the middle, open at both ends, and a
// separate island out of reach.
class NavigationMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", {0, 1.5f, 0}, {14, 3, 1});
    Box("Island", {40, -0.5f, 0}, {6, 1, 6});
  }
  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size) {
    auto& go = world.engine().CreateObject(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  NavMeshSurface& Surface() {
    auto& surface = world.engine().CreateObject("Navigation").AddComponent<NavMeshSurface>();
    world.engine().StepFrames(1);  // built when the scene starts
    return surface;
  }
  static float Length(const NavMeshPath& path) {
    float total = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) total += glm::length(path.corners[i] - path.corners[i - 1]);
    return total;
  }
  World world;
};
}  // namespace

TEST_F(NavigationMesh, PathGoesAroundTheWall) {
  auto& surface = Surface();
  ASSERT_TRUE(surface.data().IsBuilt());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -5, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.3f);
  // Round an end of the wall (x = +-7) rather than through it: much longer than 10.
  EXPECT_GT(Length(path), 16.0f);
  bool aroundTheEnd = false;
  for (auto& c : path.corners) aroundTheEnd |= std::abs(c.x) >= 7.0f;
  EXPECT_TRUE(aroundTheEnd);
}

TEST_F(NavigationMesh, PathsToUnreachableOrMissingPlacesArePartialOrInvalid) {
  Surface();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {40, 0, 0}, path));  // the island
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_LT(path.corners.back().x, 10.5f);
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {100, 0, 100}, path));  // off every mesh
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationMesh, SamplePositionFindsTheNearestPointWithinTheRadius) {
  Surface();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3, 1, -3}, hit, 2.0f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(hit.position.x, 3.0f, 0.1f);
  EXPECT_NEAR(hit.distance, 1.0f, 0.2f);
  EXPECT_FALSE(NavMesh::SamplePosition({3, 6, -3}, hit, 2.0f));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 3.2f, 0}, hit, 0.5f));  // on top of the wall: too narrow to stand
}

TEST_F(NavigationMesh, OnlyStaticCollidersOnTheChosenLayersCount) {
  // A dynamic crate is no obstacle for the mesh, and without a surface nothing is found.
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  auto& crate = Box("Crate", {0, 0.5f, -7}, {4, 1, 4});
  crate.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
  Surface();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 1, -7}, hit, 1.5f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
}
