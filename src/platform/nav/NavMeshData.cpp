/*
 * Turns a triangle list into a one-tile Detour navigation mesh through Recast's voxel pipeline,
 * then answers nearest-point and path queries on it. Build first discards the old mesh, works
 * entirely in local objects and moves them into Impl only after the last step succeeded, so a
 * failure at any point leaves the object unbuilt. The queries return false until then. They share
 * the filter set up in the constructor, and CalculatePath also reads the settings stored by the
 * last Build.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"

namespace platform {

namespace {
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr unsigned short kWalkFlag = 1;

// Recast and Detour objects come from those libraries' own allocators, so they must go back
// through the matching free function and not through delete.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavPtr = std::unique_ptr<dtNavMesh, Deleter<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Deleter<dtNavMeshQuery, dtFreeNavMeshQuery>>;
}  // namespace

// The query keeps a raw pointer to the mesh. Members are destroyed in reverse order, so mesh has
// to stay declared before query.
struct NavMeshData::Impl {
  NavPtr mesh;
  QueryPtr query;
  dtQueryFilter filter;
  NavMeshBuildSettings settings;
  int polygons = 0;

  // How far from a path end the mesh is searched for it.
  void EndExtents(float* out) const {
    // These are half sizes of the search box. With radius 0.5, height 2.0 and cell size 0.2 it
    // reaches 0.5 * 2 + 0.2 = 1.2 to each side and 2.0 up and down.
    out[0] = settings.agentRadius * 2 + settings.cellSize;
    out[1] = settings.agentHeight;
    out[2] = settings.agentRadius * 2 + settings.cellSize;
  }
};

NavMeshData::NavMeshData() : _impl(std::make_unique<Impl>()) {
  // A polygon must carry this flag to be searched at all; Build gives it to walkable polygons and
  // leaves the others at 0.
  _impl->filter.setIncludeFlags(kWalkFlag);
  _impl->filter.setExcludeFlags(0);
}

NavMeshData::~NavMeshData() = default;

bool NavMeshData::IsBuilt() const { return _impl->query != nullptr; }
int NavMeshData::PolygonCount() const { return _impl->polygons; }

bool NavMeshData::Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                        const NavMeshBuildSettings& s) {
  // The query goes first because it points into the mesh. From here on, every early return leaves
  // an empty object.
  _impl->query.reset();
  _impl->mesh.reset();
  _impl->polygons = 0;
  _impl->settings = s;
  const int nv = static_cast<int>(vertices.size());
  // Integer division drops a trailing incomplete triangle: 7 indices count as 2 triangles.
  const int nt = static_cast<int>(indices.size() / 3);
  if (nv == 0 || nt == 0) return false;
  const float* verts = &vertices[0].x;
  const int* tris = indices.data();

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants these in voxels. Height and radius round up and climb rounds down, so the grid
  // never makes the agent smaller or a better climber than asked. The default settings give 20
  // voxels of height, 4 of climb and ceil(0.5 / 0.2) = 3 cells of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells, so their world size follows cellSize: 64 cells of 0.2 cover 2.56
  // square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  // Zero means unwalkable, and the marking step only changes triangles within the slope limit.
  // Steeper ones are still rasterized and act as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris, nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nv, tris, areas.data(), nt, *solid, cfg.walkableClimb)) return false;
  // This filter can make spans walkable again, so it has to run before the two that take
  // walkability away at ledges and under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) return false;
  solid.reset();
  // Pulls the walkable area back from walls by the agent radius, so a path can treat the agent as
  // a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return false;
  if (!rcBuildDistanceField(&ctx, *compact)) return false;
  if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  ContoursPtr contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  PolyMeshPtr poly(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return false;
  DetailPtr detail(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return false;
  // The steps above also succeed when nothing is walkable, for example when every triangle is too
  // steep, so the empty result is caught here.
  if (poly->npolys == 0) return false;
  for (int i = 0; i < poly->npolys; ++i)
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Unlike the voxel counts in cfg, Detour takes these three in world units.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return false;
  NavPtr mesh(dtAllocNavMesh());
  // On success the mesh owns data and frees it with its tile; on failure it still belongs to this
  // function.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  QueryPtr query(dtAllocNavMeshQuery());
  if (dtStatusFailed(query->init(mesh.get(), 2048))) return false;
  _impl->polygons = poly->npolys;
  // Moving the pointer does not move the mesh itself, so the address held by the query stays
  // valid.
  _impl->mesh = std::move(mesh);
  _impl->query = std::move(query);
  return true;
}

bool NavMeshData::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!IsBuilt() || !IsFinite(point) || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding no polygon in the box still counts as success, so ref has to be tested as well.
  if (dtStatusFailed(_impl->query->findNearestPoly(&point.x, extents, &_impl->filter, &ref, nearest)) || !ref)
    return false;
  const Vector3 p(nearest[0], nearest[1], nearest[2]);
  const float d = glm::length(p - point);
  // The search box reaches further at its corners than maxDistance (about 1.73 for a distance of
  // 1), so the true distance is checked again.
  if (d > maxDistance) return false;
  hit.position = p;
  hit.distance = d;
  return true;
}

bool NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
  path = NavMeshPath{};
  if (!IsBuilt() || !IsFinite(from) || !IsFinite(to)) return false;
  float extents[3];
  _impl->EndExtents(extents);
  dtNavMeshQuery& q = *_impl->query;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  q.findNearestPoly(&from.x, extents, &_impl->filter, &startRef, start);
  q.findNearestPoly(&to.x, extents, &_impl->filter, &endRef, end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = q.findPath(startRef, endRef, start, end, &_impl->filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  float target[3] = {end[0], end[1], end[2]};
  // Comparing the last polygon also catches a corridor cut off at kMaxPathPolys.
  const bool reached = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // A partial path aims for the point of its last polygon closest to the wanted end.
  if (!reached) q.closestPointOnPoly(polys[count - 1], end, target, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  // Pulls the polygon corridor tight into the corner points where the path turns.
  q.findStraightPath(start, target, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  return !path.corners.empty();
}

}  // namespace platform
