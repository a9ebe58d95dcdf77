#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/model/GltfFixture.h"
#include "platform/model/GltfLoader.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/PrimitiveMesh.h"
#include "support/World.h"

using namespace platform;
using platform::testing::GltfBuilder;
using platform::testing::ToyTank;

namespace {

void ExpectNearVector(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Which way a triangle's corners turn relative to its normal: +1 or -1.
float Turn(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
  return glm::dot(glm::cross(b - a, c - a), n) > 0 ? 1.0f : -1.0f;
}

class GltfLoaderTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = fortfire::testing::World::MakeTempDir("gltf");
  std::string File(const std::string& name) { return (dir / name).string(); }
};

TEST_F(GltfLoaderTest, NodesMeshesAndColoursComeInTheGamesAxes) {
  ToyTank().Write(File("tank.gltf"));
  const auto model = GltfLoader::Load(File("tank.gltf"));

  ASSERT_EQ(model->roots().size(), 1u);
  const ModelNode& hull = model->nodes()[static_cast<size_t>(model->roots()[0])];
  EXPECT_EQ(hull.name, "Hull");
  ASSERT_EQ(hull.children.size(), 1u);
  const int turretIndex = model->FindNode("Turret");
  EXPECT_EQ(turretIndex, hull.children[0]);
  EXPECT_EQ(model->FindNode("Hull/Turret"), turretIndex);
  EXPECT_EQ(model->FindNode("Turret/Hull"), -1);
  EXPECT_EQ(model->NodePath(turretIndex), "Hull/Turret");
  const ModelNode& turret = model->nodes()[static_cast<size_t>(turretIndex)];
  // The file's +x is the model's left: mirrored, the turret sits on our -x and faces our -x.
  ExpectNearVector(turret.position, {-1, 2, 0});
  ExpectNearVector(turret.rotation * Vector3(0, 0, 1), {-1, 0, 0});

  const MeshData& mesh = *model->meshes()[static_cast<size_t>(hull.mesh)];
  ASSERT_EQ(mesh.SlotCount(), 2u);
  ASSERT_EQ(mesh.positions.size(), 6u);
  ExpectNearVector(mesh.positions[0], {-1, 0, 0});
  ExpectNearVector(mesh.normals[0], {0, 0, 1});
  // Faces keep turning the same way about their normals as the built-in meshes do.
  const SubMesh& box = PrimitiveMesh::Get(PrimitiveType::Box).subMeshes()[0];
  const float builtIn =
      Turn(box.vertices[0].position, box.vertices[1].position, box.vertices[2].position, box.vertices[0].normal);
  for (size_t k = 0; k < mesh.indices.size(); k += 3)
    EXPECT_EQ(Turn(mesh.positions[mesh.indices[k]], mesh.positions[mesh.indices[k + 1]],
                   mesh.positions[mesh.indices[k + 2]], mesh.normals[mesh.indices[k]]), builtIn);
  // Painted corners keep their colours; the canopy, unpainted, is white under its material.
  ASSERT_EQ(mesh.colors.size(), 6u);
  EXPECT_EQ(mesh.colors[0], Color(1, 0, 0, 1));
  EXPECT_EQ(mesh.colors[1], Color(1, 1, 0, 1));
  EXPECT_EQ(mesh.colors[4], Color(1, 1, 1, 1));

  // Linear 0.5 shows as about 0.735; see-through only where the file blends.
  ASSERT_EQ(mesh.materials.size(), 2u);
  EXPECT_EQ(mesh.materials[0]->color(), Color(1, 1, 1, 1));
  EXPECT_EQ(mesh.materials[1]->name(), "Canopy");
  EXPECT_NEAR(mesh.materials[1]->color().b, 0.7354f, 1e-3f);
  EXPECT_NEAR(mesh.materials[1]->color().a, 0.5f, 1e-6f);
  const MeshData& top = *model->meshes()[static_cast<size_t>(turret.mesh)];
  EXPECT_EQ(top.materials[0]->color().a, 1.0f);
  // No normals in the file: every face gets its own flat one.
  ASSERT_EQ(top.normals.size(), 3u);
  for (const Vector3& n : top.normals) ExpectNearVector(n, {0, 0, 1});
}

TEST_F(GltfLoaderTest, TheWholeModelMergesIntoOneMeshWithASlotPerMaterial) {
  ToyTank().Write(File("tank.gltf"), /*embedded=*/false);  // buffer in a side .bin file
  const auto model = ModelLibrary::LoadFile(File("tank.gltf"));
  EXPECT_EQ(ModelLibrary::LoadFile(File("tank.gltf")), model) << "one file is read once";
  const auto merged = model->MergedMesh();
  EXPECT_EQ(model->MergedMesh(), merged);
  ASSERT_EQ(merged->SlotCount(), 3u);
  EXPECT_EQ(merged->TriangleCount(), 3u);
  EXPECT_EQ(merged->materials[2]->name(), "Paint");
  // The turret's triangle is placed by its node: lifted 2 and turned to face -x.
  const uint32_t corner = merged->indices[merged->SlotRange(2).first];
  EXPECT_NEAR(merged->positions[corner].y, 2.0f, 1e-4f);
  ExpectNearVector(merged->normals[corner], {-1, 0, 0});
  // Part of the model, relative to its own node: the turret alone at its origin.
  const auto turret = model->SubtreeMesh(model->FindNode("Turret"));
  EXPECT_EQ(turret->TriangleCount(), 1u);
  ExpectNearVector(turret->BoundsMin(), {-1, 0, 0});
  ExpectNearVector(turret->BoundsMax(), {0, 1, 0});
}

TEST_F(GltfLoaderTest, BrokenFilesAreRefusedWithTheFileAndTheFault) {
  struct Case {
    const char* name;
    std::function<void(GltfBuilder&)> spoil;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"index past the vertices",
       [](GltfBuilder& b) { b.doc["meshes"][0]["primitives"][0]["indices"] = b.Indices({0, 1, 7}); },
       "index 7 is past the 3 vertices"},
      {"lines instead of triangles", [](GltfBuilder& b) { b.doc["meshes"][0]["primitives"][0]["mode"] = 1; },
       "only triangle lists"},
      {"accessor longer than its data", [](GltfBuilder& b) { b.doc["accessors"][0]["count"] = 50; }, ""},
      {"no positions", [](GltfBuilder& b) { b.doc["meshes"][1]["primitives"][0]["attributes"].erase("POSITION"); },
       "POSITION"},
      {"node with two parents", [](GltfBuilder& b) { b.Node({{"name", "Extra"}, {"children", {0}}}); },
       "more than one parent"},
  };
  for (const Case& c : cases) {
    GltfBuilder b = ToyTank();
    c.spoil(b);
    b.Write(File("broken.gltf"));
    try {
      (void)GltfLoader::Load(File("broken.gltf"));
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ModelError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("broken.gltf"), std::string::npos) << c.name << ": " << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << c.name << ": " << what;
    }
  }
  std::ofstream(File("text.gltf")) << "{ not json";
  EXPECT_THROW(GltfLoader::Load(File("text.gltf")), ModelError);
  try {
    (void)GltfLoader::Load(File("missing.gltf"));
    FAIL();
  } catch (const ModelError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.gltf: the model file does not exist"), std::string::npos) << e.what();
  }
}

}  // namespace
