/*
 * Checks what a RenderFrame gathers from renderers that hold run-time meshes, with no GL context
 * needed. Pieces are placed in the world, Gather builds a frame, and the tests read its opaque and
 * transparent parts, bounds and per-camera visible counts. A mesh may bring its own materials,
 * which a renderer's list overrides, and colour changes go to copies owned by the renderer. The
 * tween tests step the world's clock and then read the slot materials.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/window/Screen.h"
#include "support/World.h"

using namespace platform;

namespace {

// A two-slot run-time mesh: a unit square at z = 0 split into two triangles, one per slot.
std::shared_ptr<MeshData> Square(Material* first = nullptr, Material* second = nullptr) {
  auto m = std::make_shared<MeshData>();
  // The two triangles share these four corners, since they need no per-triangle colours or
  // normals.
  m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m->normals.assign(4, Vector3(0, 0, -1));
  m->indices = {0, 2, 1, 0, 3, 2};
  // Slot starts are offsets into the index list: slot 0 takes indices 0 to 2 and slot 1 takes 3 to
  // 5.
  m->slotStarts = {0, 3};
  // Without a first material the mesh carries none, and the second argument is then ignored.
  if (first) m->materials = {first, second};
  return m;
}

class RuntimeMeshTest : public ::testing::Test {
 protected:
  // The screen size is global state, so it is set here and reset in the destructor. It matches the
  // size passed to Gather.
  RuntimeMeshTest() {
    Screen::SetSize(540, 960);
    camera = &world.engine().CreateObject("Camera").AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
  }
  ~RuntimeMeshTest() override { Screen::Reset(); }
  // A null mesh leaves the renderer on its built-in primitive, which some tests use on purpose.
  MeshRenderer& Piece(Vector3 at, std::shared_ptr<const MeshData> mesh, int layer = 0) {
    auto& go = world.engine().CreateObject("Piece");
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetRuntimeMesh(std::move(mesh));
    return r;
  }
  RenderFrame Gather() {
    RenderFrame f;
    f.Gather(540, 960, nullptr);
    return f;
  }
  fortfire::testing::World world{"temp"};
  Camera* camera = nullptr;
};

TEST_F(RuntimeMeshTest, EachSlotIsDrawnWithTheRenderersOrTheMeshsOwnMaterial) {
  Material stone({0.5f, 0.5f, 0.5f}), moss({0.2f, 0.6f, 0.2f}), glass({0.6f, 0.8f, 1.0f, 0.4f});
  auto shared = Square(&stone, &moss);
  MeshRenderer& own = Piece({0, 0, 0}, shared);
  MeshRenderer& painted = Piece({2, 0, 0}, shared);
  painted.SetMaterials({&glass});
  const RenderFrame f = Gather();
  ASSERT_EQ(f.opaque.size(), 2u);
  EXPECT_EQ(f.opaque[0].runtime, shared.get());
  EXPECT_EQ(f.opaque[0].color, stone.color());
  EXPECT_EQ(f.opaque[1].color, moss.color());
  EXPECT_EQ(f.opaque[1].subMesh, 1);
  // Glass has an alpha of 0.4, which sends its parts to the transparent list instead of the opaque
  // one.
  ASSERT_EQ(f.transparent.size(), 2u) << "the glass renderer reuses its one material for both slots";
  // Both pieces hold the same MeshData, yet there are two entries, so the list is not reduced to
  // distinct meshes.
  EXPECT_EQ(f.runtimeMeshes.size(), 2u);
  // The bounds follow the piece: a unit square two to the right.
  EXPECT_NEAR(f.transparent[0].bounds.center.x, 2.0f, 1e-5f);
  EXPECT_NEAR(f.transparent[0].bounds.extents.x, 0.5f, 1e-5f);
  // Going back to a primitive.
  own.SetRuntimeMesh(nullptr);
  // The slot count follows the mesh in use: two for the square, one for the default primitive.
  EXPECT_EQ(own.SlotCount(), 1u);
  EXPECT_EQ(Gather().opaque[0].runtime, nullptr);
}

TEST_F(RuntimeMeshTest, CamerasSeeOnlyTheirLayersAndWhatIsInFrontOfThem) {
  Layers::SetName(9, "Preview");
  auto mesh = Square();
  Piece({0, 0, 0}, mesh);                     // in view
  Piece({0, 0, -20}, mesh);                   // behind the camera
  Piece({40, 0, 0}, mesh);                    // far off to the side
  Piece({0, 0, 5}, mesh, 9);                  // in view, on the preview layer
  MeshRenderer& primitive = Piece({0, 0, 900}, nullptr);  // a box beyond the far plane
  primitive.transform().SetLocalScale(Vector3(2));
  camera->SetFarClipPlane(500);
  struct Case {
    LayerMask mask;
    size_t seen;  // parts: two per square
  };
  // The full mask sees the two squares in view, two parts each, so 4. Layer 9 alone and layer 0
  // alone give 2, and an empty mask gives none.
  for (const Case& c :
       {Case{LayerMask::All(), 4}, Case{LayerMask(1u << 9), 2}, Case{LayerMask(1u), 2}, Case{LayerMask(0), 0}}) {
    camera->SetCullingMask(c.mask);
    const RenderFrame f = Gather();
    ASSERT_EQ(f.cameras.size(), 1u);
    EXPECT_EQ(f.VisibleCount(f.cameras[0]), c.seen) << "mask " << c.mask.value;
  }
  // The box stands 910 units from the camera, beyond a far plane of 500 but within 2000. It adds
  // one part to the four of the squares, giving 5.
  camera->SetFarClipPlane(2000);
  camera->SetCullingMask(LayerMask::All());
  const RenderFrame f = Gather();
  EXPECT_EQ(f.VisibleCount(f.cameras[0]), 5u);
  Layers::ResetToDefaults();
}

TEST_F(RuntimeMeshTest, ColourTweensChangeOnlyTheRenderersOwnCopyAndDieWithIt) {
  Material shared({1, 1, 1, 1});
  MeshRenderer& a = Piece({0, 0, 0}, Square(&shared, &shared));
  MeshRenderer& b = Piece({1, 0, 0}, Square(&shared, &shared));
  // The first tween is aimed at slot 1. The fade names no slot and acts on slot 0, as the checks
  // below show.
  DOColor(a, {1, 0, 0, 1}, 1.0f, 1);
  DOFade(b, 0.0f, 1.0f);
  world.Step(0.5);
  EXPECT_EQ(shared.color(), Color(1, 1, 1, 1)) << "the shared material is never changed";
  EXPECT_EQ(a.SlotMaterial(0), &shared);
  // Halfway from white to red, green has dropped from 1 to 0.5.
  EXPECT_NEAR(a.SlotMaterial(1)->color().g, 0.5f, 0.05f);
  EXPECT_NEAR(b.SlotMaterial(0)->color().a, 0.5f, 0.05f);
  EXPECT_EQ(b.SlotMaterial(0)->color().g, 1.0f) << "a fade keeps the colour";
  EXPECT_EQ(Gather().transparent.size(), 1u) << "the fading slot draws see-through";

  // Destroyed mid-tween: the tween goes with it and its copies are freed (ASan would tell).
  world.engine().Destroy(a.gameObject());
  world.Step(0.1);
  // The tweens have now had 1.6 s for a duration of 1 s, so the surviving fade has finished and
  // none stays active.
  world.Step(1.0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_NEAR(b.SlotMaterial(0)->color().a, 0.0f, 1e-5f);
  // A slot the renderer does not have is left alone.
  DOColor(b, {0, 0, 1, 1}, 0.1f, 7);
  world.Step(0.3);
  EXPECT_EQ(b.MaterialInstance(7), nullptr);
}

TEST_F(RuntimeMeshTest, APrimitivesLaterSlotsGetTheirOwnCopyOfTheLastMaterial) {
  Material wood({0.6f, 0.4f, 0.2f});
  MeshRenderer& tower = Piece({0, 0, 0}, nullptr);
  tower.SetMesh(PrimitiveType::Cylinder);  // body and caps
  tower.SetMaterials({&wood});
  // Slot 1 was borrowing the wood material from slot 0. Colouring it extends the list with a copy,
  // so wood itself keeps its colour.
  tower.SetColor(1, {1, 0, 0, 1});
  ASSERT_EQ(tower.materials().size(), 2u);
  EXPECT_EQ(tower.materials()[0], &wood);
  EXPECT_EQ(tower.SlotMaterial(1)->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(wood.color(), Color(0.6f, 0.4f, 0.2f));
  // A cylinder has two slots, so slot 2 does not exist and gets no copy.
  EXPECT_EQ(tower.MaterialInstance(2), nullptr);
}

}  // namespace
