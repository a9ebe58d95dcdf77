/*
 * Loads small scenes that refer to a glTF tank and checks the renderers, child objects and error
 * texts that come out. The fixture writes the tank into a temporary world's assets, then each test
 * passes the JSON of its child objects to the loader, which wraps it in a scene file and has the
 * engine build it. A renderer draws a model or one node of it as a mesh, while a model instance
 * turns the nodes into objects of their own.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/data/DataError.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/GltfFixture.h"
#include "platform/render/MeshRenderer.h"
#include "support/World.h"

using namespace platform;

namespace {

class ModelDataTest : public ::testing::Test {
 protected:
  // The world member is built before this body runs, so its assets directory is known here. The
  // models folder has to exist before the tank is written into it.
  ModelDataTest() {
    std::filesystem::create_directories(world.assetsDir() / "models");
    platform::testing::ToyTank().Write((world.assetsDir() / "models/Tank.gltf").string());
  }
  // Each load its own file: templates are read once per path.
  Scene& Load(const std::string& children) {
    // The counter gives scenes/Yard1, scenes/Yard2 and so on, while the scene inside stays named
    // Yard.
    const std::string name = "scenes/Yard" + std::to_string(++_loads);
    world.WriteAsset(name + ".json", R"({"name": "Yard", "children": [)" + children + "]}");
    return world.engine().LoadSceneFromTemplate(name);
  }
  // If nothing is thrown the result is "loaded", which holds none of the texts looked for, so the
  // case fails and prints that word.
  std::string LoadError(const std::string& children) {
    try {
      Load(children);
    } catch (const DataError& e) {
      return e.what();
    }
    return "loaded";
  }
  fortfire::testing::World world{"temp"};
  int _loads = 0;
};

TEST_F(ModelDataTest, RenderersNameAModelOrOneOfItsNodesAndShareTheMesh) {
  Scene& scene = Load(R"(
    {"name": "A", "components": [{"type": "MeshRenderer", "_model": "models/Tank"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "_model": "models/Tank"}]},
    {"name": "Top", "components": [{"type": "MeshRenderer", "_model": {"path": "models/Tank", "node": "Turret"},
                                     "_materials": ["#00ff00"]}]})");
  auto* a = scene.Find("A")->GetComponent<MeshRenderer>();
  auto* b = scene.Find("B")->GetComponent<MeshRenderer>();
  auto* top = scene.Find("Top")->GetComponent<MeshRenderer>();
  ASSERT_NE(a->runtimeMesh(), nullptr);
  EXPECT_EQ(a->runtimeMesh(), b->runtimeMesh()) << "one mesh for every renderer of the model";
  // The whole tank has three slots: two from the hull and one from the turret, which is why the
  // turret alone has one.
  EXPECT_EQ(a->SlotCount(), 3u);
  EXPECT_EQ(top->SlotCount(), 1u);
  // Without materials of its own a renderer draws the model's; named ones win.
  EXPECT_EQ(a->materials().size(), 0u);
  EXPECT_EQ(a->SlotMaterial(1)->name(), "Canopy");
  EXPECT_EQ(top->SlotMaterial(0)->color(), Color(0, 1, 0, 1));
  // The model's bounds, not a primitive's: the turret reaches 2 + 1 up.
  EXPECT_NEAR(a->localBounds().max().y, 3.0f, 1e-4f);
  // Written back as it was named.
  const auto& info = *ComponentRegistry::Of(*top);
  // The scene said "Turret", but the field is written with the node's full path. A whole model is
  // written as a plain string instead of an object.
  EXPECT_EQ(info.FindField("_model")->write(top), (nlohmann::json{{"path", "models/Tank"}, {"node", "Hull/Turret"}}));
  EXPECT_EQ(info.FindField("_model")->write(a), "models/Tank");
}

TEST_F(ModelDataTest, BadModelFieldsNameTheTemplateThePathAndTheModel) {
  struct Case {
    std::string model;
    std::string path;
    std::string says;
  };
  // The model text is pasted into the JSON as it stands, so a path brings its own quotes and 42
  // arrives as a number.
  const std::vector<Case> cases = {
      {R"({"path": "models/Tank", "node": "Wheel"})", "/_model/node",
       "has no node \"Wheel\" (nodes: Hull, Hull/Turret)"},
      {R"("models/Jeep")", "/_model", "models/Jeep.gltf: the model file does not exist"},
      {R"({"path": "models/Tank", "nodes": "Hull"})", "/_model/nodes", "unknown model key"},
      {"42", "/_model", "expected a model path"},
  };
  for (const Case& c : cases) {
    const std::string error =
        LoadError(R"({"name": "A", "components": [{"type": "MeshRenderer", "_model": )" + c.model + "}]}");
    EXPECT_NE(error.find("Yard"), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(ModelDataTest, AModelInstanceBuildsTheNodesAsChildObjects) {
  Scene& scene = Load(R"(
    {"name": "Tank", "layer": 5, "components": [{"type": "ModelInstance", "_model": "models/Tank"}]},
    {"name": "Gun", "components": [{"type": "ModelInstance", "_model": {"path": "models/Tank", "node": "Turret"}}]})");
  GameObject* hull = scene.Find("Tank/Hull");
  GameObject* turret = scene.Find("Tank/Hull/Turret");
  ASSERT_NE(hull, nullptr);
  ASSERT_NE(turret, nullptr);
  // Only Tank was given layer 5 in the scene; the built parts take it over, down to the nested
  // turret.
  EXPECT_EQ(turret->layer(), 5) << "parts are seen by the cameras that see the unit";
  EXPECT_NEAR(turret->transform().localPosition().x, -1.0f, 1e-5f);
  auto* hullRenderer = hull->GetComponent<MeshRenderer>();
  ASSERT_NE(hullRenderer, nullptr);
  EXPECT_EQ(hullRenderer->SlotCount(), 2u);
  ASSERT_NE(scene.Find("Gun/Turret"), nullptr);
  // A chosen node hangs directly under the object, without its parents in the model.
  EXPECT_EQ(scene.Find("Gun/Hull"), nullptr);

  // Showing another part replaces what was built.
  auto* gun = scene.Find("Gun")->GetComponent<ModelInstance>();
  // Node index -1 stands for the whole model, so Hull appears with Turret below it.
  gun->SetModel(ModelPart{gun->model().model, -1});
  world.engine().StepFrames(1);
  EXPECT_EQ(scene.Find("Gun/Turret"), nullptr);
  EXPECT_NE(scene.Find("Gun/Hull/Turret"), nullptr);
  // Turret is a child of Hull, so only Hull counts as a root.
  EXPECT_EQ(gun->Roots().size(), 1u);
}

}  // namespace
