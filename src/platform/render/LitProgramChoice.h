#pragma once
#include "platform/render/GlShaders.h"
#include "platform/render/LampLists.h"
#include "platform/render/RenderFrame.h"

namespace platform {

// Which lit program a draw needs and the lamps it adds up. A software rasteriser pays for every
// instruction at every pixel, so a draw gets the plainest program that gives its pixels the same
// colours as the fullest one would: no fog where the fog cannot reach it yet, and as many lamp
// slots as lamps reach it (a slot without a lamp adds exactly nothing).
struct LitProgramChoice {
  MeshShaderKey key;
  LampSet lamps;
};

// Linear fog leaves a pixel as it is until the fog's start: true when the whole box lies nearer
// to the eye than that, with room for rounding. The exponential fogs thin everything.
bool FogLeavesUntouched(const FrameLighting& lighting, const Vector3& eye, const Bounds& box);

LitProgramChoice ChooseLitProgram(const FrameLighting& lighting, bool shadows, const Vector3& eye, const MeshDraw& d);

}  // namespace platform
