#pragma once
#include <vector>

#include "platform/fracture/ConvexPolyhedron.h"

namespace platform {

class Random;

// Breaks a convex solid into convex pieces: the largest piece left is cut along a plane of random
// direction through a point near its middle until there are enough. The same random state gives
// the same pieces.
class FractureCutter {
 public:
  // At most `pieceCount` pieces (fewer only when the solid is too thin to cut); the cut faces are
  // drawn with `cutSlot`. A piece smaller than MIN_SHARE of the whole is never made.
  static constexpr float MIN_SHARE = 0.002f;
  static std::vector<ConvexPolyhedron> Cut(const ConvexPolyhedron& whole, int pieceCount, int cutSlot, Random& random);
};

}  // namespace platform
