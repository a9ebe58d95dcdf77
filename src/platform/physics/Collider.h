#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct ShapeData;
struct ColliderSlot;

// A shape in the physics world. Without a Rigidbody on its object or a parent it is static and
// follows its transform at every physics step; with one it moves with that body.
// Disabling the collider or deactivating its object takes it out of the world.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool value) { _isTrigger = value; }
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);

  // The body this collider moves with, null when it is static.
  Rigidbody* attachedRigidbody() const;
  // Increases with every collider made: queries list colliders in this order.
  uint64_t creationOrder() const { return _creationOrder; }

  // The shape as world-space triangles (for navigation meshes).
  virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;

  static void Describe(Reflect<Collider>& r) {
    r.Field("_isTrigger", &Collider::_isTrigger);
    r.Field("_center", &Collider::_center);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Nothing when the data is usable, else each offending field and what is wrong with it.
  struct Problem {
    std::string field;
    std::string message;
  };
  virtual std::vector<Problem> Validate() const = 0;
  // Rebuilds the shape after a size change.
  void ShapeChanged();
  // World pose of the shape's centre: transform pose with the centre offset.
  Vector3 WorldCenter() const;
  // Adds a shape's local triangles, placed by the collider's transform and centre.
  void AppendLocalTriangles(const std::vector<Vector3>& localVertices, const std::vector<int>& localIndices,
                            std::vector<Vector3>& vertices, std::vector<int>& indices) const;

  bool _isTrigger = false;
  Vector3 _center{0.0f};

 private:
  // What the world asks of a collider; subclasses override the shape privately.
  friend class PhysicsWorld;
  friend class NavMeshSurface;  // leaves out what moves
  virtual void BuildShape(const Vector3& scale, ShapeData& out) const = 0;
  // Static-only colliders (triangle meshes) never join a body.
  virtual bool CanAttachToBody() const { return true; }
  // Moved by code rather than by the simulation (character controllers).
  virtual bool IsKinematicCollider() const { return false; }
  void SetSlot(ColliderSlot* slot) { _slot = slot; }
  void DetachFromWorld() { _world = nullptr; _slot = nullptr; }

  PhysicsWorld* _world = nullptr;
  ColliderSlot* _slot = nullptr;
  uint64_t _creationOrder;
};

}  // namespace platform
