/*
 * Works out slot index ranges and the corners of a mesh's box afresh on each call, so a caller
 * that needs the box often keeps the result, as MeshRenderer does.
 */
#include "platform/render/MeshData.h"

#include <algorithm>

namespace platform {

std::pair<uint32_t, uint32_t> MeshData::SlotRange(size_t slot) const {
  const auto total = static_cast<uint32_t>(indices.size());
  if (slotStarts.empty())
    return slot == 0 ? std::pair<uint32_t, uint32_t>{0, total} : std::pair<uint32_t, uint32_t>{0, 0};
  if (slot >= slotStarts.size()) return {0, 0};
  // Clamping keeps the range inside `indices` even when a start lies past its end: with 12 indices
  // and starts {0, 6, 20}, slot 1 gives {6, 6} and slot 2 gives {12, 0}.
  const uint32_t first = std::min(slotStarts[slot], total);
  const uint32_t end = slot + 1 < slotStarts.size() ? std::min(slotStarts[slot + 1], total) : total;
  return {first, end > first ? end - first : 0};
}

Vector3 MeshData::BoundsMin() const {
  if (positions.empty()) return Vector3(0.0f);
  Vector3 m = positions[0];
  for (const Vector3& p : positions) m = glm::min(m, p);
  return m;
}

Vector3 MeshData::BoundsMax() const {
  if (positions.empty()) return Vector3(0.0f);
  Vector3 m = positions[0];
  for (const Vector3& p : positions) m = glm::max(m, p);
  return m;
}

}  // namespace platform
