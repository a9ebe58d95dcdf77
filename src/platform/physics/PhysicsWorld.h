#pragma once
#include <memory>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/Layers.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Engine;
class GameObject;
class Collider;
class Rigidbody;
class CharacterJoint;

// The physics simulation of an engine: steps at every fixed step, keeps bodies and transforms
// in agreement, raises collision and trigger callbacks, and answers queries.
// Layers and the collision matrix come from assets/config/physics.json when the engine starts.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr const char* CONFIG_PATH = "config/physics.json";

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void OnFixedStep(float dt) override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& g);

  // The collision matrix (symmetric): whether bodies on two layers touch.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  // Reads layer names and the matrix from a config file's JSON; throws DataError on bad data.
  void LoadConfig(const std::string& file, const std::string& jsonText);

  // Colliders in a pair that is ignored never touch (and a query made for one skips the other).
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool IsCollisionIgnored(const Collider* a, const Collider* b) const;

  // Queries see triggers. `source`, when given, is skipped along with colliders it ignores.
  [[nodiscard]] bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                             LayerMask mask, const Collider* source = nullptr);
  [[nodiscard]] bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                                float maxDistance, LayerMask mask, const Collider* source = nullptr);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                       const Collider* source = nullptr);
  // A capsule sweep for character movement: solid colliders only, the collision matrix of
  // `mover`'s layer, hits facing against the motion only.
  [[nodiscard]] bool SweepCapsule(const Collider& mover, float radius, float height, const Vector3& from,
                                  const Vector3& to, RaycastHit& hit);

  // Pushes every transform moved since the last step into the world now (steps do this anyway).
  void SyncTransforms();
  // Enabled colliders, in creation order.
  std::vector<Collider*> Colliders() const;

  static PhysicsWorld* Current();

  struct Impl;  // Bullet-side state, defined in PhysicsWorldImpl.h

 private:
  // What the physics components tell the world about themselves.
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;
  friend class CharacterController;
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderShapeChanged(Collider& collider);
  void ForgetCollider(const Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodySettingsChanged(Rigidbody& body);
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);
  // Brings a moved kinematic collider's object up to date at once (character controllers).
  void UpdateColliderPose(Collider& collider);
  // An object's layer changed: its colliders and body filter their pairs again.
  static void OnObjectLayerChanged(GameObject& object);
  void LayerChanged(GameObject& object);

  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
