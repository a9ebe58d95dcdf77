#pragma once
#include <string>

namespace platform {

// What a lit mesh program is built for. Each frame needs only one: the scene's fog mode, whether
// the sun casts shadows, and how many lamps are near. Building a program per case keeps the work
// a pixel does to what the frame needs, which is what a software rasteriser pays for.
struct MeshShaderKey {
  int fogMode = 0;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
  bool shadows = false;
  int pointLights = 0;  // lamps the program adds up: 0 to MOST_POINT_LIGHTS

  static constexpr int MOST_POINT_LIGHTS = 8;
  // The lamp slots holding `count` lamps: one each, as an empty slot costs a pixel as much as a lamp.
  static int PointLightSlots(int count);
  // The frame's lamps the programs hold, and one more that gives no light, for unused slots.
  static constexpr int LAMP_TABLE = 9;
  static constexpr int DARK_LAMP = LAMP_TABLE - 1;
  // Every feature on: what a driver must be able to build.
  static MeshShaderKey Fullest() { return {.fogMode = 3, .shadows = true, .pointLights = 8}; }
  int Id() const { return fogMode * 100 + (shadows ? 10 : 0) + pointLights; }
};

namespace glsl {
std::string MeshVertex(const MeshShaderKey& key);
std::string MeshFragment(const MeshShaderKey& key);
extern const char* const DEPTH_VS;
extern const char* const DEPTH_FS;
extern const char* const SKY_VS;
extern const char* const SKY_FS;
extern const char* const DISC_VS;
// Particles and sprite dots, built for one fog mode like the mesh programs.
std::string DiscFragment(int fogMode);
extern const char* const UI_VS;
extern const char* const UI_FS;
extern const char* const UI_PLAIN_FS;
}  // namespace glsl

}  // namespace platform
