/*
 * Checks raycasts, sphere casts, linecasts and sphere overlaps against three walls in a row, each
 * on its own layer. A test narrows a query by mask, by source collider or by changing a wall, then
 * compares the collider found with the wall that should come first. The queries run without an
 * engine step, so they also show which changes are seen at once and which are checked after a
 * sync.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/Physics.h"

using namespace platform;
using fortfire::testing::LayerNamed;
using fortfire::testing::PhysicsScene;

namespace {
// Three walls across +z at z = 5, 10 and 15, on the Default, Unit and Environment layers.
class PhysicsQueries : public ::testing::Test, public PhysicsScene {
 protected:
  // Each wall is 1 thick, so its front face lies half a unit before its centre: 4.5, 9.5 and 14.5
  // from the origin.
  void SetUp() override {
    near = &Box("Near", {0, 0, 5}, {4, 4, 1}, 0);
    unit = &Box("Unit", {0, 0, 10}, {4, 4, 1}, LayerNamed("Unit"));
    far = &Box("Far", {0, 0, 15}, {4, 4, 1}, LayerNamed("Environment"));
  }
  // Sets one bit per layer, so layers 0 and 3 give binary 1001. A layer must be from 0 to 31,
  // since a larger shift of a 32-bit value is undefined.
  static LayerMask Mask(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.value |= 1u << l;
    return m;
  }
  // The engine's objects own these colliders; the pointers are set again for each test.
  BoxCollider* near = nullptr;
  BoxCollider* unit = nullptr;
  BoxCollider* far = nullptr;
};
}  // namespace

TEST_F(PhysicsQueries, CastsReturnTheFirstHitOnTheMaskedLayers) {
  const int unitLayer = LayerNamed("Unit"), env = LayerNamed("Environment");
  struct Case { const char* what; LayerMask mask; Collider* expected; float distance; };
  const Case cases[] = {{"everything", LayerMask::All(), near, 4.5f},
                        {"units only", Mask({unitLayer}), unit, 9.5f},
                        {"environment only", Mask({env}), far, 14.5f},
                        {"nothing", LayerMask(), nullptr, 0}};
  for (const auto& c : cases) {
    RaycastHit ray;
    // The ray's direction has length 2, yet the distance expected below is in world units, so the
    // direction's length must not scale it.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 2}, ray, 100, c.mask), c.expected != nullptr) << c.what;
    EXPECT_EQ(ray.collider.Get(), c.expected) << c.what;
    RaycastHit sphere;
    EXPECT_EQ(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, sphere, 100, c.mask), c.expected != nullptr) << c.what;
    EXPECT_EQ(sphere.collider.Get(), c.expected) << c.what;
    // A miss has no distance, point or normal to compare.
    if (!c.expected) continue;
    EXPECT_NEAR(ray.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(ray.point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(ray.normal.z, -1.0f, 1e-4f) << c.what;
    EXPECT_EQ(ray.transform(), &c.expected->transform());
    // The sphere stops a radius earlier, touching the wall.
    EXPECT_NEAR(sphere.distance, c.distance - 0.5f, 0.02f) << c.what;
    EXPECT_NEAR(sphere.point.z, c.distance, 0.02f) << c.what;
  }
  RaycastHit none;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, none, 4.0f));  // too short
  EXPECT_EQ(none.collider.Get(), nullptr);
  EXPECT_EQ(none.point, Vector3(0));
  // A linecast takes two end points instead of a direction. This one crosses three walls but
  // reports only the one in the mask; a line of no length hits nothing.
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, none, Mask({env})));
  EXPECT_EQ(none.collider.Get(), far);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, none));
}

TEST_F(PhysicsQueries, QueriesSeeTriggersButSkipDisabledColliders) {
  near->SetIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), near);
  // No step follows the switch: the next ray already passes through to the wall behind, and
  // switching back is seen just as quickly.
  near->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), unit);
  near->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), near);
}

TEST_F(PhysicsQueries, AQueryForASourceSkipsItAndTheCollidersItIgnores) {
  // The shell sits between the start of the casts at z = -1 and the near wall, so a cast that did
  // not skip it would hit it first.
  auto& shell = Box("Shell", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, LayerNamed("Projectile"));
  Physics::IgnoreCollision(shell, *near);
  // The pair is asked for in the opposite order, because ignoring works both ways.
  EXPECT_TRUE(Physics::GetIgnoreCollision(*near, shell));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, -1}, 0.3f, {0, 0, 1}, hit, 100, LayerMask::All(), &shell));
  EXPECT_EQ(hit.collider.Get(), unit);
  ASSERT_TRUE(Physics::SphereCast({0, 0, -1}, 0.3f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), &shell);  // without a source the shell itself is first
  // The sphere spans z = 4 to 6 and reaches only the near wall, which the shell ignores.
  auto around = Physics::OverlapSphere({0, 0, 5}, 1.0f, LayerMask::All(), &shell);
  EXPECT_TRUE(around.empty());
  // Passing false ends the ignoring. The wall is hit again, while the shell, as the source, is
  // still skipped.
  Physics::IgnoreCollision(shell, *near, false);
  ASSERT_TRUE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, hit, 100, LayerMask::All(), &shell));
  EXPECT_EQ(hit.collider.Get(), near);
}

TEST_F(PhysicsQueries, OverlapSphereListsTouchedCollidersInCreationOrder) {
  // Created last but placed between the other two, so the order found cannot come from position.
  // The sphere spans z = 4.5 to 10.5 and leaves out the far wall at 14.5.
  auto& late = Box("Late", {0, 0, 7.5f}, {1, 1, 1}, 0);
  auto found = Physics::OverlapSphere({0, 0, 7.5f}, 3.0f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], near);
  EXPECT_EQ(found[1], unit);
  EXPECT_EQ(found[2], &late);
  found = Physics::OverlapSphere({0, 0, 7.5f}, 3.0f, Mask({LayerNamed("Unit")}));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], unit);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6.4f}, 0.4f).empty());  // in the gap before Late
  // Moved colliders are found where they went once the world has synced.
  late.transform().SetPosition({30, 0, 0});
  Physics::SyncTransforms();
  found = Physics::OverlapSphere({30, 0, 0}, 1.0f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &late);
}

TEST_F(PhysicsQueries, CastsWithValuesThatAreNotFiniteFindNothing) {
  LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, std::nanf("")}, {0, 0, 1}, hit, 100));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, INFINITY, 1}, hit, 100));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, std::nanf("")).empty());
  // One warning for each of the three calls. The cast without a direction comes after this count
  // and is only required to miss.
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 3u);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 100));  // no direction
}

TEST_F(PhysicsQueries, QueriesWithoutAMaskSkipTheIgnoreRaycastLayer) {
  // The layer is left out only by the default mask. The last cast passes a mask with every layer
  // and finds the wall again.
  near->gameObject().SetLayer(Physics::IGNORE_RAYCAST_LAYER);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), unit);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), unit);
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
  EXPECT_EQ(hit.collider.Get(), unit);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.0f).empty());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All()));
  EXPECT_EQ(hit.collider.Get(), near) << "asked for by mask, it is seen";
}
