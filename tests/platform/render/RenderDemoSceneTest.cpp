/*
 * Loads the RenderDemo scene from the asset data, runs it for half a second and checks that a main
 * camera, a main light, the day sky and fog are in place, with the player's platform inside the
 * picture.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/World.h"

using namespace platform;

namespace {

TEST(RenderDemoSceneTest, ShippedDemoLoadsWithCameraLightSkyAndTheFortressInView) {
  fortfire::testing::World world;
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/RenderDemo");
  world.Step(0.5);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(Light::Main(), nullptr);
  EXPECT_EQ(RenderSettings::skybox()->assetPath(), "materials/SkyDay");
  EXPECT_TRUE(RenderSettings::fog());
  GameObject* platformBox = scene.Find("PlayerFortress/Platform");
  ASSERT_NE(platformBox, nullptr);
  const Vector3 vp = cam->WorldToViewportPoint(platformBox->transform().position());
  // Viewport z is the depth in front of the camera. Without this check, a point behind it could
  // still give plausible x and y.
  EXPECT_GT(vp.z, 0);
  EXPECT_GT(vp.x, 0.2f);
  EXPECT_LT(vp.x, 0.8f);
  EXPECT_GT(vp.y, 0.0f);
  EXPECT_LT(vp.y, 0.5f);  // the player's side at the bottom, the enemy's up the screen
}

}  // namespace
