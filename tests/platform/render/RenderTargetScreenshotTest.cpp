/*
 * Draws into a 90 by 160 offscreen picture and reads pixels back to check run-time meshes and
 * cameras that render into a texture. The fixture opens the GL context, builds cameras and
 * renderers in the world, and takes a shot whenever a test needs a picture. Shots also bring the
 * cache of uploaded meshes up to date, so some are taken just to make the cached count current.
 * World points are turned into pixels through the camera, while interface checks use fixed pixel
 * positions.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/World.h"

using namespace platform;

namespace {

// Three steps of an 8-bit channel, about 0.012, which absorbs rounding in the stored colour.
constexpr float TARGET_TOLERANCE = 3.0f / 255.0f;

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, TARGET_TOLERANCE) << what;
  EXPECT_NEAR(actual.g, expected.g, TARGET_TOLERANCE) << what;
  EXPECT_NEAR(actual.b, expected.b, TARGET_TOLERANCE) << what;
}

// A square facing the camera, painted red on its left triangle's corners and blue on the right.
std::shared_ptr<MeshData> PaintedSquare() {
  // Six vertices are used instead of four because the two corners on the diagonal carry a
  // different colour in each triangle.
  auto m = std::make_shared<MeshData>();
  m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  // The normals point toward negative z, where the camera of these tests stands.
  m->normals.assign(6, Vector3(0, 0, -1));
  m->colors = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  m->indices = {0, 2, 1, 3, 5, 4};
  return m;
}

class RenderTargetScreenshotTest : public ::testing::Test {
 protected:
  // A machine without an offscreen context skips these tests instead of failing them.
  void SetUp() override {
    render = RenderSystem::Get();
    if (!render->OpenOffscreen(90, 160)) GTEST_SKIP() << "no offscreen GL context here: " << render->lastError();
  }
  // A solid black background keeps stray sky colours out of the pixels being compared.
  Camera& MakeCamera(Vector3 at) {
    auto& go = world.engine().CreateObject("Camera");
    go.transform().SetPosition(at);
    auto& c = go.AddComponent<Camera>();
    c.SetClearFlags(CameraClearFlags::SolidColor);
    c.SetBackgroundColor({0, 0, 0});
    return c;
  }
  MeshRenderer& Renderer(Vector3 at, int layer = 0) {
    auto& go = world.engine().CreateObject("Piece");
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    return go.AddComponent<MeshRenderer>();
  }
  // A failed read is recorded as a test failure, but the test goes on with whatever the image then
  // holds.
  Image Shot() {
    Image image;
    EXPECT_TRUE(render->ReadPixels(image)) << render->lastError();
    return image;
  }

  fortfire::testing::World world;
  RenderSystem* render = nullptr;
};

TEST_F(RenderTargetScreenshotTest, RunTimeMeshesDrawTheirCornerColoursAndShareOneGpuCopy) {
  Camera& cam = MakeCamera({0, 0, -6});
  // The material is unlit white, so the corner colours reach the picture unchanged by lights or
  // tint.
  Material white({1, 1, 1}, true);
  auto mesh = PaintedSquare();
  MeshRenderer& a = Renderer({-1.2f, 0, 0});
  MeshRenderer& b = Renderer({1.2f, 0, 0});
  for (MeshRenderer* r : {&a, &b}) {
    r->SetRuntimeMesh(mesh);
    r->SetMaterials({&white});
  }
  Image image = Shot();
  auto at = [&](Vector3 p) {
    const Vector3 s = cam.WorldToScreenPoint(p);
    return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  // An offset of (-0.6, 0.6) lies above the square's diagonal, in the red triangle. The mirrored
  // offset below lies in the blue one.
  ExpectColor(at({-1.2f - 0.6f, 0.6f, 0}), {1, 0, 0}, "the red corner triangle (upper left)");
  ExpectColor(at({-1.2f + 0.6f, -0.6f, 0}), {0, 0, 1}, "the blue corner triangle (lower right)");
  ExpectColor(at({1.2f - 0.6f, 0.6f, 0}), {1, 0, 0}, "the second renderer of the same mesh");
  EXPECT_EQ(render->CachedMeshCount(), 1u) << "two renderers, one mesh, one upload";

  // Hidden renderers keep the copy; once no renderer holds the mesh it is freed.
  a.gameObject().SetActive(false);
  Shot();
  EXPECT_EQ(render->CachedMeshCount(), 1u);
  b.SetRuntimeMesh(PaintedSquare());
  Shot();
  // The hidden renderer still holds the old mesh while the other now holds a new one, so two
  // copies are cached.
  EXPECT_EQ(render->CachedMeshCount(), 2u);
  world.engine().Destroy(a.gameObject());
  // Stepping a frame lets the destroyed object go before the next shot counts the cached meshes.
  world.engine().StepFrames(1);
  Shot();
  EXPECT_EQ(render->CachedMeshCount(), 1u);
}

TEST_F(RenderTargetScreenshotTest, APreviewCameraDrawsIntoATextureThatTheInterfaceShows) {
  Layers::SetName(12, "Preview");
  Camera& main = MakeCamera({0, 0, -6});
  main.SetIsMain(true);
  // Every layer but 12 stays visible, so the main view cannot show the preview unit even if it
  // came into range.
  main.SetCullingMask(LayerMask(~(1u << 12)));
  Material green({0, 1, 0}, true), red({1, 0, 0}, true);
  MeshRenderer& backdrop = Renderer({0, 0, 15});  // fills the main view
  backdrop.SetMaterials({&green});
  // The box spans 20 units, so its front face is at z = 5, 11 units from the main camera.
  backdrop.transform().SetLocalScale(Vector3(20));
  // The preview unit stands far away on its own layer; only the preview camera sees it.
  Renderer({100, 0, 0}, 12).SetMaterials({&red});
  RenderTexture texture(32, 32);
  Camera& preview = MakeCamera({100, 0, -3});
  preview.SetCullingMask(LayerMask(1u << 12));
  preview.SetTargetTexture(&texture);
  preview.SetDepth(-5);
  // A camera with a target texture measures its picture by that texture, not by the 90-pixel
  // screen.
  EXPECT_EQ(preview.pixelWidth(), 32);
  EXPECT_EQ(Camera::main(), &main);

  auto& canvasGo = world.engine().CreateObject("Canvas");
  auto& canvas = canvasGo.AddComponent<Canvas>();
  canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  auto& imageGo = world.engine().CreateObject("Preview", &canvasGo.transform());
  auto& rect = imageGo.AddComponent<RectTransform>();
  // Anchors and pivot at zero pin the image to the bottom left corner. It covers pixels 0 to 30,
  // so (15, 15) is inside and (60, 15) is outside.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({30, 30});
  imageGo.AddComponent<RawImage>().SetTexture(&texture);

  world.engine().StepFrames(2);
  Image image = Shot();
  ExpectColor(image.At(15, 15), {1, 0, 0}, "the preview unit inside the interface image");
  ExpectColor(image.At(45, 80), {0, 1, 0}, "the main view, without the preview unit");
  ExpectColor(image.At(60, 15), {0, 1, 0}, "the main view around the image");
  // Layer names are shared beyond this world, so the added name is taken back for later tests.
  Layers::ResetToDefaults();
}

}  // namespace
