#pragma once
#include <memory>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/UiDrawList.h"

namespace platform {

// A rectangle of the screen in pixels, from (x0, y0) up to but not including (x1, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
  bool operator==(const PixelRect&) const = default;
};

// A few rectangles covering every pixel added to them: overlapping ones are joined, and past
// the most the two that waste least when joined.
struct DirtyRects {
  static constexpr size_t MOST = 4;
  std::vector<PixelRect> rects;
  void Add(const PixelRect& r);
  int Area() const;
  bool Covers(int x, int y) const {
    for (const PixelRect& r : rects)
      if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
  }
};

// Tells a renderer how much of the frame before it still stands: while the cameras and lights
// hold still, only the part of the screen where something moved, appeared, went or changed
// colour has to be drawn again (a mesh with the shadow it may cast, a particle, interface
// triangles or the pictures they read); the rest is the last picture. A menu with one unit
// breathing then lights a few thousand pixels a frame instead of half a million.
class StillFrame {
 public:
  struct Redraw {
    enum class Kind { Nothing, Part, All } kind = Kind::All;
    DirtyRects dirty;        // for Part: what to draw again
    // For Part: where the changed meshes that cast shadows were and are now, in the world.
    std::vector<Bounds> changedCasters;
    bool stillView = false;  // the cameras, lights and the screen's size are as they were
  };

  // Compares the frame with the one passed before it and remembers it for the next call.
  Redraw Compare(const RenderFrame& frame);
  // The next frame is compared with nothing (a lost picture, a new context).
  void Forget() { _valid = false; }

 private:
  struct Remembered {
    int width = 0, height = 0;
    std::vector<CameraDraw> cameras;
    std::vector<std::pair<int, int>> targetSizes;  // the cameras' render textures, as the store holds them
    std::vector<MeshDraw> opaque, transparent;
    std::vector<BillboardDraw> billboards;
    std::vector<std::weak_ptr<const MeshData>> runtimeMeshes;
    FrameLighting lighting;
    std::vector<UiBatch> ui;
    std::vector<int> uiRevisions;  // of each batch's texture
  };

  bool SameView(const RenderFrame& f) const;
  // Grows `rect` by where the scene changed on the screen; false when that cannot be bounded.
  bool SceneChanges(const RenderFrame& f, DirtyRects& dirty, std::vector<Bounds>& casters) const;
  void InterfaceChanges(const RenderFrame& f, DirtyRects& dirty) const;
  void Remember(const RenderFrame& f);

  bool _valid = false;
  Remembered _last;
};

}  // namespace platform
