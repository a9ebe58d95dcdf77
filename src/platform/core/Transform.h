#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

// Position, rotation and scale of a scene object, relative to its parent.
class Transform final : public Component {
 public:
  Transform* parent() const { return _parent; }
  const std::vector<Transform*>& children() const { return _children; }
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
  int GetSiblingIndex() const;
  // Finds a descendant by a slash-separated path of names ("Turret/Muzzle").
  Transform* Find(const std::string& path) const;
  Transform* root();

  // With worldPositionStays the object keeps its world pose; otherwise its local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  const Vector3& localPosition() const { return _localPosition; }
  const Quaternion& localRotation() const { return _localRotation; }
  const Vector3& localScale() const { return _localScale; }
  void SetLocalPosition(const Vector3& v) {
    _localPosition = v;
    Moved();
  }
  void SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    Moved();
  }
  void SetLocalScale(const Vector3& v) {
    _localScale = v;
    Moved();
  }

  // The world pose is kept once worked out, until this transform or one above it changes.
  // It is worked out by the same sums in the same order as from scratch, so a kept value is
  // the very number a fresh one would be.
  Vector3 position() const {
    if (!_worldKnown) WorkOutWorld();
    return _worldPosition;
  }
  Quaternion rotation() const {
    if (!_worldKnown) WorkOutWorld();
    return _worldRotation;
  }
  Vector3 lossyScale() const {
    if (!_worldKnown) WorkOutWorld();
    return _worldScale;
  }
  void SetPosition(const Vector3& world);
  void SetRotation(const Quaternion& world);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  Matrix4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  void Translate(const Vector3& delta) { SetPosition(position() + delta); }
  // Rotates by Euler degrees (z, then x, then y) in local space.
  void Rotate(const Vector3& eulerDegrees);

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // Forgets the kept world pose of this transform and everything under it. A transform whose
  // pose is not known has none known below it either, so the walk stops there.
  void Moved() {
    if (_worldKnown) ForgetWorldBelow();
  }
  void ForgetWorldBelow();
  // Works out the world pose of the parents first, then this one.
  void WorkOutWorld() const;

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f};
  mutable bool _worldKnown = false;
  mutable Vector3 _worldPosition{0.0f};
  mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 _worldScale{1.0f};
};

}  // namespace platform
