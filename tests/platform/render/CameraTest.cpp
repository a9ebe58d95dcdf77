#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/window/Screen.h"
#include "support/World.h"

using namespace platform;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(Vector3 position = Vector3(0.0f), Vector3 euler = Vector3(0.0f)) {
    auto& go = world.engine().CreateObject("Camera");
    go.transform().SetPosition(position);
    go.transform().SetRotation(EulerToQuaternion(euler));
    return go.AddComponent<Camera>();
  }
  fortfire::testing::World world;
};

TEST_F(CameraTest, IdentityCameraLooksAlongZWithXRightAndYUp) {
  Camera& cam = MakeCamera();
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {270, 480, 10});
  const Vector3 right = cam.WorldToScreenPoint({1, 0, 10});
  const Vector3 up = cam.WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 270);
  EXPECT_NEAR(right.y, 480, 1e-3f);
  EXPECT_GT(up.y, 480);
  EXPECT_NEAR(up.x, 270, 1e-3f);
  ExpectNear(cam.ScreenPointToRay({270, 480, 0}).direction, {0, 0, 1});

  // The OpenGL view sees the same point in front (negative z in its eye space) and on the right.
  const Vector4 eye = cam.glViewMatrix() * Vector4(1, 1, 10, 1);
  EXPECT_LT(eye.z, 0);
  EXPECT_GT(eye.x, 0);
  EXPECT_GT(eye.y, 0);
  const Vector4 clip = cam.projectionMatrix() * eye;
  EXPECT_GT(clip.x / clip.w, 0);
  EXPECT_GT(clip.y / clip.w, 0);
  EXPECT_LT(std::abs(clip.z / clip.w), 1.0f);
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
  Camera& cam = MakeCamera();
  cam.SetFieldOfView(90);
  // At 90 degrees a point as high as it is far sits on the top edge.
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 10, 10}).y, 960, 1e-2f);
  EXPECT_NEAR(cam.WorldToViewportPoint({0, -10, 10}).y, 0, 1e-4f);
  EXPECT_NEAR(cam.WorldToViewportPoint({10 * 540.0f / 960.0f, 0, 10}).x, 1, 1e-4f);
}

struct RoundTrip {
  const char* name;
  Vector3 position;
  Vector3 euler;
  float fov;
  Vector3 screen;  // x, y pixels and a depth
};
void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, ScreenPointToRayToWorldAndBack) {
  const RoundTrip& c = GetParam();
  Camera& cam = MakeCamera(c.position, c.euler);
  cam.SetFieldOfView(c.fov);
  const Ray ray = cam.ScreenPointToRay(c.screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // The ray starts on the near plane and passes through the point at the given depth.
  EXPECT_NEAR(glm::dot(ray.origin - c.position, cam.transform().forward()), cam.nearClipPlane(), 1e-4f);
  const Vector3 world = cam.ScreenToWorldPoint(c.screen);
  const Vector3 along = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
  ExpectNear(along, world, 1e-3f);
  ExpectNear(cam.WorldToScreenPoint(world), c.screen, 2e-2f);
  const Vector3 vp = cam.WorldToViewportPoint(world);
  EXPECT_NEAR(vp.x, c.screen.x / 540.0f, 1e-4f);
  EXPECT_NEAR(vp.y, c.screen.y / 960.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTripTest,
                         ::testing::Values(RoundTrip{"CentreOfTheView", {0, 0, 0}, {0, 0, 0}, 60, {270, 480, 10}},
                                           RoundTrip{"BottomLeftCorner", {0, 0, 0}, {0, 0, 0}, 60, {0, 0, 5}},
                                           RoundTrip{"PitchedDown", {3, 12, -20}, {25, 0, 0}, 40, {100, 800, 37}},
                                           RoundTrip{"TurnedAndRolledFar", {-5, 2, 7}, {10, 135, 5}, 75, {539, 1, 300}},
                                           RoundTrip{"HighWithANarrowLens", {0, 30, -40}, {45, -30, 0}, 20,
                                                     {400, 200, 60}}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MainCameraIsTheLiveOneMarkedMainWhateverTheDepths) {
  Camera& battle = MakeCamera();
  Camera& preview = MakeCamera();
  preview.SetDepth(5);  // an overlay drawn last must not take over aiming and taps
  EXPECT_EQ(Camera::main(), nullptr) << "no camera is marked main yet";
  battle.SetIsMain(true);
  EXPECT_EQ(Camera::main(), &battle);
  // Switched off, the main camera leaves no main camera rather than handing over to another.
  battle.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  battle.gameObject().SetActive(true);
  Camera& second = MakeCamera();
  second.SetIsMain(true);
  EXPECT_EQ(Camera::main(), &battle) << "the first made wins among marked cameras";
  battle.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  battle.SetEnabled(true);
  ASSERT_EQ(Camera::allCameras().size(), 3u);
  EXPECT_EQ(Camera::allCameras().back(), &preview);  // drawn last, over the others
}

TEST_F(CameraTest, OnePixelScreenKeepsTheMathsFinite) {
  Camera& cam = MakeCamera({0, 5, -10});
  Screen::SetSize(0, 0);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  const Vector3 p = cam.WorldToScreenPoint({0, 0, 0});
  const Ray r = cam.ScreenPointToRay({0.5f, 0.5f, 0});
  for (float v : {p.x, p.y, p.z, r.direction.x, r.direction.y, r.direction.z}) EXPECT_TRUE(std::isfinite(v));
  // A point in the camera's own plane gives finite (if meaningless) screen coordinates.
  const Vector3 side = cam.WorldToScreenPoint({3, 5, -10});
  EXPECT_TRUE(std::isfinite(side.x));
}

}  // namespace
