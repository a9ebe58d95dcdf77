/*
 * Drives MeshRenderer's material slots and the built-in PrimitiveMesh shapes without drawing a
 * picture. Scene templates are written as JSON into the fixture's data directory and loaded
 * through the engine, so materials are checked after the whole route from text to component.
 * Further tests hand raw Material pointers to renderers and compare pointers to tell a shared
 * material from a private copy. The mesh tests need no world: they fetch shapes by type and detail
 * and look at their triangles, slots and extents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/data/DataError.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "support/World.h"

using namespace platform;

namespace {

// The engine inside the world owns the objects created here, so the tests hold plain references.
// Assets have to be written before the load that names them.
class MeshRendererTest : public ::testing::Test {
 protected:
  fortfire::testing::World world{"temp"};
  MeshRenderer& Make(const std::string& name = "Mesh") {
    return world.engine().CreateObject(name).AddComponent<MeshRenderer>();
  }
};

// One material list mixes the three accepted forms: an asset path, a colour string and an inline
// object. The order in the JSON is the slot order.
TEST_F(MeshRendererTest, MaterialsComeFromAssetsAndInlineColours) {
  world.WriteAsset("Materials/Grass.json", R"({"_color": "#4a9a3c"})");
  world.WriteAsset("scenes/Yard.json", R"({"name": "Yard", "children": [
    {"name": "Tower", "components": [{"type": "MeshRenderer", "_mesh": "Cylinder",
      "_materials": ["Materials/Grass", "#ff0000", {"color": [0, 0, 1], "unlit": true}]}]},
    {"name": "Wall", "components": [{"type": "MeshRenderer", "_materials": ["#ff0000"]}]}]})");
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Yard");
  auto* tower = scene.Find("Tower")->GetComponent<MeshRenderer>();
  auto* wall = scene.Find("Wall")->GetComponent<MeshRenderer>();
  ASSERT_EQ(tower->materials().size(), 3u);
  EXPECT_EQ(tower->mesh(), PrimitiveType::Cylinder);
  // Hex digits map to a channel as value over 255: 9a is 154, so green is about 0.604.
  EXPECT_NEAR(tower->materials()[0]->color().g, 0x9a / 255.0f, 1e-4f);
  EXPECT_EQ(tower->materials()[0]->assetPath(), "Materials/Grass");
  EXPECT_TRUE(tower->materials()[2]->unlit());
  // Equal inline colours share one material, as two renderers of one asset would.
  EXPECT_EQ(tower->materials()[1], wall->materials()[0]);
}

TEST_F(MeshRendererTest, BadMaterialDataNamesTheProblem) {
  world.WriteAsset("scenes/Bad.json", R"({"name": "Bad", "children": [
    {"name": "Box", "components": [{"type": "MeshRenderer", "_materials": [{"colour": "#ff0000"}]}]}]})");
  // The error is caught by hand because its text matters: it has to carry both the unknown key and
  // the path to the failing entry, here index 0 of the list.
  try {
    world.engine().LoadSceneFromTemplate("scenes/Bad");
    FAIL() << "expected a data error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("colour"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("_materials/0"), std::string::npos) << e.what();
  }
  world.WriteAsset("scenes/Missing.json", R"({"name": "M", "children": [
    {"name": "Box", "components": [{"type": "MeshRenderer", "_materials": ["Materials/Nope"]}]}]})");
  EXPECT_THROW(world.engine().LoadSceneFromTemplate("scenes/Missing"), DataError);
}

TEST_F(MeshRendererTest, ChangingAColourCopiesOnlyThatRenderersMaterial) {
  Material shared({1, 0, 0, 1});
  MeshRenderer& a = Make("A");
  MeshRenderer& b = Make("B");
  a.SetMaterials({&shared, &shared});
  b.SetMaterials({&shared});
  // Slot 1 gets a private copy before the colour is written. Writing through the shared pointer
  // would also recolour slot 0 and the other renderer.
  a.SetColor(1, {0, 1, 0, 1});
  EXPECT_EQ(shared.color(), Color(1, 0, 0, 1));
  EXPECT_EQ(a.materials()[0], &shared);  // the other slot keeps the shared one
  EXPECT_NE(a.materials()[1], &shared);
  EXPECT_EQ(a.materials()[1]->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(b.materials()[0], &shared);
  // The copy is made once and reused.
  Material* copy = a.MaterialInstance(1);
  a.SetColor(1, {0, 0, 1, 1});
  EXPECT_EQ(a.MaterialInstance(1), copy);
  // This renderer has two slots, so asking for slot 5 yields null and no new material.
  EXPECT_EQ(a.MaterialInstance(5), nullptr);
}

TEST_F(MeshRendererTest, SetMaterialReplacesOneSlotAndGrowsTheList) {
  Material red({1, 0, 0, 1}), blue({0, 0, 1, 1});
  MeshRenderer& r = Make();
  r.SetMaterials({&red, &red});
  const int before = r.materialsRevision();
  r.SetMaterial(1, &blue);
  EXPECT_EQ(r.materials(), (std::vector<Material*>{&red, &blue}));
  // The list held two entries, so writing slot 3 grows it to four, and the skipped slot 2 is
  // filled with null.
  r.SetMaterial(3, &blue);
  EXPECT_EQ(r.materials(), (std::vector<Material*>{&red, &blue, nullptr, &blue}));
  // Two SetMaterial calls raise the revision by two, and growing the list adds no extra step.
  EXPECT_EQ(r.materialsRevision(), before + 2);
}

TEST(PrimitiveMeshTest, SolidMeshesFaceOutwardAndFlatOnesFaceTheirWay) {
  for (auto type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                    PrimitiveType::Cone})
    for (auto detail : {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Low}) {
      const auto& mesh = PrimitiveMesh::Get(type, detail);
      ASSERT_GT(mesh.TriangleCount(), 0u);
      // Vertices are stored three per triangle, without sharing. These solids surround the origin,
      // so a triangle's centroid also serves as an outward direction, and a positive dot product
      // with the normal means the face looks out.
      for (const auto& part : mesh.subMeshes())
        for (size_t i = 0; i < part.vertices.size(); i += 3) {
          const auto& v = part.vertices;
          const Vector3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
          EXPECT_GT(glm::dot(v[i].normal, centroid), 0.0f)
              << EnumName(type) << " at detail " << static_cast<int>(detail) << ", triangle " << i / 3;
        }
    }
  EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Plane).subMeshes()[0].vertices[0].normal, Vector3(0, 1, 0));
  EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Quad).subMeshes()[0].vertices[0].normal, Vector3(0, 0, -1));
  EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Cylinder).subMeshes().size(), 2u);
}

}  // namespace

// A coarser cut is the same shape in the same slots with fewer triangles: a renderer may swap it
// in for any draw, and the round shapes are where it saves.
TEST(PrimitiveMeshTest, CoarserCutsKeepSlotsAndSizeWithFewerTriangles) {
  // The loop casts 0 to 6 straight to the enum, so a type numbered beyond that is not covered
  // until the limit is raised.
  for (int type = 0; type < 7; ++type) {
    const auto t = static_cast<PrimitiveType>(type);
    const auto &full = PrimitiveMesh::Get(t), &medium = PrimitiveMesh::Get(t, MeshDetail::Medium),
               &low = PrimitiveMesh::Get(t, MeshDetail::Low);
    EXPECT_EQ(medium.subMeshes().size(), full.subMeshes().size()) << EnumName(t);
    EXPECT_EQ(low.subMeshes().size(), full.subMeshes().size()) << EnumName(t);
    EXPECT_EQ(low.extents(), full.extents()) << EnumName(t);
    EXPECT_LE(medium.TriangleCount(), full.TriangleCount()) << EnumName(t);
    EXPECT_LE(low.TriangleCount(), medium.TriangleCount()) << EnumName(t);
  }
  // Multiplying by three demands that the low capsule has less than a third of the full triangle
  // count.
  EXPECT_LT(PrimitiveMesh::Get(PrimitiveType::Capsule, MeshDetail::Low).TriangleCount() * 3,
            PrimitiveMesh::Get(PrimitiveType::Capsule).TriangleCount());

  EXPECT_EQ(PrimitiveMesh::DetailForPixels(400), MeshDetail::Full);
  EXPECT_EQ(PrimitiveMesh::DetailForPixels(20), MeshDetail::Medium);
  EXPECT_EQ(PrimitiveMesh::DetailForPixels(3), MeshDetail::Low);
  // Comparisons with NaN are false, so the choice must not fall through to the coarsest cut.
  EXPECT_EQ(PrimitiveMesh::DetailForPixels(std::nanf("")), MeshDetail::Full) << "an unknown size is never cut coarse";
}
