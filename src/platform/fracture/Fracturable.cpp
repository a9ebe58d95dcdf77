/*
 * Prepare is the gate to a break: it fills `_cut` with solids in local units, either from the
 * listed `_pieces` or by cutting the shape that SourceShape reads off the renderer or collider,
 * and returns early once `_cut` is filled. TryCachePieces copies the corners of those solids into
 * `_pieces`. Fracture builds one object per solid, then switches the intact one off. `_slotCount`,
 * set on the way to `_cut`, ties the piece meshes to their material list.
 */
#include "platform/fracture/Fracturable.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/fracture/FractureCutter.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHull.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

PLATFORM_COMPONENT(Fracturable);

namespace {
// An empty result means the points span no solid; Awake turns that into a load error and Prepare
// skips the piece.
ConvexPolyhedron FromHull(const std::vector<Vector3>& points) {
  const TriangleMesh t = ConvexHull::Of(points).Triangles();
  std::vector<Vector3> corners;
  for (int i : t.indices) corners.push_back(t.vertices[static_cast<size_t>(i)]);
  return ConvexPolyhedron::FromTriangles(corners, {});
}
}  // namespace

void FracturePiece::Describe(Reflect<FracturePiece>& r) { r.Field("points", &FracturePiece::points); }

void Fracturable::Describe(Reflect<Fracturable>& r) {
  r.Field("_pieceCount", &Fracturable::_pieceCount);
  r.Field("_mass", &Fracturable::_mass);
  r.Field("_interiorMaterial", &Fracturable::_interiorMaterial);
  r.Field("_pieces", &Fracturable::_pieces);
}

void Fracturable::Awake() {
  // Bad data is a load error naming the object and the field.
  std::string field, problem;
  if (_pieceCount < MIN_PIECES || _pieceCount > MAX_PIECES) {
    field = "_pieceCount";
    problem = "the piece count must be " + std::to_string(MIN_PIECES) + " to " + std::to_string(MAX_PIECES);
  } else if (!std::isfinite(_mass) || !(_mass > 0)) {
    field = "_mass";
    problem = "the mass must be above zero";
  } else {
    for (size_t i = 0; i < _pieces.size() && problem.empty(); ++i)
      if (FromHull(_pieces[i].points).empty()) {
        field = "_pieces/" + std::to_string(i) + "/points";
        problem = "a piece needs four finite corners that are not in one plane";
      }
  }
  if (problem.empty()) return;
  // The transform is not counted: with a transform, a MeshRenderer and then this component, a bad
  // mass is reported at /components/1/_mass.
  int index = 0;
  for (auto& c : gameObject().components()) {
    if (c.get() == this) break;
    if (c.get() != &gameObject().transform()) ++index;
  }
  const std::string message = "Fracturable of \"" + gameObject().Path() + "\": " + problem;
  Log::Error("{0}", message);
  throw DataError(gameObject().Path(), "/components/" + std::to_string(index) + "/" + field, message);
}

// A new count drops listed `_pieces` along with `_cut`, because Prepare would otherwise go on
// using them and ignore the count. The comparison follows the clamping: with 64 set, asking for
// 100 keeps the cut.
void Fracturable::SetPieceCount(int count) {
  const int clamped = std::clamp(count, MIN_PIECES, MAX_PIECES);
  if (clamped == _pieceCount) return;
  _pieceCount = clamped;
  _cut.clear();
  _pieces.clear();
}

void Fracturable::SetMass(float mass) {
  if (!std::isfinite(mass) || !(mass > 0)) {
    Log::Warning("[Fracture] {0}: the mass must be above zero, ignored", gameObject().Path());
    return;
  }
  _mass = mass;
}

// A MeshRenderer decides alone: when its triangles close no convex solid the result is empty and
// the BoxCollider is not tried.
ConvexPolyhedron Fracturable::SourceShape(int& slotCount) const {
  slotCount = 1;
  if (const auto* renderer = GetComponent<MeshRenderer>()) {
    std::vector<Vector3> corners;
    std::vector<int> slots;
    if (const auto& mesh = renderer->runtimeMesh()) {
      slotCount = static_cast<int>(mesh->SlotCount());
      for (size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const uint32_t first = static_cast<uint32_t>(t * 3);
        int slot = 0;
        // Starts are counted in indices, and the last one not past `first` wins. With starts 0, 6,
        // 6, triangle 1 (index 3) gets slot 0 and triangle 2 (index 6) gets slot 2, stepping over
        // the empty slot 1.
        for (size_t s = 0; s < mesh->slotStarts.size(); ++s)
          if (mesh->slotStarts[s] <= first) slot = static_cast<int>(s);
        for (int k = 0; k < 3; ++k) {
          const uint32_t i = mesh->indices[first + static_cast<uint32_t>(k)];
          if (i >= mesh->positions.size()) return {};
          corners.push_back(mesh->positions[i]);
        }
        slots.push_back(slot);
      }
    } else {
      const auto subMeshes = PrimitiveMesh::Get(renderer->mesh()).subMeshes();
      slotCount = static_cast<int>(subMeshes.size());
      for (size_t s = 0; s < subMeshes.size(); ++s)
        for (size_t v = 0; v + 2 < subMeshes[s].vertices.size(); v += 3) {
          for (size_t k = 0; k < 3; ++k) corners.push_back(subMeshes[s].vertices[v + k].position);
          slots.push_back(static_cast<int>(s));
        }
    }
    return ConvexPolyhedron::FromTriangles(corners, slots);
  }
  if (const auto* box = GetComponent<BoxCollider>()) {
    ConvexPolyhedron shape = ConvexPolyhedron::Box(box->size());
    if (box->center() == Vector3(0.0f)) return shape;
    std::vector<Vector3> corners;
    // Each face is fanned from its first corner, which keeps the winding FromTriangles needs: a
    // quad gives corners 0, 1, 2 and 0, 2, 3.
    for (const auto& f : shape.faces())
      for (size_t i = 1; i + 1 < f.points.size(); ++i)
        for (const Vector3& p : {f.points[0], f.points[i], f.points[i + 1]}) corners.push_back(p + box->center());
    return ConvexPolyhedron::FromTriangles(corners, {});
  }
  return {};
}

bool Fracturable::Prepare() {
  if (!_cut.empty()) return true;
  // Read even when `_pieces` are listed, since it also sets the `_slotCount` that Fracture needs.
  ConvexPolyhedron shape = SourceShape(_slotCount);
  if (!_pieces.empty()) {
    for (const auto& p : _pieces)
      if (auto solid = FromHull(p.points); !solid.empty()) _cut.push_back(std::move(solid));
    return !_cut.empty();
  }
  if (shape.empty()) return false;
  _cut = FractureCutter::Cut(shape, _pieceCount, _slotCount, Random::Shared());
  // A single solid means no cut succeeded. Left in `_cut`, it would make the next call return true
  // at the top.
  if (_cut.size() < 2) {
    _cut.clear();
    return false;
  }
  return true;
}

bool Fracturable::TryCachePieces() {
  if (!Prepare()) {
    Log::Warning("[Fracture] {0}: no convex MeshRenderer or BoxCollider shape to cut", gameObject().Path());
    return false;
  }
  if (_pieces.empty())
    for (const auto& solid : _cut) _pieces.push_back(FracturePiece{solid.Vertices()});
  return true;
}

// Gives slotCount + 1 entries, with the interior one at index slotCount, where the cut faces look
// for it. Surplus materials are dropped and missing ones repeat the last: 3 slots with one
// material A give A, A, A, interior.
std::vector<Material*> Fracturable::PieceMaterials(int slotCount) const {
  std::vector<Material*> materials;
  if (const auto* renderer = GetComponent<MeshRenderer>()) materials = renderer->materials();
  Material* first = materials.empty() ? nullptr : materials.front();
  Material* last = materials.empty() ? nullptr : materials.back();
  materials.resize(static_cast<size_t>(slotCount), last);
  materials.push_back(_interiorMaterial ? _interiorMaterial : first);
  return materials;
}

bool Fracturable::Fracture(const Vector3& point, float force) {
  if (_fractured) return false;
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("[Fracture] {0} is inactive and cannot break", gameObject().Path());
    return false;
  }
  if (!IsFinite(point) || !std::isfinite(force)) {
    Log::Warning("[Fracture] {0}: the point and force of a break must be finite, ignored", gameObject().Path());
    return false;
  }
  if (!Prepare()) {
    Log::Warning("[Fracture] {0}: no convex MeshRenderer or BoxCollider shape to cut", gameObject().Path());
    return false;
  }
  Transform& intact = transform();
  const auto* body = GetComponent<Rigidbody>();
  const float totalMass = body ? body->mass() : _mass;
  const Vector3 velocity = body ? body->velocity() : Vector3(0.0f);
  const Vector3 spin = body ? body->angularVelocity() : Vector3(0.0f);
  float totalVolume = 0;
  // Local volumes will do, since the object's scale multiplies them all alike and cancels in each
  // share.
  for (const auto& solid : _cut) totalVolume += solid.Volume();
  // The push fades out at twice the object's size.
  float reach = 0;
  for (const auto& solid : _cut)
    for (const auto& c : solid.Vertices()) reach = std::max(reach, glm::length(c * intact.lossyScale()));
  // `reach` is about half the object's size, hence the four: a unit cube around its origin reaches
  // 0.87 and gets a radius of 3.46. The floor keeps the division by `radius` away from zero.
  const float radius = std::max(4.0f * reach, 1e-3f);
  const std::vector<Material*> materials = PieceMaterials(_slotCount);

  Engine& engine = Engine::Get();
  Transform* parent = intact.parent();
  _pieceObjects.clear();
  for (size_t i = 0; i < _cut.size(); ++i) {
    const ConvexPolyhedron& solid = _cut[i];
    const Vector3 centre = solid.Centroid();
    GameObject& piece = engine.CreateObject(gameObject().name() + " Piece " + std::to_string(i + 1), parent);
    // Put together while inactive, so that each part wakes up complete.
    piece.SetActive(false);
    piece.SetLayer(gameObject().layer());
    Transform& t = piece.transform();
    // The piece's origin is its centroid, so mesh and hull are shifted back by `centre` and the
    // position makes up for it. Unrotated at (0, 1, 0) with scale 2, a centre of (0.25, 0, 0)
    // lands at (0.5, 1, 0).
    t.SetLocalPosition(intact.localPosition() + intact.localRotation() * (intact.localScale() * centre));
    t.SetLocalRotation(intact.localRotation());
    t.SetLocalScale(intact.localScale());

    auto& renderer = piece.AddComponent<MeshRenderer>();
    renderer.SetRuntimeMesh(std::make_shared<const MeshData>(solid.ToMesh(centre, _slotCount + 1)));
    renderer.SetMaterials(materials);
    std::vector<Vector3> corners = solid.Vertices();
    for (auto& c : corners) c -= centre;
    piece.AddComponent<ConvexHullCollider>().SetPoints(std::move(corners));
    auto& rb = piece.AddComponent<Rigidbody>();
    const float share = totalVolume > 0 ? solid.Volume() / totalVolume : 1.0f / static_cast<float>(_cut.size());
    const float pieceMass = std::max(totalMass * share, 1e-4f);
    rb.SetMass(pieceMass);
    piece.SetActive(true);
    // Moving as the object moved, plus the push of the break fading out with distance.
    const Vector3 at = t.position();
    Vector3 away = at - point;
    const float distance = glm::length(away);
    // At the centroid itself there is no direction to divide out, so the push goes up.
    away = distance > 1e-5f ? away / distance : Vector3(0, 1, 0);
    const float fade = std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
    // The inherited part is rigid-body motion: velocity plus spin crossed with the offset. The
    // impulse is divided by mass, so force 10 with fade 0.5 on a mass of 2 adds a speed of 2.5.
    rb.SetVelocity(velocity + glm::cross(spin, at - intact.position()) + away * (force * fade / pieceMass));
    rb.SetAngularVelocity(spin);
    _pieceObjects.emplace_back(&piece);
  }
  // Set before the event, so that a listener calling Fracture again gets false.
  _fractured = true;
  // Deactivation can run other code, so the member event is touched only if this component is
  // still there afterwards.
  Ref<Fracturable> self(this);
  gameObject().SetActive(false);
  if (self) OnFracturedEvent.Raise();
  return true;
}

}  // namespace platform
