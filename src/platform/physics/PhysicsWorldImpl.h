#pragma once
// The inside of PhysicsWorld, shared by its source files (world, contacts, queries).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class CharacterJoint;
class Engine;

// Bullet's world with a hook between contact generation and solving: contacts of triggers and
// of ignored pairs are noted and taken out there, so one mechanism serves both.
class GameDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  std::function<void()> beforeSolve;

 protected:
  void solveConstraints(btContactSolverInfo& info) override {
    if (beforeSolve) beforeSolve();
    btDiscreteDynamicsWorld::solveConstraints(info);
  }
};

using ColliderPair = std::pair<const Collider*, const Collider*>;
inline ColliderPair MakePair(const Collider* a, const Collider* b) {
  return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

struct JointSlot {
  CharacterJoint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodySlot* bodyA = nullptr;
  BodySlot* bodyB = nullptr;
};

// A touch found during a step, delivered once the step is over.
enum class ContactPhase { Enter, Stay, Exit };
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  Ref<Collider> a, b;
  bool trigger = false;
  Vector3 velocityA{0.0f}, velocityB{0.0f};
  std::vector<ContactPoint> contactsForA;  // normals pointing from b to a
};

// Two colliders that touched in the last step. The handles tell a pair that lives on from a new
// one made at a reused address.
struct Touch {
  Ref<Collider> a, b;
  bool trigger = false;
};

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e);
  ~Impl();

  // Registry.
  ColliderSlot* SlotOf(const Collider& c) const;
  BodySlot* SlotOf(const Rigidbody& r) const;
  BodySlot* FindBodyFor(const Collider& c) const;
  void ResolveAttachments();
  void Attach(ColliderSlot& slot, BodySlot* body);
  void Detach(ColliderSlot& slot);
  void BuildShape(ColliderSlot& slot);
  void AddStaticObject(ColliderSlot& slot);
  void RebuildBody(BodySlot& body);
  void RemoveBodyFromWorld(BodySlot& body);
  void DropJointsOf(BodySlot& body);
  void BuildJoints();
  void SyncTransforms();
  void WriteBack();
  btTransform ColliderWorldPose(const Collider& c) const;
  int ObjectLayer(const btCollisionObject* o) const { return o->getUserIndex2(); }

  // Contacts.
  void CollectContacts();
  void DeliverEvents();
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool IsIgnored(const Collider* a, const Collider* b) const {
    return !ignored.empty() && a && b && ignored.count(MakePair(a, b)) > 0;
  }

  // Bullet keeps 4096 contact manifolds and algorithms ready by default, about 4 MB; a battle
  // touches a few hundred. Past the pools Bullet allocates as it goes.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  Engine& engine;
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  GameDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::array<uint32_t, 32> matrix{};
  std::unordered_map<const Collider*, std::unique_ptr<ColliderSlot>> colliders;
  std::vector<ColliderSlot*> colliderOrder;  // registration order, for deterministic stepping
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodySlot>> bodies;
  std::vector<BodySlot*> bodyOrder;
  std::vector<std::unique_ptr<JointSlot>> joints;
  std::set<ColliderPair> ignored;
  bool attachmentsDirty = false;
  std::set<BodySlot*> bodiesToRebuild;

  std::map<ColliderPair, Touch> touching, touchingNow;
  std::map<ColliderPair, size_t> eventOfPair;  // this step's event of each touching pair
  std::vector<ContactEvent> events;
};

}  // namespace platform
