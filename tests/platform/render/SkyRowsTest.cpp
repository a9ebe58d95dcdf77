#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/SkyRows.h"

using namespace platform;

namespace {

// A 90x160 camera at 4 m above the ground plane, pitched down by `pitch` degrees.
CameraDraw Looking(float pitch) {
  CameraDraw c;
  c.width = 90;
  c.height = 160;
  c.position = {0, 4, 0};
  const float a = glm::radians(pitch);
  const Vector3 forward(0, -std::sin(a), std::cos(a));
  c.view = glm::lookAt(c.position, c.position + forward, Vector3(0, 1, 0));
  c.projection = glm::perspective(glm::radians(60.0f), 90.0f / 160.0f, 0.3f, 1000.0f);
  return c;
}

MeshDraw Ground(float metres) {
  MeshDraw d;
  d.mesh = PrimitiveType::Plane;
  d.model = glm::scale(Matrix4(1.0f), Vector3(metres / 10.0f, 1, metres / 10.0f));  // the plane is 10 m a side
  return d;
}

TEST(SkyRowsTest, TheSkyIsLeftOnlyTheRowsAGroundDoesNotCoverWallToWall) {
  const MeshDraw wide = Ground(400), narrow = Ground(2);
  MeshDraw far = Ground(400);
  far.model = glm::translate(Matrix4(1.0f), Vector3(0, 0, 2000)) * far.model;  // past the far plane
  MeshDraw loaded = wide;
  static const MeshData mesh;
  loaded.runtime = &mesh;
  struct Case {
    const char* what;
    float pitch;
    std::vector<const MeshDraw*> grounds;
    int bottom, top;  // the rows expected for the sky; bottom -1: some rows, above the middle
  } cases[] = {
      {"no ground: every row", 10, {}, 0, 160},
      {"looking straight down at a wide ground: none", 90, {&wide}, 0, 0},
      {"looking ahead: the rows above the ground's far edge", 10, {&wide}, -1, 160},
      {"a ground narrower than the picture covers no row wall to wall", 10, {&narrow}, 0, 160},
      {"a ground past the far plane is not drawn", 10, {&far}, 0, 160},
      {"a loaded mesh is no plane", 90, {&loaded}, 0, 160},
  };
  for (const Case& c : cases) {
    const PixelRect rows = SkyRows(Looking(c.pitch), c.grounds);
    if (c.top == 0) {
      EXPECT_TRUE(rows.Empty()) << c.what;
      continue;
    }
    EXPECT_EQ(rows.x0, 0) << c.what;
    EXPECT_EQ(rows.x1, 90) << c.what;
    EXPECT_EQ(rows.y1, c.top) << c.what;
    if (c.bottom >= 0) {
      EXPECT_EQ(rows.y0, c.bottom) << c.what;
    } else {
      // The horizon lies 10 degrees above the middle of a 60 degree view: about 0.3 of the
      // half-height up; the ground's far edge a little below it.
      EXPECT_GT(rows.y0, 80) << c.what;
      EXPECT_LT(rows.y0, 80 + 30) << c.what;
    }
  }
}

}  // namespace
