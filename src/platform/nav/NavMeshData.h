#pragma once
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// A path as its corner points, start and end included.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

struct NavMeshHit {
  Vector3 position{0.0f};
  float distance = 0.0f;
};

// Agent size and voxel resolution a navigation mesh is built for (world units, degrees).
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
};

// A navigation mesh made from triangles (Recast) and searched for paths (Detour).
class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Replaces the mesh; false (and an empty mesh) when no walkable surface came out of it.
  bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
             const NavMeshBuildSettings& settings);
  bool IsBuilt() const;
  int PolygonCount() const;

  // The nearest point of the mesh within maxDistance of `point`.
  bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
  // A path between the mesh points nearest to `from` and `to`: Complete when it reaches `to`,
  // Partial when it ends at the reachable point nearest to it, Invalid when either end is off
  // the mesh (corners empty).
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
