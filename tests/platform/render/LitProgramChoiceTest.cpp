/*
 * Checks which shader key ChooseLitProgram gives a draw, from the frame's lighting, the eye
 * position and the draw's box. Fog is dropped only where it can't show, and lamp slots match the
 * lamps that reach the box.
 */
#include <gtest/gtest.h>

#include "platform/render/LitProgramChoice.h"

using namespace platform;

namespace {

TEST(LitProgramChoiceTest, ADrawGetsNoFogBeforeTheFogStartsAndOneSlotPerLamp) {
  FrameLighting l;
  l.fogMode = 1;  // linear
  l.fogStart = 40;
  l.fogEnd = 140;
  const Vector3 eye(0, 0, 0);
  // The far corner decides: the first box's is sqrt(25 + 25 + 625), about 26 from the eye and
  // short of 40, while the second's lies at z = 41.
  struct Case {
    const char* what;
    Bounds box;
    int fogMode;
  } cases[] = {
      {"wholly nearer than the start", {{0, 0, 20}, {5, 5, 5}}, 0},
      {"its far corner past the start", {{0, 0, 36}, {5, 5, 5}}, 1},
      {"within the rounding margin of the start", {{0, 0, 39.7f}, {0, 0, 0}}, 1},
      {"far away", {{0, 0, 100}, {1, 1, 1}}, 1},
  };
  for (const Case& c : cases) {
    MeshDraw d;
    d.bounds = c.box;
    EXPECT_EQ(ChooseLitProgram(l, true, eye, d).key.fogMode, c.fogMode) << c.what;
  }

  FrameLighting thick = l;
  thick.fogMode = 2;  // exponential fog thins even the nearest
  EXPECT_FALSE(FogLeavesUntouched(thick, eye, {{0, 0, 1}, {0.1f, 0.1f, 0.1f}}));
  FrameLighting none = l;
  none.fogEnd = none.fogStart;  // a wall of fog at the start
  EXPECT_FALSE(FogLeavesUntouched(none, eye, {{0, 0, 1}, {0.1f, 0.1f, 0.1f}}));

  MeshDraw d;
  d.bounds = {{0, 0, 0}, {1, 1, 1}};
  for (int count = 0; count <= Light::MAX_POINT_LIGHTS; ++count) {
    // Each lamp is 1 above the box's top with a range of 5, so all of them count.
    l.pointLights.assign(static_cast<size_t>(count), PointLightDraw{{0, 2, 0}, {1, 1, 1, 1}, 5.0f});
    const LitProgramChoice choice = ChooseLitProgram(l, false, eye, d);
    EXPECT_EQ(choice.key.pointLights, count) << "no empty slots, " << count << " lamps";
    EXPECT_EQ(choice.lamps.count, count);
    EXPECT_FALSE(choice.key.shadows);
  }
  // l still holds the full set of lamps from the last pass, so the zero comes from unlit alone.
  d.unlit = true;
  EXPECT_EQ(ChooseLitProgram(l, false, eye, d).key.pointLights, 0) << "an unlit draw adds up no lamps";
}

}  // namespace
