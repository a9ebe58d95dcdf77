/*
 * Keeps the parent and child links and converts between local and world space. Local values are
 * the source of truth; the world pose is worked out on demand, parents first, and kept until Moved
 * forgets it here and below. A known pose implies known poses all the way up, so any change to a
 * local value or to the parent must be followed by Moved. Reparenting can also change whether the
 * object is active, which is passed on to its GameObject.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

Transform& Component::transform() const { return _gameObject->transform(); }

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts and "." stay where they are, so "A//B" and "./A/B" both mean "A/B", and an empty
    // path gives this transform.
    if (!part.empty() && part != ".") {
      const Transform* next = nullptr;
      // Only the first child of that name is followed; there is no return to a later namesake if
      // the rest of the path fails.
      for (auto* c : at->_children)
        if (!c->gameObject().IsDestroyRequested() && c->gameObject().name() == part) {
          next = c;
          break;
        }
      at = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& s = _parent->_children;
  if (!s.empty() && s.back() == this) {
    s.pop_back();  // the usual case when a whole family goes, youngest first
  } else {
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  _parent = nullptr;
  Moved();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  for (Transform* p = newParent; p; p = p->_parent)
    if (p == this) return;  // a parent cannot become its own descendant
  const bool wasActive = gameObject().activeInHierarchy();
  // Read before detaching, while the old parent still counts.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  _parent = newParent;
  if (newParent) newParent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.0f);
    // World scale 6 under a parent scale of 2 gives local scale 3. A zero parent scale cannot be
    // divided out, so the world value is used as it is.
    _localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                          ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // The scale was written directly, and a former root was not marked by DetachFromParent, so the
  // kept pose must be forgotten here.
  Moved();
  const bool nowActive = gameObject().activeInHierarchy();
  if (wasActive != nowActive) gameObject().PropagateActivation(nowActive);
}

void Transform::ForgetWorldBelow() {
  // Cleared whatever the children hold; each child's Moved then stops at branches that are already
  // unknown.
  _worldKnown = false;
  for (Transform* child : _children) child->Moved();
}

void Transform::WorkOutWorld() const {
  if (!_parent) {
    _worldPosition = _localPosition;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  } else {
    if (!_parent->_worldKnown) _parent->WorkOutWorld();
    // The position goes through the parents one by one, as TransformPoint does, not through
    // the parent's world pose: the two differ in the last bits.
    _worldPosition = _parent->TransformPoint(_localPosition);
    _worldRotation = _parent->_worldRotation * _localRotation;
    _worldScale = _parent->_worldScale * _localScale;
  }
  _worldKnown = true;
}

void Transform::SetPosition(const Vector3& world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  Moved();
}

void Transform::SetRotation(const Quaternion& world) {
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * world : world);
  Moved();
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                  glm::scale(Matrix4(1.0f), _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then offset, and on through the parents; only local values are read, so
  // no kept pose is needed.
  Vector3 p = _localRotation * (_localScale * local) + _localPosition;
  return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes TransformPoint from the root down. With offset 1 and scale 2 on x, local 3 becomes 7,
  // and back (7 - 1) / 2 = 3. An axis with zero scale gives 0.
  Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  p = glm::inverse(_localRotation) * (p - _localPosition);
  return Vector3(_localScale.x != 0 ? p.x / _localScale.x : 0, _localScale.y != 0 ? p.y / _localScale.y : 0,
                 _localScale.z != 0 ? p.z / _localScale.z : 0);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; normalizing keeps rounding errors
  // from building up over many calls.
  _localRotation = glm::normalize(_localRotation * EulerToQuaternion(eulerDegrees));
  Moved();
}

}  // namespace platform
