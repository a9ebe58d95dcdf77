/*
 * Gathers triangles from the physics world's static colliders, has NavMeshData build a mesh from
 * them and routes NavMesh queries to one surface. The surfaces share a list of raw pointers: a
 * successful BuildNavMesh appends to it, and disabling or destroying a surface removes it. The
 * last entry is the active one. Awake checks the sizes before Start may trigger the first build.
 */
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PLATFORM_COMPONENT(NavMeshSurface);

namespace {
std::vector<NavMeshSurface*>& Surfaces() {
  static std::vector<NavMeshSurface*> surfaces;  // most recently built last
  return surfaces;
}

bool IsUnder(const Transform& t, const Transform& root) {
  // The walk starts at t itself, so colliders on the surface's own object count as children too.
  for (const Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}
}  // namespace

NavMeshSurface::NavMeshSurface() : _data(std::make_unique<NavMeshData>()) {}

NavMeshSurface::~NavMeshSurface() { std::erase(Surfaces(), this); }

void NavMeshSurface::Awake() {
  // Build divides by both cell sizes, so a zero must not get that far. Climb and slope are not
  // checked here because Settings clamps them.
  const std::pair<const char*, float> sizes[] = {{"_agentRadius", _agentRadius}, {"_agentHeight", _agentHeight},
                                                 {"_cellSize", _cellSize},       {"_cellHeight", _cellHeight}};
  for (auto& [field, value] : sizes)
    if (!std::isfinite(value) || !(value > 0)) {
      const std::string message = "NavMeshSurface of \"" + gameObject().Path() + "\": " + field + " must be above zero";
      Log::Error("{0}", message);
      throw DataError(gameObject().Path(), std::string("/components/NavMeshSurface/") + field, message);
    }
}

void NavMeshSurface::Start() {
  if (_buildOnStart) BuildNavMesh();
}

void NavMeshSurface::OnDisable() { std::erase(Surfaces(), this); }

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.agentRadius = _agentRadius;
  s.agentHeight = _agentHeight;
  s.agentMaxClimb = std::max(0.0f, _agentMaxClimb);
  s.agentMaxSlope = std::clamp(_agentMaxSlope, 0.0f, 90.0f);
  s.cellSize = _cellSize;
  s.cellHeight = _cellHeight;
  return s;
}

bool NavMeshSurface::BuildNavMesh() {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  if (auto* world = PhysicsWorld::Current()) {
    world->SyncTransforms();
    for (Collider* c : world->Colliders()) {
      // Triggers block nothing, and colliders that belong to a body or a character move, so none
      // of them may be baked into a fixed mesh.
      if (c->isTrigger() || c->attachedRigidbody() || c->IsKinematicCollider()) continue;
      if (!_layerMask.Contains(c->gameObject().layer())) continue;
      if (_collectChildrenOnly && !IsUnder(c->transform(), transform())) continue;
      c->AppendTriangles(vertices, indices);
    }
  }
  const bool built = _data->Build(vertices, indices, Settings());
  // Removing first keeps the entry unique and moves a rebuilt surface to the back. After a failed
  // build it must stay out, since its old mesh is already gone.
  std::erase(Surfaces(), this);
  if (built) {
    Surfaces().push_back(this);
  } else {
    Log::Warning("[NavMesh] {0}: no walkable surface in {1} triangles", gameObject().Path(), indices.size() / 3);
  }
  return built;
}

NavMeshSurface* NavMeshSurface::Active() {
  auto& s = Surfaces();
  return s.empty() ? nullptr : s.back();
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
  // Cleared here as well, so a caller sees no stale hit when no surface is active.
  hit = NavMeshHit{};
  auto* surface = NavMeshSurface::Active();
  return surface && surface->data().SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path = NavMeshPath{};
  auto* surface = NavMeshSurface::Active();
  return surface && surface->data().CalculatePath(from, to, path);
}

}  // namespace platform
