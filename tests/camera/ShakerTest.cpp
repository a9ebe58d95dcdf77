/*
 * These tests drive a CameraShake through its light, medium and heavy shakes, stepping the world's
 * clock to look at the shaken transform during a shake and after it. Each one sets the presets
 * before starting a shake, and the checks depend on how the step lengths add up against the preset
 * durations.
 */
#include <gtest/gtest.h>

#include "camera/CameraShake.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtils.h"
#include "support/World.h"

using namespace fortfire;
using platform::Vector3;

namespace {

ShakePreset Both(float duration) {
  return ShakePreset(ShakeProperties(true, duration, 12, {0.5f, 0.5f, 0.5f}),
                     ShakeProperties(true, duration, 12, {4, 4, 4}));
}

TEST(ShakerTest, WithoutATransformItShakesItsOwnObjectAndComesBackToRest) {
  fortfire::testing::World world;
  auto& machine = world.engine().CreateObject("Machine");
  machine.transform().SetLocalPosition({1, 2, 3});
  auto& shaker = machine.AddComponent<CameraShake>();
  EXPECT_EQ(shaker.ShakingTransform(), &machine.transform());
  shaker.SetPresets(Both(0.4f), {}, {});
  shaker.ShakeLight();
  // At 0.2 s the 0.4 s shake is half done; the next step brings the clock to 0.7 s, past its end,
  // where the position must match exactly.
  world.Step(0.2);
  EXPECT_NE(machine.transform().localPosition(), Vector3(1, 2, 3));
  world.Step(0.5);
  EXPECT_EQ(machine.transform().localPosition(), Vector3(1, 2, 3));
  // A preset with both parts off moves nothing.
  shaker.ShakeMedium();
  world.Step(0.1);
  EXPECT_EQ(machine.transform().localPosition(), Vector3(1, 2, 3));
}

TEST(ShakerTest, TwoShakesHalfASecondApartSettleBackAtTheOrigin) {
  fortfire::testing::World world;
  auto& rig = world.engine().CreateObject("Rig");
  auto& child = world.engine().CreateObject("Shake", &rig.transform());
  rig.transform().SetPosition({0, 10, -10});
  // A tilted rest pose shows that the shake returns to the rotation it found, not to identity.
  child.transform().SetLocalRotation(platform::EulerToQuaternion({10, 0, 0}));
  const auto rest = child.transform().localRotation();
  auto& shaker = rig.AddComponent<CameraShake>();
  shaker.SetShakingTransform(&child.transform());
  shaker.SetPresets(Both(0.8f), Both(0.8f), Both(0.8f));

  shaker.ShakeMedium();
  world.Step(0.5);
  shaker.ShakeHeavy();  // starts while the first is well under way
  // At 0.9 s the first shake (0 to 0.8 s) is over and the second (0.5 to 1.3 s) still runs; the
  // last check comes at 1.9 s.
  world.Step(0.4);
  EXPECT_GT(glm::length(child.transform().localPosition()), 1e-4f);
  world.Step(1.0);
  EXPECT_EQ(rig.transform().position(), Vector3(0, 10, -10)) << "only the child shakes";
  EXPECT_LT(glm::length(child.transform().localPosition()), 1e-5f) << "the shakes drifted the camera";
  EXPECT_LT(platform::Angle(child.transform().localRotation(), rest), 1e-2f);
}

}  // namespace
