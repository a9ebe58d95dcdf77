/*
 * Checks how much of the screen is drawn again when a frame differs from the one before it.
 * SmallScene builds a RenderFrame by hand, a test changes it in place, and StillFrame::Compare
 * answers with nothing, a dirty part or everything. Compare also remembers the frame it was given,
 * so the order of calls matters: the first call on a new or forgotten StillFrame sets the
 * baseline. The last test reads pixels back from the real renderer, where a missed change would
 * show as a wrong colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StillFrame.h"
#include "platform/render/TextureStore.h"
#include "support/World.h"

using namespace platform;

namespace {

using Kind = StillFrame::Redraw::Kind;

MeshDraw BoxAt(const Vector3& at, const Color& color) {
  MeshDraw d;
  d.model = glm::translate(Matrix4(1.0f), at);
  d.color = color;
  d.bounds = {at, Vector3(0.5f)};
  return d;
}

// A 90x160 screen looking along +z from the origin (+x shows on the left): a box straight ahead
// at z = 10, another up and to the left, a see-through one up and to the right, a floor below, a
// disc down to the right, a lamp and one interface quad.
RenderFrame SmallScene(const UiDrawList* ui) {
  // At z = 10 half the view is 10 * tan 30 = 5.77 m high and fills 80 rows, so a metre is about
  // 13.9 pixels. The box at (2, 3, 10) therefore centres on x = 45 - 28 = 17 and y = 80 + 42 =
  // 122, counted from the bottom left. The pixels in the cases follow from this.
  RenderFrame f;
  f.width = 90;
  f.height = 160;
  CameraDraw c;
  c.view = glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
  c.projection = glm::perspective(glm::radians(60.0f), 90.0f / 160.0f, 0.3f, 100.0f);
  // Looking along +z with +y up puts the right hand at -x. This and the half-angle below repeat
  // what the matrices say, so they change together.
  c.right = {-1, 0, 0};
  c.tanHalfFov = std::tan(glm::radians(30.0f));
  c.width = 90;
  c.height = 160;
  f.cameras.push_back(c);
  f.opaque.push_back(BoxAt({0, 0, 10}, Color(1, 0, 0)));
  f.opaque.push_back(BoxAt({2, 3, 10}, Color(0, 1, 0)));
  MeshDraw floor = BoxAt({0, -3, 10}, Color(0.5f, 0.5f, 0.5f));
  floor.bounds.extents = {20, 0.01f, 20};
  f.opaque.push_back(floor);
  f.transparent.push_back(BoxAt({-2, 3, 10}, Color(0, 0, 1, 0.5f)));
  BillboardDraw disc;
  disc.position = {-2, -2, 10};
  f.billboards.push_back(disc);
  f.lighting.lightDirection = glm::normalize(Vector3(0, -1, 0.3f));
  f.lighting.lightColor = Color(1, 1, 1);
  f.lighting.pointLights.push_back(PointLightDraw{.position = Vector3(1, 1, 1), .color = Color(1, 1, 1), .range = 3});
  f.runtimeMeshes.push_back(std::make_shared<MeshData>());
  // The frame holds a bare pointer, so the caller's list has to outlive it; the shadow test passes
  // null.
  f.ui = ui;
  return f;
}

// What is drawn again after one change: everything when the view changed, else the part of
// the screen where the change shows (a pixel that must be inside it and one that must not).
TEST(StillFrameTest, RedrawsWhereTheFrameChanged) {
  const int texture = TextureStore::Shared().Create(1, 1, {255, 255, 255, 255});
  struct Case {
    const char* what;
    std::function<void(RenderFrame&, UiDrawList&)> change;
    Kind kind;
    bool stillView;
    std::array<int, 2> inside, outside;  // for Part
  };
  // stillView turns false when the camera, the lighting, the run-time meshes or the window size
  // changed. An added mesh also redraws everything but leaves it true, so the kind alone does not
  // tell them apart.
  const Case cases[] = {
      {"nothing", [](RenderFrame&, UiDrawList&) {}, Kind::Nothing, true, {}, {}},
      {"the middle box recoloured", [](RenderFrame& f, UiDrawList&) { f.opaque[0].color.g = 0.5f; }, Kind::Part,
       true, {45, 80}, {20, 140}},
      {"the box up left moved", [](RenderFrame& f, UiDrawList&) { f.opaque[1] = BoxAt({2.1f, 3, 10}, Color(0, 1, 0)); },
       Kind::Part, true, {17, 122}, {70, 30}},
      {"a see-through box faded", [](RenderFrame& f, UiDrawList&) { f.transparent[0].color.a = 0.4f; }, Kind::Part,
       true, {72, 122}, {20, 30}},
      {"the disc moved", [](RenderFrame& f, UiDrawList&) { f.billboards[0].position.y += 0.01f; }, Kind::Part, true,
       {72, 52}, {20, 140}},
      {"a button recoloured",
       [texture](RenderFrame&, UiDrawList& ui) {
         ui.Clear();
         ui.AddQuad(texture, {0, 0}, {10, 10}, Color(1, 0, 1));
       },
       Kind::Part, true, {5, 5}, {45, 80}},
      {"a panel appeared", [](RenderFrame&, UiDrawList& ui) { ui.AddQuad(0, {70, 140}, {80, 150}, Color(1, 1, 1)); },
       Kind::Part, true, {75, 145}, {86, 20}},
      {"a picture redrawn in place",
       [texture](RenderFrame&, UiDrawList&) { (*TextureStore::Shared().EditPixels(texture))[0] = 0; }, Kind::Part,
       true, {5, 5}, {45, 80}},
      {"a box and a button far apart",
       [texture](RenderFrame& f, UiDrawList& ui) {
         // One rectangle round both changes would run from the button in the corner up to the box
         // near y = 122 and take in (15, 60). That pixel must stay outside, so the dirty part has
         // to keep separate areas.
         f.opaque[1].color.b = 0.5f;
         ui.Clear();
         ui.AddQuad(texture, {0, 0}, {10, 10}, Color(1, 0, 1));
       },
       Kind::Part, true, {17, 122}, {15, 60}},
      {"a mesh appeared", [](RenderFrame& f, UiDrawList&) { f.opaque.push_back(f.opaque[0]); }, Kind::All, true, {},
       {}},
      {"the camera turned", [](RenderFrame& f, UiDrawList&) { f.cameras[0].view[0].y = 0.1f; }, Kind::All, false,
       {}, {}},
      {"a lamp dimmed", [](RenderFrame& f, UiDrawList&) { f.lighting.pointLights[0].color.r = 0.5f; }, Kind::All,
       false, {}, {}},
      {"the sky changed", [](RenderFrame& f, UiDrawList&) { f.lighting.skyTop.b = 0.2f; }, Kind::All, false, {}, {}},
      {"a run-time mesh replaced",
       [](RenderFrame& f, UiDrawList&) { f.runtimeMeshes[0] = std::make_shared<MeshData>(); }, Kind::All, false,
       {}, {}},
      {"the window resized", [](RenderFrame& f, UiDrawList&) { f.width = 91; }, Kind::All, false, {}, {}},
  };
  for (const Case& c : cases) {
    UiDrawList ui;
    ui.AddQuad(texture, {0, 0}, {10, 10}, Color(1, 1, 1));
    StillFrame still;
    RenderFrame frame = SmallScene(&ui);
    EXPECT_EQ(still.Compare(frame).kind, Kind::All) << "the first frame has nothing before it";
    // The frame and the list it points to change in place, so a StillFrame that kept mere pointers
    // to them would find no difference.
    c.change(frame, ui);
    const StillFrame::Redraw r = still.Compare(frame);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.stillView, c.stillView) << c.what;
    if (c.kind == Kind::Part && r.kind == Kind::Part) {
      EXPECT_TRUE(r.dirty.Covers(c.inside[0], c.inside[1])) << c.what;
      EXPECT_FALSE(r.dirty.Covers(c.outside[0], c.outside[1])) << c.what;
    }
    // The changed frame is now the baseline, so the same change is not reported twice.
    EXPECT_EQ(still.Compare(frame).kind, Kind::Nothing) << c.what << ", then nothing";
    still.Forget();
    EXPECT_EQ(still.Compare(frame).kind, Kind::All) << "after forgetting";
  }
  TextureStore::Shared().Remove(texture);
}

// A moving mesh's shadow may fall anywhere below it along the sunlight, down to the floor.
TEST(StillFrameTest, AShadowCastingChangeReachesDownToTheFloor) {
  StillFrame still;
  RenderFrame frame = SmallScene(nullptr);
  frame.lighting.shadows = true;
  (void)still.Compare(frame);
  // Falling 6 m along (0, -1, 0.3) carries the shadow 1.8 m further from the camera, to (2, -3,
  // 11.8). A metre is 11.7 pixels there, which puts it near (21, 45), so the dirty part has to run
  // from the box at row 122 down past row 50.
  frame.opaque[1].color.r = 0.5f;  // the box up left, 6 m above the floor
  const StillFrame::Redraw r = still.Compare(frame);
  ASSERT_EQ(r.kind, Kind::Part);
  EXPECT_TRUE(r.dirty.Covers(17, 122)) << "the box itself";
  EXPECT_TRUE(r.dirty.Covers(20, 50)) << "down to where the floor meets its shadow";
  // This light points slightly upwards, so following it never leads down to the floor. The next
  // Compare absorbs the change of light; otherwise the Kind::All expected below could come from
  // the light instead of the shadow.
  frame.lighting.lightDirection = glm::normalize(Vector3(1, 0.01f, 0));
  (void)still.Compare(frame);
  frame.opaque[1].color.r = 0.4f;
  EXPECT_EQ(still.Compare(frame).kind, Kind::All) << "a sun at the horizon casts shadows too long to bound";
}

// While the picture is kept, every change still reaches the screen at once, and what did not
// change stays drawn.
TEST(StillFrameTest, TheScreenShowsEveryChangeAtOnce) {
  fortfire::testing::World world;
  RenderSystem* render = RenderSystem::Get();
  if (!render->OpenOffscreen(90, 160)) GTEST_SKIP() << "no offscreen GL context here: " << render->lastError();
  auto& camera = world.engine().CreateObject("Camera").AddComponent<Camera>();
  // A black background makes a place whose box has gone read as (0, 0, 0).
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  camera.SetBackgroundColor({0, 0, 0});
  Material red({1, 0, 0}, true), green({0, 1, 0}, true);
  auto box = [&](const Vector3& at, Material& m) -> GameObject& {
    auto& go = world.engine().CreateObject("Box");
    go.transform().SetPosition(at);
    go.AddComponent<MeshRenderer>().SetMaterials({&m});
    return go;
  };
  GameObject& moving = box({0, 0, 5}, red);
  box({0, 2.5f, 5}, green);
  Image image;
  // A pixel's colour in whole steps, alpha left out.
  auto at = [&](int x, int y) {
    // Rounding to 0 or 1 lets a channel be slightly off and still compare equal to a pure colour.
    const Color c = image.At(x, y);
    return Color(std::round(c.r), std::round(c.g), std::round(c.b));
  };
  auto draw = [&] { ASSERT_TRUE(render->ReadPixels(image)) << render->lastError(); };
  // Nothing changes between these four draws, so the later ones must show the same picture as the
  // first.
  for (int frame = 0; frame < 4; ++frame) {
    draw();
    EXPECT_EQ(at(45, 80), Color(1, 0, 0)) << "frame " << frame;
    EXPECT_EQ(at(45, 135), Color(0, 1, 0)) << "frame " << frame;
  }
  // The box was given a pointer to this material, so its colour changes without the object being
  // touched. It stays blue for the rest of the test.
  red.SetColor({0, 0, 1});
  draw();
  EXPECT_EQ(at(45, 80), Color(0, 0, 1)) << "recoloured";
  EXPECT_EQ(at(45, 135), Color(0, 1, 0)) << "the box above, kept";
  render->UiDrawing().AddQuad(0, {40, 75}, {50, 85}, Color(1, 1, 1));
  draw();
  EXPECT_EQ(at(45, 80), Color(1, 1, 1)) << "the interface over the kept scene";
  render->UiDrawing().Clear();
  draw();
  EXPECT_EQ(at(45, 80), Color(0, 0, 1)) << "the interface gone again";
  // Two places change at once: the old one must go back to the background and the new one must be
  // drawn. Rows 135 and 25 lie 55 pixels above and below the middle row.
  moving.transform().SetPosition({0, -2.5f, 5});
  draw();
  EXPECT_EQ(at(45, 80), Color(0, 0, 0)) << "the box moved away";
  EXPECT_EQ(at(45, 25), Color(0, 0, 1)) << "to below";
  EXPECT_EQ(at(45, 135), Color(0, 1, 0)) << "the box above, kept";
}

}  // namespace
