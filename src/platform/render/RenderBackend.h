#pragma once
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace platform {

// Draws gathered frames: OpenGL with a window or offscreen context, nothing headless.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The pixels of the last drawn frame; false when there are none.
  [[nodiscard]] virtual bool ReadPixels(Image& out) = 0;
  // Run-time meshes held on the GPU now (a renderer keeps one copy per mesh in use).
  virtual size_t CachedMeshCount() const { return 0; }
  // Returns once everything drawn so far is on its target. A window's swap does this for the
  // screen; an offscreen frame is otherwise only queued, and may be dropped unseen by the next.
  virtual void Finish() {}
};

// Headless: keeps no pixels.
class NullRenderer final : public RenderBackend {
 public:
  void Draw(const RenderFrame&) override {}
  [[nodiscard]] bool ReadPixels(Image&) override { return false; }
};

}  // namespace platform
