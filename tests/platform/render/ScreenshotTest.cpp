/*
 * Compares pixels of drawn scenes with colours worked out by hand: sky, lit and unlit boxes,
 * sprites, interface quads, fog, lamps and sun shadows. The fixture opens a 90 by 160 offscreen
 * context, tests build a scene, and ReadPixels draws and returns the picture. Sample positions
 * come from projecting world points through the camera or are fixed pixels with row 0 at the
 * bottom. RenderSettings, TextureStore and the RenderSystem are reached as shared state, so
 * textures are removed after use. Two further tests run without the fixture: one with no context,
 * one with a real window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"
#include "support/World.h"

using namespace platform;

namespace {

// Two and a half steps of an 8-bit channel, just under 0.01, so rounding passes and a visibly
// wrong colour does not.
constexpr float SCREENSHOT_TOLERANCE = 2.5f / 255.0f;

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, SCREENSHOT_TOLERANCE) << what;
  EXPECT_NEAR(actual.g, expected.g, SCREENSHOT_TOLERANCE) << what;
  EXPECT_NEAR(actual.b, expected.b, SCREENSHOT_TOLERANCE) << what;
}

// Sums the three channel differences, from 0 for equal colours to 3 for black against white. Alpha
// is left out.
float Distance(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class ScreenshotTest : public ::testing::Test {
 protected:
  // A missing render system is a failure, but a machine that cannot open a context skips the test.
  void SetUp() override {
    render = RenderSystem::Get();
    ASSERT_NE(render, nullptr);
    if (!render->OpenOffscreen(90, 160)) GTEST_SKIP() << "no offscreen GL context here: " << render->lastError();
  }

  // Returns the renderer so that a caller can go on to change its mesh or its scale.
  MeshRenderer& Box(Vector3 position, Material* material) {
    auto& go = world.engine().CreateObject("Box");
    go.transform().SetPosition(position);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetMaterials({material});
    return r;
  }

  fortfire::testing::World world;
  RenderSystem* render = nullptr;
};

TEST_F(ScreenshotTest, KnownSceneShowsSkyObjectsAndInterfaceWhereExpected) {
  // Opening the offscreen context also sets the Screen size, which is what cameras and interface
  // measure by.
  EXPECT_EQ(Screen::width(), 90);
  EXPECT_EQ(Screen::height(), 160);
  Material sky;
  const Color top(0.1f, 0.3f, 0.9f), horizon(0.9f, 0.9f, 0.8f), bottom(0.3f, 0.2f, 0.1f);
  sky.SetSkyColors(top, horizon, bottom);
  RenderSettings::SetSkybox(&sky);

  auto& camGo = world.engine().CreateObject("Camera");
  camGo.transform().SetPosition({0, 0, -10});
  auto& cam = camGo.AddComponent<Camera>();
  auto& sunGo = world.engine().CreateObject("Sun");
  sunGo.transform().SetRotation(EulerToQuaternion({50, -30, 0}));
  sunGo.AddComponent<Light>();

  // Red and blue are unlit, so their pixels can be compared exactly. Green is lit, so below it is
  // only compared channel against channel.
  Material red({1, 0, 0}, true), blue({0, 0, 1}, true), green({0.2f, 0.8f, 0.2f});
  Box({0, 0, 0}, &red);
  Box({2.5f, 0, 0}, &blue);  // on the right: +x must draw on the right of the picture
  Box({0, -3, 0}, &green);
  auto& dotGo = world.engine().CreateObject("Dot");
  dotGo.transform().SetPosition({-2.5f, 3, 0});
  auto& dot = dotGo.AddComponent<SpriteRenderer>();
  dot.SetColor({1, 1, 0});
  dot.SetSize(12);
  // The size of 12 now counts in pixels, so the dot does not shrink with distance.
  dot.SetSizeInPixels(true);

  world.engine().StepFrames(2);
  EXPECT_EQ(render->framesDrawn(), 2);
  // The interface refills its list every frame; this one is drawn by the read-back below.
  const int texture = TextureStore::Shared().Create(1, 1, {0, 255, 255, 255});
  render->UiDrawing().Clear();
  render->UiDrawing().AddQuad(0, {0, 0}, {10, 10}, Color(1, 0, 1, 1));
  render->UiDrawing().AddQuad(texture, {80, 0}, {90, 10}, Color(1, 1, 1, 1));
  render->UiDrawing().AddQuad(0, {40, 0}, {50, 10}, Color(0, 1, 0, 1));  // plain again after a picture

  Image image;
  ASSERT_TRUE(render->ReadPixels(image)) << render->lastError();
  ASSERT_EQ(image.width, 90);
  ASSERT_EQ(image.height, 160);
  // The parameter hides the fixture's world inside this lambda, so the name means a point here.
  auto at = [&](const Vector3& world) {
    const Vector3 p = cam.WorldToScreenPoint(world);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  ExpectColor(at({0, 0, 0}), {1, 0, 0}, "the red box at its projected centre");
  ExpectColor(at({2.5f, 0, 0}), {0, 0, 1}, "the blue box on the right");
  // The picture is 90 pixels wide, so 45 is the middle and a larger x means the right half.
  EXPECT_GT(cam.WorldToScreenPoint({2.5f, 0, 0}).x, 45);
  // The sample lies on the front face, half a unit nearer the camera than the centre of the box.
  const Color lit = at({0, -3, -0.5f});
  EXPECT_GT(lit.g, lit.r + 0.2f) << "a lit green box stays green";
  EXPECT_GT(lit.g, lit.b + 0.2f);
  ExpectColor(at({-2.5f, 3, 0}), {1, 1, 0}, "the sprite dot");
  // Looking level, the top row shows sky above the horizon, the bottom row ground below it.
  const Color high = image.At(45, 159), low = image.At(45, 0);
  // The top row does not look straight up, so its colour is a blend of top and horizon. The margin
  // of 0.3 allows for that share of horizon.
  EXPECT_LT(Distance(high, top), Distance(high, horizon) + 0.3f);
  EXPECT_GT(high.b, high.r);
  EXPECT_LT(Distance(low, bottom), Distance(low, horizon));
  ExpectColor(image.At(5, 5), {1, 0, 1}, "a plain interface quad");
  ExpectColor(image.At(85, 5), {0, 1, 1}, "a textured interface quad");
  ExpectColor(image.At(45, 5), {0, 1, 0}, "a plain quad drawn after a textured one");

  const auto file = world.dataDir() / "shot.png";
  ASSERT_TRUE(render->SaveScreenshot(file.string())) << render->lastError();
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  // The store is shared and outlasts the test, so the texture has to be removed by hand.
  TextureStore::Shared().Remove(texture);
}

TEST_F(ScreenshotTest, APictureLetsGoOfItsPixelsOnceUploadedAndANewContextReadsThemAgain) {
  int reads = 0;
  // The callback supplies the pixels again when they are needed. It counts its calls through a
  // reference to a local, which is why the texture is removed before the test ends.
  const int texture = TextureStore::Shared().CreateRereadable(1, 1, {255, 128, 0, 255}, [&reads] {
    ++reads;
    return std::vector<uint8_t>{255, 128, 0, 255};
  });
  // Draws the picture as one interface quad and returns a pixel well inside it. The list is
  // cleared first so that quads do not pile up between calls.
  auto drawn = [&] {
    render->UiDrawing().Clear();
    render->UiDrawing().AddQuad(texture, {0, 0}, {10, 10}, Color(1, 1, 1, 1));
    Image image;
    EXPECT_TRUE(render->ReadPixels(image)) << render->lastError();
    return image.At(5, 5);
  };
  ExpectColor(drawn(), {1, 128 / 255.0f, 0}, "the picture as first uploaded");
  const TextureData* data = TextureStore::Shared().Find(texture);
  // After the upload the store has dropped its own pixels, and the next draw has to manage without
  // them.
  EXPECT_TRUE(data->released);
  EXPECT_TRUE(data->pixels.empty());
  ExpectColor(drawn(), {1, 128 / 255.0f, 0}, "the picture drawn again from the GPU's copy");
  // Two draws in one context need one upload, so the callback has not run yet.
  EXPECT_EQ(reads, 0);

  // Closing the context loses the GPU's copy. The next draw must fetch the pixels through the
  // callback, exactly once, and release them again after uploading.
  render->CloseWindow();
  ASSERT_TRUE(render->OpenOffscreen(90, 160)) << render->lastError();
  ExpectColor(drawn(), {1, 128 / 255.0f, 0}, "the picture in a new context");
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(TextureStore::Shared().Find(texture)->released);
  TextureStore::Shared().Remove(texture);
}

TEST_F(ScreenshotTest, FogTintsFarObjectsTowardTheFogColour) {
  auto& camGo = world.engine().CreateObject("Camera");
  auto& cam = camGo.AddComponent<Camera>();
  cam.SetClearFlags(CameraClearFlags::SolidColor);
  cam.SetBackgroundColor({0, 0, 0});
  Material red({1, 0, 0}, true);
  // The scale of 8 puts the near face at 30 - 4 = 26. With fog from 0 to 52, that is 26 / 52 =
  // 0.5, so red and fog blue mix evenly.
  Box({0, 0, 30}, &red).transform().SetLocalScale(Vector3(8));
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(0);
  RenderSettings::SetFogEndDistance(52);
  RenderSettings::SetFogColor({0, 0, 1});
  Image image;
  ASSERT_TRUE(render->ReadPixels(image));
  const Color c = image.At(45, 80);  // the box's near face is 26 units away: half fogged
  EXPECT_NEAR(c.r, 0.5f, 0.03f);
  EXPECT_NEAR(c.b, 0.5f, 0.03f);
  // The same factor computed on the CPU has to agree with what the shader drew.
  EXPECT_NEAR(RenderSettings::FogFactor(26), 0.5f, 1e-5f);
}

// Frames still step without a context, but none counts as drawn. A screenshot then returns false
// and leaves the reason in lastError.
TEST(RenderSystemHeadlessTest, ScreenshotWithoutContextSaysWhy) {
  fortfire::testing::World world;
  RenderSystem* render = RenderSystem::Get();
  ASSERT_NE(render, nullptr);
  EXPECT_FALSE(render->HasContext());
  world.engine().StepFrames(3);
  EXPECT_EQ(render->framesDrawn(), 0);
  EXPECT_FALSE(render->SaveScreenshot((world.dataDir() / "x.png").string()));
  EXPECT_NE(render->lastError().find("no window"), std::string::npos) << render->lastError();
}

TEST(WindowTest, ResizedToOnePixelKeepsRunning) {
  fortfire::testing::World world;
  RenderSystem* render = RenderSystem::Get();
  // This needs a real display, unlike the offscreen tests, and is skipped where there is none.
  if (!render->OpenWindow(180, 320)) GTEST_SKIP() << "no display here: " << render->lastError();
  world.engine().CreateObject("Camera").AddComponent<Camera>().SetIsMain(true);
  world.engine().CreateObject("Box").AddComponent<MeshRenderer>();
  world.engine().StepFrames(2);
  render->window()->Resize(1, 1);
  world.engine().StepFrames(2);
  EXPECT_GE(Screen::width(), 1);
  EXPECT_GE(Screen::height(), 1);
  // A tiny window must not turn the projection into a division by zero, which would show up here
  // as infinity or NaN.
  EXPECT_TRUE(std::isfinite(Camera::main()->WorldToScreenPoint({0, 0, 5}).x));
  // With a size of zero there is no picture to check. The frames only have to run through.
  render->window()->Resize(0, 0);
  world.engine().StepFrames(2);
  render->window()->Resize(180, 320);
  world.engine().StepFrames(1);
  Image image;
  // After the window is back to its old size, drawing and reading must work again.
  EXPECT_TRUE(render->ReadPixels(image)) << render->lastError();
}

}  // namespace

namespace {

// A lamp lights what stands near it and nothing beyond its range; the frame takes at most the
// lamps nearest the camera.
TEST_F(ScreenshotTest, APointLightLightsOnlyWhatIsWithinItsRange) {
  auto& camGo = world.engine().CreateObject("Camera");
  auto& cam = camGo.AddComponent<Camera>();
  cam.SetIsMain(true);
  cam.SetClearFlags(CameraClearFlags::SolidColor);
  cam.SetBackgroundColor({0, 0, 0});
  RenderSettings::SetFog(false);
  // The ambient light is kept low so that the lamp's share stands out: grey 0.8 times 0.1 leaves
  // 0.08, under the limit of 0.12 for the dark box.
  RenderSettings::SetAmbientLight({0.1f, 0.1f, 0.1f});
  Material grey({0.8f, 0.8f, 0.8f});
  Box({-1.5f, 0, 12}, &grey).transform().SetLocalScale(Vector3(2));  // near the lamp
  Box({1.5f, 0, 12}, &grey).transform().SetLocalScale(Vector3(2));   // beyond its range
  auto& lampGo = world.engine().CreateObject("Lamp");
  // The lamp stands 2 units before the left box's front face at z = 11. The centre of the right
  // box's front face is 3 across and 2 deep, about 3.6 away and just beyond the range of 3.5. Its
  // inner edge is nearer, so the sampled pixel matters.
  lampGo.transform().SetPosition({-1.5f, 0, 9});
  auto& lamp = lampGo.AddComponent<Light>();
  lamp.SetType(LightType::Point);
  lamp.SetColor({1, 0.8f, 0.4f});
  lamp.SetIntensity(4);
  lamp.SetRange(3.5f);
  Image image;
  ASSERT_TRUE(render->ReadPixels(image));
  const Color lit = image.At(28, 80), dark = image.At(62, 80);
  EXPECT_GT(lit.r, 0.3f) << "the box in front of the lamp is lit warm";
  EXPECT_GT(lit.r, lit.b + 0.1f);
  EXPECT_LT(dark.r, 0.12f) << "the box out of range keeps only the ambient light";

  // With the first lamp this makes four more than the limit, so the frame has to choose. The extra
  // ones start at z = 100, far behind the first.
  for (int i = 0; i < Light::MAX_POINT_LIGHTS + 3; ++i) {
    auto& extra = world.engine().CreateObject("Far lamp");
    extra.transform().SetPosition({0, 0, 100.0f + i});
    extra.AddComponent<Light>().SetType(LightType::Point);
  }
  // Gathering a frame directly gives access to the chosen lights, which the pixels alone would not
  // show.
  RenderFrame frame;
  frame.Gather(90, 160, nullptr);
  ASSERT_EQ(frame.lighting.pointLights.size(), static_cast<size_t>(Light::MAX_POINT_LIGHTS));
  EXPECT_EQ(frame.lighting.pointLights[0].position, Vector3(-1.5f, 0, 9)) << "the nearest lamp is kept first";
}

// The sun's shadow falls on the ground below what stands in its way, and only there; outside
// the shadow map's reach the ground is sunlit, and without shadows it is sunlit everywhere. Lamps
// and fog draw through the same program the frame builds for them, so they are on here too.
TEST_F(ScreenshotTest, TheSunCastsAShadowOnlyBelowWhatBlocksIt) {
  auto& camGo = world.engine().CreateObject("Camera");
  camGo.transform().SetPosition({0, 6, -14});
  camGo.transform().SetRotation(EulerToQuaternion({25, 0, 0}));
  auto& cam = camGo.AddComponent<Camera>();
  cam.SetIsMain(true);
  cam.SetClearFlags(CameraClearFlags::SolidColor);
  cam.SetBackgroundColor({0, 0, 0});
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  // Fog is on but starts at 500 units. The farthest sample is about 164 from the camera, so no
  // measured colour is tinted.
  RenderSettings::SetFogStartDistance(500);
  RenderSettings::SetFogEndDistance(1000);
  RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f});
  // The reach of 40 lies between the box near the origin and the far sample at z = 150, which
  // checks the ground outside the map.
  RenderSettings::SetShadowDistance(40);
  auto& sunGo = world.engine().CreateObject("Sun");
  sunGo.transform().SetRotation(EulerToQuaternion({90, 0, 0}));  // straight down
  sunGo.AddComponent<Light>();
  for (int i = 0; i < 3; ++i) {  // three lamps far away: a program with spare lamp slots
    auto& lamp = world.engine().CreateObject("Far lamp");
    lamp.transform().SetPosition({0, 0, 300.0f + static_cast<float>(i)});
    lamp.AddComponent<Light>().SetType(LightType::Point);
  }
  Material grey({0.8f, 0.8f, 0.8f});
  auto& ground = Box({0, 0, 0}, &grey);
  ground.SetMesh(PrimitiveType::Plane);
  ground.transform().SetLocalScale(Vector3(40, 1, 40));  // 400 m across, past the map's reach
  // The box hangs from y = 2 to 4, and under a vertical sun its shadow covers x and z from -1 to
  // 1. The point at z = -0.9 is inside it, close to the edge facing the camera, where the box does
  // not hide the ground.
  Box({0, 3, 0}, &grey).transform().SetLocalScale(Vector3(2));

  // Takes a new picture on each call and returns the red channel, which is enough for grey
  // surfaces. A point outside the picture fails the test and gives -1 instead of reading beyond
  // the image.
  auto shade = [&](const Vector3& point) {
    Image image;
    EXPECT_TRUE(render->ReadPixels(image));
    const Vector3 p = cam.WorldToScreenPoint(point);
    const bool onScreen = p.z > 0 && p.x >= 0 && p.x < image.width && p.y >= 0 && p.y < image.height;
    EXPECT_TRUE(onScreen) << "(" << point.x << ", " << point.y << ", " << point.z << ") is off the picture";
    return onScreen ? image.At(static_cast<int>(p.x), static_cast<int>(p.y)).r : -1.0f;
  };
  RenderSettings::SetShadows(true);
  world.engine().StepFrames(1);
  const float under = shade({0, 0, -0.9f}), beside = shade({3, 0, -2}), far = shade({0, 0, 150});
  EXPECT_LT(under, beside - 0.3f) << "the ground under the box lies in its shadow";
  // The sun at full strength plus ambient 0.2 makes 1.2, and grey 0.8 times that is 0.96, still
  // below the clipping point of 1.
  EXPECT_NEAR(beside, 0.8f * 1.2f, 0.03f) << "sunlit ground: grey in the full sun and the ambient light";
  EXPECT_NEAR(far, beside, 0.03f) << "ground beyond the shadow map's reach is in the sun";
  RenderSettings::SetShadows(false);
  world.engine().StepFrames(1);
  // The same point as before now has to match the sunlit ground, so the earlier darkness came from
  // the shadow and not from the surface.
  EXPECT_NEAR(shade({0, 0, -0.9f}), beside, 0.03f) << "no shadow when shadows are off";
  RenderSettings::SetShadows(true);
}

// A lamp on a wide ground: the ground is drawn in tiles that each add up only the lamps near
// them, and the pool of light runs across the tiles' edges without a seam.
TEST_F(ScreenshotTest, ALampsPoolOnAWideGroundHasNoSeams) {
  auto& camGo = world.engine().CreateObject("Camera");
  camGo.transform().SetPosition({0, 30, 0});
  camGo.transform().SetRotation(EulerToQuaternion({90, 0, 0}));  // straight down
  auto& cam = camGo.AddComponent<Camera>();
  cam.SetIsMain(true);
  RenderSettings::SetFog(false);
  // Shadows and fog are off so that differences between samples can only come from the lamps and
  // the tiles.
  RenderSettings::SetShadows(false);
  RenderSettings::SetAmbientLight({0.1f, 0.1f, 0.1f});
  Material grey({0.8f, 0.8f, 0.8f});
  auto& ground = Box({0, 0, 0}, &grey);
  ground.SetMesh(PrimitiveType::Plane);
  ground.transform().SetLocalScale(Vector3(40, 1, 40));  // 400 m: tiles 50 m a side, edges through the origin
  auto& lampGo = world.engine().CreateObject("Lamp");
  lampGo.transform().SetPosition({0, 1, 0});
  auto& lamp = lampGo.AddComponent<Light>();
  lamp.SetType(LightType::Point);
  lamp.SetColor({1, 1, 1});
  lamp.SetIntensity(2);
  lamp.SetRange(9);
  world.engine().StepFrames(1);
  Image image;
  ASSERT_TRUE(render->ReadPixels(image));
  auto at = [&](float x, float z) {
    const Vector3 p = cam.WorldToScreenPoint({x, 0, z});
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y)).r;
  };
  // This point and the three below lie at the same distance from the lamp, on the four tiles that
  // meet at the origin. Equal brightness means no tile has missed the lamp.
  const float centre = at(0.3f, 0.3f);
  EXPECT_GT(centre, 0.5f) << "under the lamp";
  for (auto [x, z] : {std::pair(-0.3f, 0.3f), std::pair(0.3f, -0.3f), std::pair(-0.3f, -0.3f)})
    EXPECT_NEAR(at(x, z), centre, 0.02f) << "across a tile edge at (" << x << ", " << z << ")";
  // Mirrored points on either side of the edge at x = 0, further out in the pool, where the light
  // is already weaker.
  EXPECT_NEAR(at(4, 0.3f), at(-4, 0.3f), 0.02f);
  EXPECT_LT(at(4, 0.3f), centre - 0.05f) << "fading away from the lamp";
  // The point is about 20 units from the lamp, well past the range of 9, so 0.8 times the ambient
  // 0.1 leaves 0.08.
  EXPECT_NEAR(at(14, 14), 0.08f, 0.02f) << "beyond its range only the ambient light";
  RenderSettings::SetShadows(true);
}

// The screen is not cleared under a camera that draws the sky, and the sky is left out of the rows
// the ground covers wall to wall: every pixel must still be the ground's or the sky's.
TEST_F(ScreenshotTest, GroundAndSkyFillEveryPixelWithoutAClear) {
  Material sky;
  // In all three colours blue exceeds red and green by at least 0.5, so a blend of them still
  // counts as blue in the test below.
  sky.SetSkyColors({0.1f, 0.2f, 0.9f}, {0.3f, 0.4f, 0.9f}, {0.1f, 0.1f, 0.6f});
  RenderSettings::SetSkybox(&sky);
  // Fog would tint the distant grass, and its pixels might then count as neither ground nor sky.
  RenderSettings::SetFog(false);
  auto& camGo = world.engine().CreateObject("Camera");
  camGo.transform().SetPosition({0, 4, 0});
  camGo.transform().SetRotation(EulerToQuaternion({10, 0, 0}));  // a little down: the horizon above the middle
  camGo.AddComponent<Camera>().SetIsMain(true);
  world.engine().CreateObject("Sun").AddComponent<Light>();
  Material grass({0.2f, 0.8f, 0.2f});
  auto& ground = Box({0, 0, 0}, &grass);
  ground.SetMesh(PrimitiveType::Plane);
  ground.transform().SetLocalScale(Vector3(40, 1, 40));
  Image image;
  // The second frame is drawn after an earlier one, so leftovers from that picture would be
  // noticed as well.
  for (int frame = 0; frame < 2; ++frame) {
    world.engine().StepFrames(1);
    ASSERT_TRUE(render->ReadPixels(image));
    int groundRows = 0, skyRows = 0;
    for (int y = 0; y < image.height; ++y) {
      int grassy = 0, blue = 0;
      for (int x = 0; x < image.width; ++x) {
        const Color c = image.At(x, y);
        // The comparisons add 0 or 1 per pixel. No pixel can pass both tests, so a sum equal to
        // the width means that each one is ground or sky.
        grassy += c.g > c.r + 0.1f && c.g > c.b + 0.1f;
        blue += c.b > c.r + 0.2f && c.b > c.g + 0.2f;
      }
      ASSERT_EQ(grassy + blue, image.width) << "row " << y << " of frame " << frame << " has pixels of neither";
      // Only rows filled from side to side are counted, so a row where ground and sky meet adds to
      // neither.
      groundRows += grassy == image.width;
      skyRows += blue == image.width;
    }
    // At a height of 160 this asks for more than 53 full rows of ground and more than 16 of sky,
    // so a picture of one kind alone cannot pass.
    EXPECT_GT(groundRows, image.height / 3) << "frame " << frame;
    EXPECT_GT(skyRows, image.height / 10) << "frame " << frame;
  }
  RenderSettings::SetFog(true);
}

}  // namespace
