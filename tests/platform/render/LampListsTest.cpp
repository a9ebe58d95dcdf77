/*
 * Checks how lamps are matched to what they light: LampsReaching picks those whose range touches a
 * box, and GroundTilesForLamps cuts a large plane into tiles. The two work together, since smaller
 * boxes are each reached by fewer lamps.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/LampLists.h"

using namespace platform;

namespace {

TEST(LampListsTest, AMeshIsLitOnlyByTheLampsWhoseRangeReachesItsBox) {
  // Bounds takes a centre and half sizes, so this box runs from -1 to 1 on each axis.
  const Bounds box{{0, 0, 0}, {1, 1, 1}};
  std::vector<PointLightDraw> lamps = {
      {{2.5f, 0, 0}, {1, 1, 1, 1}, 2.0f},   // 1.5 from the box's face: reaches it
      {{3.5f, 0, 0}, {1, 1, 1, 1}, 2.0f},   // 2.5 away: does not
      {{2, 2, 2}, {1, 1, 1, 1}, 1.8f},      // sqrt(3) = 1.73 from the corner: reaches it
      {{0, 0, 0}, {1, 1, 1, 1}, 0.1f},      // inside the box
  };
  const LampSet set = LampsReaching(lamps, box);
  ASSERT_EQ(set.count, 3);
  // The set holds positions in the input list, in input order, so lamp 1 is simply skipped.
  EXPECT_EQ(set.index[0], 0);
  EXPECT_EQ(set.index[1], 2);
  EXPECT_EQ(set.index[2], 3);

  // All of these sit inside the box, so only the cap can lower the count.
  std::vector<PointLightDraw> many(Light::MAX_POINT_LIGHTS + 4, PointLightDraw{{0, 0, 0}, {1, 1, 1, 1}, 5.0f});
  EXPECT_EQ(LampsReaching(many, box).count, Light::MAX_POINT_LIGHTS) << "no more lamps than a frame holds";
  EXPECT_EQ(LampsReaching({}, box).count, 0);
}

TEST(LampListsTest, AWideGroundIsCutIntoTilesThatCoverItExactly) {
  MeshDraw ground;
  ground.mesh = PrimitiveType::Plane;
  ground.model = glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, 0, 29)), Vector3(9, 1, 18));  // 90 x 180 m
  ground.bounds = Bounds{Vector3(0.0f), PrimitiveMesh::Get(PrimitiveType::Plane).extents()}.Transformed(ground.model);
  ground.color = Color(0.2f, 0.6f, 0.2f, 1);
  const std::vector<PointLightDraw> lamps = {{{0, 2, 10}, {1, 1, 1, 1}, 9.0f}};

  const auto tiles = GroundTilesForLamps(ground, lamps);
  ASSERT_EQ(tiles.size(), 64u) << "at most eight a side";
  // Starting at opposite extremes lets the first tile replace both corners.
  Vector3 low(1e9f), high(-1e9f);
  float area = 0;
  for (const MeshDraw& t : tiles) {
    EXPECT_EQ(t.color, ground.color);
    EXPECT_EQ(t.mesh, PrimitiveType::Plane);
    low = glm::min(low, t.bounds.min());
    high = glm::max(high, t.bounds.max());
    area += t.bounds.size().x * t.bounds.size().z;
  }
  EXPECT_NEAR(glm::distance(low, ground.bounds.min()), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(high, ground.bounds.max()), 0, 1e-3f);
  // Matching outer corners could still hide gaps or overlaps, so the summed area is compared as
  // well.
  EXPECT_NEAR(area, 90.0f * 180.0f, 1.0f) << "tiles neither overlap nor leave gaps";
  int lit = 0;
  for (const MeshDraw& t : tiles) lit += LampsReaching(lamps, t.bounds).count;
  // Tiles are 11.25 by 22.5 m. The lamp spans x from -9 to 9 and z from 1 to 19, crossing the tile
  // edges at x = 0 and z = 6.5, which makes two columns by two rows.
  EXPECT_LE(lit, 4) << "the lamp lights only the tiles around it";

  MeshDraw small = ground;
  small.model = Matrix4(1.0f);  // 10 m: within a lamp's reach anyway
  EXPECT_TRUE(GroundTilesForLamps(small, lamps).empty());
  EXPECT_TRUE(GroundTilesForLamps(ground, {}).empty()) << "no lamps, nothing to gain";
  MeshDraw box = ground;
  box.mesh = PrimitiveType::Box;
  EXPECT_TRUE(GroundTilesForLamps(box, lamps).empty());
}

}  // namespace
