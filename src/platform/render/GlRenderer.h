#pragma once
#include <memory>

#include "platform/render/RenderBackend.h"

namespace platform {

// OpenGL 3.3 core drawing of a frame: per camera the sky (or a clear), flat-shaded lit meshes
// with fog, then discs for particles and sprites; the UI draw list last, in screen pixels.
// The sun casts shadows through a depth map when the settings allow; edges are multisampled on
// drivers that draw on a GPU. Needs a current GL context (a Window) for its whole life.
class GlRenderer final : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  void Draw(const RenderFrame& frame) override;
  [[nodiscard]] bool ReadPixels(Image& out) override;
  size_t CachedMeshCount() const override;
  void Finish() override;
  // Samples a pixel of the screen's picture: 0 when edges are not multisampled.
  int Samples() const;
  static constexpr int MULTISAMPLES = 4;

 private:
  struct State;
  std::unique_ptr<State> _s;
};

}  // namespace platform
