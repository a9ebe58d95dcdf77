#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMeshData.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Asks the level's navigation mesh for a path and remembers which corner is being walked to.
// The walking itself is the character's (NPC).
class CustomPathAgent : public platform::Behaviour {
 public:
  // How far from the target a point of the mesh may lie and still be walked to.
  static constexpr float TARGET_SEARCH_RADIUS = 10.0f;

  static void Describe(platform::Reflect<CustomPathAgent>& r);

  // Replaces the path with one from here to `targetPoint`; no path when none can be walked.
  void PavePathToPoint(const platform::Vector3& targetPoint);
  // On to the next corner; false without a path or at the last corner.
  bool TryIncreaseCurrentCornerIndex();
  void ClearPath() { _path.reset(); }

  float StopDistance() const { return _stopDistance; }
  bool IsPathLaid() const { return _path.has_value(); }
  const std::optional<platform::NavMeshPath>& Path() const { return _path; }
  int CurrentCornerIndex() const { return _currentCornerIndex; }
  // The corner being walked to; the origin without a path.
  platform::Vector3 CurrentPathCorner() const;

 private:
  float _stopDistance = 0.5f;
  std::optional<platform::NavMeshPath> _path;
  int _currentCornerIndex = 0;
};

}  // namespace fortfire
