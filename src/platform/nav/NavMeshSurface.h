#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/data/Reflect.h"
#include "platform/nav/NavMeshData.h"

namespace platform {

// Builds a navigation mesh from the level's static solid colliders on `_layerMask` (when the
// scene starts, unless `_buildOnStart` is off, and whenever BuildNavMesh is called). The most
// recently built enabled surface answers NavMesh queries.
class NavMeshSurface : public Behaviour {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Returns whether a walkable mesh came out.
  bool BuildNavMesh();
  const NavMeshData& data() const { return *_data; }
  NavMeshBuildSettings Settings() const;

  static void Describe(Reflect<NavMeshSurface>& r) {
    r.Field("_layerMask", &NavMeshSurface::_layerMask);
    r.Field("_collectChildrenOnly", &NavMeshSurface::_collectChildrenOnly);
    r.Field("_buildOnStart", &NavMeshSurface::_buildOnStart);
    r.Field("_agentRadius", &NavMeshSurface::_agentRadius);
    r.Field("_agentHeight", &NavMeshSurface::_agentHeight);
    r.Field("_agentMaxClimb", &NavMeshSurface::_agentMaxClimb);
    r.Field("_agentMaxSlope", &NavMeshSurface::_agentMaxSlope);
    r.Field("_cellSize", &NavMeshSurface::_cellSize);
    r.Field("_cellHeight", &NavMeshSurface::_cellHeight);
  }

  // The surface answering queries, or null.
  static NavMeshSurface* Active();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  LayerMask _layerMask = LayerMask::All();
  bool _collectChildrenOnly = false;
  bool _buildOnStart = true;
  float _agentRadius = 0.5f;
  float _agentHeight = 2.0f;
  float _agentMaxClimb = 0.4f;
  float _agentMaxSlope = 45.0f;
  float _cellSize = 0.2f;
  float _cellHeight = 0.1f;
  std::unique_ptr<NavMeshData> _data;
};

// Queries on the active navigation mesh; without one, nothing is found.
class NavMesh {
 public:
  [[nodiscard]] static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
  static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

}  // namespace platform
