#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// A mesh built at run time (loaded models, fracture pieces): indexed triangles in local units.
// Normals are per vertex; a flat-shaded look keeps a face's corners unshared.
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;    // one per position
  std::vector<uint32_t> indices;   // three per triangle, counter-clockwise seen from outside
  // Material slots: slot i draws indices [slotStarts[i], slotStarts[i+1]) (the last to the end).
  // Empty means one slot for the whole mesh.
  std::vector<uint32_t> slotStarts;

  size_t TriangleCount() const { return indices.size() / 3; }
  size_t SlotCount() const { return slotStarts.empty() ? 1 : slotStarts.size(); }
};

}  // namespace platform
