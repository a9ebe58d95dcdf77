/*
 * Checks how a breakable object gives way to physical pieces: how many there are, where they go,
 * what they weigh and how they are drawn. One fixture builds a crate in code within a physics
 * scene and watches its pieces move; the other builds objects from JSON, to cover pieces cut in
 * advance, cached cuts, interior materials and rejected data. Fracture returns true when it breaks
 * the object, and pieces() then holds the result.
 */
#include <gtest/gtest.h>

#include "../physics/PhysicsTestScene.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/fracture/Fracturable.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;
using fortfire::testing::PhysicsScene;

namespace {

class FracturableTest : public ::testing::Test, public PhysicsScene {
 protected:
  // A 2 x 1 x 1 crate standing on the ground (its top at y = 1), drawn in red, mass 8.
  Fracturable& Crate(bool withBody = true) {
    auto& go = engine().CreateObject("Crate");
    go.transform().SetPosition({0, 0.5f, 0});
    go.transform().SetLocalScale({2, 1, 1});
    // Given by address, so the tests can check that the pieces carry this very material and not
    // one that merely looks alike.
    go.AddComponent<MeshRenderer>().SetMaterials({&red});
    go.AddComponent<BoxCollider>();
    // Without a body the crate has no Rigidbody to take a mass from, so the test that asks for
    // this sets the mass on the Fracturable.
    if (withBody) go.AddComponent<Rigidbody>().SetMass(8);
    return go.AddComponent<Fracturable>();
  }
  Material red{Color(1, 0, 0, 1)};
  Material stone{Color(0.5f, 0.5f, 0.5f, 1)};
};

}  // namespace

TEST_F(FracturableTest, BreaksIntoFallingPiecesThatTakeTheObjectsPlaceAndLook) {
  Ground();
  engine().Step(0.1);
  Fracturable& crate = Crate();
  crate.SetPieceCount(8);
  engine().Step(0.5);  // settled
  ASSERT_TRUE(crate.Fracture({0, 1, 0}, 0.0f));
  EXPECT_FALSE(crate.gameObject().activeSelf()) << "the intact object gives way to its pieces";
  ASSERT_EQ(crate.pieces().size(), 8u);
  // lowest starts above any height a piece can have here, so the first piece replaces it.
  float mass = 0, lowest = 10;
  for (const auto& ref : crate.pieces()) {
    GameObject* piece = ref.Get();
    ASSERT_NE(piece, nullptr);
    auto* renderer = piece->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->runtimeMesh(), nullptr);
    EXPECT_EQ(renderer->materials().front(), &red);
    EXPECT_EQ(renderer->materials().back(), &red) << "cut faces show the object's own material when none is given";
    ASSERT_NE(piece->GetComponent<ConvexHullCollider>(), nullptr);
    auto* body = piece->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    mass += body->mass();
    // The crate's scale stays on each piece's transform instead of being worked into its mesh.
    EXPECT_EQ(piece->transform().localScale(), Vector3(2, 1, 1));
  }
  EXPECT_NEAR(mass, 8.0f, 1e-3f) << "the mass is shared out by volume";
  EXPECT_FALSE(crate.Fracture({0, 1, 0}, 0.0f)) << "it breaks once";

  // The pile settles on the ground: nothing sinks through it, nothing stays up in the air.
  engine().Step(3.0);
  for (const auto& ref : crate.pieces()) {
    const float y = ref->transform().position().y;
    lowest = std::min(lowest, y);
    // The ground lies at y = 0 and the crate's top was at 1, so a piece outside this band has sunk
    // or is hanging in the air. The small negative limit leaves room for slight overlap at
    // contact.
    EXPECT_GT(y, -0.05f);
    EXPECT_LT(y, 1.0f);
  }
  // The intact crate's centre was at 0.5, so at least one piece must have come to rest lower than
  // that.
  EXPECT_LT(lowest, 0.4f);
}

TEST_F(FracturableTest, PiecesFallAndFlyAwayFromTheBlow) {
  Fracturable& crate = Crate(false);  // floating scenery, no ground
  crate.SetMass(4);
  crate.transform().SetPosition({0, 10, 0});
  // The blow lands 3 units out on the -x side, level with the crate's centre. The crate is centred
  // on x = 0, so a push away from the blow shows as a positive mean x.
  ASSERT_TRUE(crate.Fracture({-3, 10, 0}, 2.0f));
  engine().Step(0.5);
  float meanX = 0;
  for (const auto& ref : crate.pieces()) {
    EXPECT_LT(ref->transform().position().y, 10.0f) << "every piece falls";
    // Dividing each x by the piece count first makes the sum the mean.
    meanX += ref->transform().position().x / static_cast<float>(crate.pieces().size());
  }
  EXPECT_GT(meanX, 0.2f) << "pushed away from the blow on the -x side";
}

TEST_F(FracturableTest, ObjectsWithoutAShapeOrInactiveDoNotBreak) {
  LogCapture log;
  auto& bare = engine().CreateObject("Bare").AddComponent<Fracturable>();
  EXPECT_FALSE(bare.Fracture({0, 0, 0}, 1));
  EXPECT_FALSE(bare.TryCachePieces());
  Fracturable& crate = Crate();
  crate.gameObject().SetActive(false);
  EXPECT_FALSE(crate.Fracture({0, 0, 0}, 1));
  EXPECT_TRUE(crate.pieces().empty());
  // One warning for each refusal: the bare object's Fracture and TryCachePieces, and the inactive
  // crate's Fracture.
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 3u);
}

namespace {

// Breakable objects described in data.
class FracturableData : public ::testing::Test {
 protected:
  // Writes the text as an asset, then loads and instantiates it through the active scene's
  // container. Errors in the data leave here as exceptions, which the bad data test relies on.
  GameObject* Build(const std::string& path, const std::string& text) {
    world.WriteAsset(path + ".json", text);
    return world.engine().ActiveScene().container()->Instantiate(world.engine().Templates().Load(path), nullptr);
  }
  fortfire::testing::World world{"temp"};
};

}  // namespace

TEST_F(FracturableData, PiecesCutInAdvanceAreUsedAsTheyAre) {
  GameObject* wall = Build("Wall", R"({"name": "Wall", "position": [0, 5, 0], "components": [
      {"type": "MeshRenderer", "_mesh": "Box"},
      {"type": "Fracturable", "_mass": 6, "_pieces": [
        {"points": [[-0.5,-0.5,-0.5], [0,-0.5,-0.5], [-0.5,0.5,-0.5], [0,0.5,-0.5],
                    [-0.5,-0.5,0.5], [0,-0.5,0.5], [-0.5,0.5,0.5], [0,0.5,0.5]]},
        {"points": [[0,-0.5,-0.5], [0.5,-0.5,-0.5], [0,0.5,-0.5], [0.5,0.5,-0.5],
                    [0,-0.5,0.5], [0.5,-0.5,0.5], [0,0.5,0.5], [0.5,0.5,0.5]]}]}]})");
  auto* f = wall->GetComponent<Fracturable>();
  ASSERT_TRUE(f->Fracture({0, 5, 0}, 0));
  ASSERT_EQ(f->pieces().size(), 2u);
  // The two point sets are the halves of a unit box, x from -0.5 to 0 and from 0 to 0.5, so their
  // middles lie at -0.25 and 0.25. Equal volumes split the mass of 6 into 3 each.
  EXPECT_NEAR(f->pieces()[0]->transform().position().x, -0.25f, 1e-4f);
  EXPECT_NEAR(f->pieces()[1]->transform().position().x, 0.25f, 1e-4f);
  EXPECT_NEAR(f->pieces()[0]->GetComponent<Rigidbody>()->mass(), 3.0f, 1e-4f);
}

TEST_F(FracturableData, ACachedCutWrittenOutBreaksTheSameWay) {
  const std::string crate = R"({"name": "Crate", "components": [{"type": "MeshRenderer", "_mesh": "Box"},
      {"type": "Fracturable", "_pieceCount": 6}]})";
  auto* first = Build("Crate", crate)->GetComponent<Fracturable>();
  // Caching cuts the pieces but leaves the object whole, so the same crate can be written out here
  // and still be broken further down.
  ASSERT_TRUE(first->TryCachePieces());
  ASSERT_EQ(first->cachedPieces().size(), 6u);
  const Json written = ComponentRegistry::Find("Fracturable")->WriteFields(first);
  ASSERT_TRUE(written.contains("_pieces"));

  Random::Shared().Seed(999);  // a later cut would come out differently
  Json authored = Json::parse(crate);
  authored["components"][1] = written;
  // The assignment above replaced the whole component entry, so the type name is set again for the
  // loader to find.
  authored["components"][1]["type"] = "Fracturable";
  auto* second = Build("Authored", authored.dump())->GetComponent<Fracturable>();
  ASSERT_TRUE(first->Fracture({0, 0, 0}, 0));
  ASSERT_TRUE(second->Fracture({0, 0, 0}, 0));
  // Has to hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(first->pieces().size(), second->pieces().size());
  for (size_t i = 0; i < first->pieces().size(); ++i) {
    // Neither crate's data gives a position, so the world positions of their pieces can be
    // compared directly.
    const Vector3 a = first->pieces()[i]->transform().position(), b = second->pieces()[i]->transform().position();
    EXPECT_LT(glm::length(a - b), 1e-4f) << "piece " << i;
  }
}

TEST_F(FracturableData, CutFacesTakeTheInteriorMaterial) {
  GameObject* pillar = Build("Pillar", R"({"name": "Pillar", "components": [
      {"type": "MeshRenderer", "_mesh": "Cylinder", "_materials": ["#ff0000"]},
      {"type": "Fracturable", "_pieceCount": 5, "_interiorMaterial": "#808080"}]})");
  auto* f = pillar->GetComponent<Fracturable>();
  ASSERT_TRUE(f->Fracture({0, 0, 0}, 0));
  ASSERT_EQ(f->pieces().size(), 5u);
  const auto& mats = f->pieces()[0]->GetComponent<MeshRenderer>()->materials();
  // The cylinder brings two slots and the cut adds a third at the end. The single "#ff0000" fills
  // slot 0 and is repeated in slot 1, while slot 2 gets the interior material.
  ASSERT_EQ(mats.size(), 3u) << "the side, the caps and the cut faces";
  EXPECT_EQ(mats[1], mats[0]) << "a slot without a material of its own takes the last one";
  ASSERT_NE(mats[2], nullptr);
  // Hex 80 is 128, so the red channel is 128 / 255, about 0.502.
  EXPECT_NEAR(mats[2]->color().r, 128.0f / 255.0f, 1e-3f);
  EXPECT_EQ(f->pieces()[0]->GetComponent<MeshRenderer>()->runtimeMesh()->SlotCount(), 3u);
}

TEST_F(FracturableData, BadBreakDataNamesTheField) {
  // Pairs a faulty field with the JSON path the error must report. Index 1 is the Fracturable, as
  // the MeshRenderer comes first. The four points in the last case all have z = 0, so they enclose
  // no volume.
  struct Case {
    const char* fields;
    const char* path;
  } cases[] = {
      {R"("_pieceCount": 1)", "/components/1/_pieceCount"},
      {R"("_pieceCount": 65)", "/components/1/_pieceCount"},
      {R"("_mass": 0)", "/components/1/_mass"},
      {R"("_pieces": [{"points": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]]}])", "/components/1/_pieces/0/points"},
  };
  int n = 0;
  for (const auto& c : cases) {
    try {
      // The counter gives each case an asset of its own, Bad0 to Bad3.
      Build("Bad" + std::to_string(n++), std::string(R"({"name": "Bad", "components": [{"type": "MeshRenderer"},
          {"type": "Fracturable", )") + c.fields + "}]}");
      // Reached only when Build did not throw. ADD_FAILURE records the failure without ending the
      // test, so the remaining cases still run.
      ADD_FAILURE() << c.fields << " was accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}
