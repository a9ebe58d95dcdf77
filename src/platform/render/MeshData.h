#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Material;

// A mesh built at run time (loaded models, fracture pieces): indexed triangles in local units.
// Normals are per vertex; a flat-shaded look keeps a face's corners unshared.
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;    // one per position
  std::vector<uint32_t> indices;   // three per triangle, counter-clockwise seen from outside
  // Material slots: slot i draws indices [slotStarts[i], slotStarts[i+1]) (the last to the end).
  // Empty means one slot for the whole mesh.
  std::vector<uint32_t> slotStarts;
  // Optional: one colour per position, multiplied with the slot's material (painted models).
  std::vector<Color> colors;
  // Optional: the materials the mesh came with, one per slot (a model's own colours). A
  // renderer that names no materials draws with these. Owned elsewhere for the whole run.
  std::vector<Material*> materials;

  size_t TriangleCount() const { return indices.size() / 3; }
  // The bytes its arrays hold (their contents, not their spare capacity).
  size_t Bytes() const {
    return positions.size() * sizeof(Vector3) + normals.size() * sizeof(Vector3) + indices.size() * sizeof(uint32_t) +
           slotStarts.size() * sizeof(uint32_t) + colors.size() * sizeof(Color);
  }
  size_t SlotCount() const { return slotStarts.empty() ? 1 : slotStarts.size(); }
  // The index range [first, first + count) of a slot; empty for a slot that does not exist.
  std::pair<uint32_t, uint32_t> SlotRange(size_t slot) const;
  // The box around every position (both zero for an empty mesh).
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
};

}  // namespace platform
