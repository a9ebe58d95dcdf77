/*
 * Each accepted cut replaces the largest piece by its two parts, while a refused try leaves the
 * list as it was.
 */
#include "platform/fracture/FractureCutter.h"

#include <algorithm>

#include "platform/random/Random.h"

namespace platform {

std::vector<ConvexPolyhedron> FractureCutter::Cut(const ConvexPolyhedron& whole, int pieceCount, int cutSlot,
                                                  Random& random) {
  std::vector<ConvexPolyhedron> pieces;
  if (whole.empty()) return pieces;
  pieces.push_back(whole);
  // Kept index for index with `pieces`, so the position of the largest volume is also that of the
  // piece.
  std::vector<float> volumes{whole.Volume()};
  const float smallest = volumes[0] * MIN_SHARE;
  // A few tries for each cut: a plane may graze a piece or leave a sliver.
  for (int tries = 0; static_cast<int>(pieces.size()) < pieceCount && tries < pieceCount * 16; ++tries) {
    const size_t largest = static_cast<size_t>(std::max_element(volumes.begin(), volumes.end()) - volumes.begin());
    const ConvexPolyhedron& piece = pieces[largest];
    // Stays within 0.3 of the half-size from the centroid on each axis.
    const Vector3 point = piece.Centroid() + random.InsideUnitSphere() * piece.Extents() * 0.3f;
    const Vector3 normal = random.OnUnitSphere();
    ConvexPolyhedron below, above;
    if (!piece.Split(point, normal, cutSlot, below, above)) continue;
    const float lowVolume = below.Volume(), highVolume = above.Volume();
    if (lowVolume < smallest || highVolume < smallest) continue;
    // `piece` refers to this element, so it must not be read from here on; the push_back below may
    // also move the storage.
    pieces[largest] = std::move(below);
    volumes[largest] = lowVolume;
    pieces.push_back(std::move(above));
    volumes.push_back(highVolume);
  }
  return pieces;
}

}  // namespace platform
