/*
 * Checks that cutting a convex solid keeps its volume and yields closed, convex pieces. The
 * helpers turn a built-in mesh into a solid and judge results by geometry alone, one pairing up
 * triangle edges and the other holding corners against face planes. The tests cut several shapes
 * with seeded random sources, repeat a cut from equal seeds, split a box with single planes, and
 * offer triangle lists that must come back as an empty solid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/fracture/ConvexPolyhedron.h"
#include "platform/fracture/FractureCutter.h"
#include "platform/random/Random.h"
#include "platform/render/PrimitiveMesh.h"

using namespace platform;

namespace {

// Flattens the submeshes into one list with three corners and one slot per triangle, so slots[i]
// belongs to corners 3i to 3i + 2. The submesh index becomes the slot number.
ConvexPolyhedron Primitive(PrimitiveType type) {
  std::vector<Vector3> corners;
  std::vector<int> slots;
  const auto subMeshes = PrimitiveMesh::Get(type).subMeshes();
  for (size_t s = 0; s < subMeshes.size(); ++s)
    for (size_t v = 0; v + 2 < subMeshes[s].vertices.size(); v += 3) {
      for (size_t k = 0; k < 3; ++k) corners.push_back(subMeshes[s].vertices[v + k].position);
      slots.push_back(static_cast<int>(s));
    }
  return ConvexPolyhedron::FromTriangles(corners, slots);
}

// Every edge of the triangles is met once each way: the surface has no hole and no flap.
// Corners are welded on a fine grid, as a renderer or a physics engine would see them.
::testing::AssertionResult IsClosed(const MeshData& mesh) {
  using Key = std::tuple<long, long, long>;
  // The grid step is 0.0001: 0.49998 and 0.50003 both round to 5000 and count as one corner.
  auto key = [](const Vector3& p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  // Edges are directed, so (a, b) and (b, a) are separate entries. Two neighbours that wind the
  // same way walk their shared edge in opposite directions, which gives each entry a count of one.
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const Key a = key(mesh.positions[mesh.indices[t + static_cast<size_t>(k)]]);
      const Key b = key(mesh.positions[mesh.indices[t + static_cast<size_t>((k + 1) % 3)]]);
      // An edge whose ends weld to one grid point has no direction, so it cannot be paired with a
      // reverse.
      if (a != b) ++edges[{a, b}];
    }
  // A mesh without triangles leaves the map empty and passes, so emptiness has to be checked
  // separately.
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1)
      return ::testing::AssertionFailure() << "an edge is used " << count << " times one way and "
                                           << (back == edges.end() ? 0 : back->second) << " the other";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsConvex(const ConvexPolyhedron& solid) {
  // The dot product below measures how far a corner lies in front of a face's plane along its
  // normal. The slack absorbs float rounding on corners that lie in the plane itself.
  const float tolerance = 1e-4f;
  for (const auto& f : solid.faces())
    for (const auto& c : solid.Vertices())
      if (glm::dot(f.normal, c - f.points[0]) > tolerance)
        return ::testing::AssertionFailure() << "a corner is " << glm::dot(f.normal, c - f.points[0])
                                             << " in front of a face";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(FractureCutter, PiecesAreClosedConvexAndFillTheWhole) {
  struct Case {
    const char* what;
    ConvexPolyhedron whole;
    // For a box this is the product of its full edge lengths: 1 * 2 * 3 = 6 and 4 * 0.2 * 4 = 3.2.
    float volume;  // expected, 0 to skip
    int pieces;
    // The shape's own slots run from 0 to slots - 1, so the same number serves as the index of the
    // slot for cut faces.
    int slots;
  } cases[] = {
      {"box", ConvexPolyhedron::Box({1, 2, 3}), 6.0f, 8, 1},
      {"flat slab", ConvexPolyhedron::Box({4, 0.2f, 4}), 3.2f, 8, 1},
      {"two from a box", ConvexPolyhedron::Box({1, 1, 1}), 1.0f, 2, 1},
      {"sphere", Primitive(PrimitiveType::Sphere), 0, 13, 1},
      {"cylinder with caps", Primitive(PrimitiveType::Cylinder), 0, 8, 2},
      {"capsule", Primitive(PrimitiveType::Capsule), 0, 6, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.whole.empty());
    ASSERT_TRUE(IsClosed(c.whole.ToMesh(Vector3(0.0f), c.slots))) << "the whole itself";
    const float whole = c.whole.Volume();
    if (c.volume > 0) {
      EXPECT_NEAR(whole, c.volume, 1e-4f * c.volume);
    }
    // Seeded afresh for each case, so adding or reordering cases does not change the cuts of the
    // others.
    Random random(42);
    const auto pieces = FractureCutter::Cut(c.whole, c.pieces, c.slots, random);
    ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);
    float sum = 0;
    bool anyCutFace = false;
    for (const auto& p : pieces) {
      const float v = p.Volume();
      EXPECT_GT(v, whole * FractureCutter::MIN_SHARE);
      sum += v;
      EXPECT_TRUE(IsConvex(p));
      // One slot more than the shape has, to hold the cut faces.
      const MeshData mesh = p.ToMesh(p.Centroid(), c.slots + 1);
      EXPECT_TRUE(IsClosed(mesh));
      ASSERT_EQ(mesh.slotStarts.size(), static_cast<size_t>(c.slots + 1));
      // The last slot holds triangles only if it starts before the end of the index list.
      anyCutFace |= mesh.slotStarts.back() < mesh.indices.size();
      for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                      d = mesh.positions[mesh.indices[t + 2]];
        // Slivers left where a cut passes a hair from a corner have no area to see; anything
        // larger faces out.
        EXPECT_GT(glm::dot(glm::cross(b - a, d - a), mesh.normals[mesh.indices[t]]), -1e-7f)
            << "triangles wind counter-clockwise seen from outside";
      }
    }
    EXPECT_NEAR(sum, whole, 1e-3f * whole) << "the pieces fill the whole, no more";
    EXPECT_TRUE(anyCutFace) << "cut faces are drawn in the slot after the shape's own";
  }
}

TEST(FractureCutter, TheSameRandomStateGivesTheSamePieces) {
  const ConvexPolyhedron box = ConvexPolyhedron::Box({1, 1, 1});
  // a and b are separate generators with the same seed, so neither run can influence the other.
  Random a(7), b(7), c(8);
  const auto first = FractureCutter::Cut(box, 8, 1, a);
  const auto again = FractureCutter::Cut(box, 8, 1, b);
  const auto other = FractureCutter::Cut(box, 8, 1, c);
  ASSERT_EQ(first.size(), again.size());
  bool differs = false;
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, without a tolerance: equal seeds must repeat every corner to the bit.
    EXPECT_EQ(first[i].Vertices(), again[i].Vertices());
    differs |= first[i].Vertices() != other[i].Vertices();
  }
  EXPECT_TRUE(differs) << "another seed cuts differently";
}

TEST(FractureCutter, PlanesThatDoNotCutLeaveTheSolidAlone) {
  const ConvexPolyhedron box = ConvexPolyhedron::Box({2, 2, 2});
  ConvexPolyhedron below, above;
  EXPECT_FALSE(box.Split({0, 5, 0}, {0, 1, 0}, 1, below, above)) << "beside it";
  // The box spans -1 to 1, so this plane lies in its top face and has nothing above it to cut off.
  EXPECT_FALSE(box.Split({0, 1, 0}, {0, 1, 0}, 1, below, above)) << "along its top";
  EXPECT_FALSE(box.Split({0, 0, 0}, {0, 0, 0}, 1, below, above)) << "no direction";
  // The refused splits must not have filled the outputs.
  EXPECT_TRUE(below.empty());
  // The cut at y = 0.5 leaves 2 * 2 * 1.5 = 6 below and 2 * 2 * 0.5 = 2 above, whose middle is at
  // (0.5 + 1) / 2 = 0.75.
  ASSERT_TRUE(box.Split({0, 0.5f, 0}, {0, 1, 0}, 1, below, above));
  EXPECT_NEAR(below.Volume(), 6.0f, 1e-4f);
  EXPECT_NEAR(above.Volume(), 2.0f, 1e-4f);
  EXPECT_NEAR(above.Centroid().y, 0.75f, 1e-4f);
}

TEST(FractureCutter, ShapesThatAreNotConvexSolidsAreRefused) {
  // A box with one corner pushed in, and a flat quad.
  ConvexPolyhedron box = ConvexPolyhedron::Box({1, 1, 1});
  std::vector<Vector3> corners;
  // Each face is fanned into triangles from its first point, a quad giving two. The corner at 0.5
  // moves to 0.1 in every face that uses it, so the surface stays closed and only convexity is
  // lost.
  for (const auto& f : box.faces())
    for (size_t i = 1; i + 1 < f.points.size(); ++i)
      for (Vector3 p : {f.points[0], f.points[i], f.points[i + 1]})
        corners.push_back(p == Vector3(0.5f) ? Vector3(0.1f) : p);
  EXPECT_TRUE(ConvexPolyhedron::FromTriangles(corners, {}).empty());
  EXPECT_TRUE(
      ConvexPolyhedron::FromTriangles({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}).empty());
}
