/*
 * Mirrors the colliders, rigidbodies and joints of game objects into a Bullet world and carries
 * poses between the two. Components register through the Add and Remove calls, which mostly fill
 * slots and mark work as pending. ResolveAttachments then settles that work in a fixed order:
 * which body owns which collider, then body rebuilds, then joints. A fixed step pushes moved
 * transforms in, simulates, writes awake dynamic bodies back and delivers events. Bullet keeps raw
 * pointers to objects the slots own, so everything leaves the world before its slot is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonText.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

PLATFORM_ENGINE_MODULE(PhysicsWorld, 100);

namespace {

// The world constructed last. The static layer hook has no instance of its own and reaches one
// through this pointer.
PhysicsWorld* gCurrent = nullptr;

// Collision objects taking part in contacts: group 1; bodies without colliders: group 0.
constexpr int kSolidGroup = 1;

// Pairs meet when the collision matrix lets their layers touch; static colliders never meet
// each other.
class LayerFilter : public btOverlapFilterCallback {
 public:
  // Holds a reference, so later edits to the matrix take effect without a new filter. The matrix
  // must outlive the filter.
  explicit LayerFilter(const std::array<uint32_t, 32>& matrix) : _matrix(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept each other. A body without colliders is added with group 0 and mask
    // 0, so it fails here against everything.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // A kinematic collider from AddStaticObject carries only the kinematic flag, so it gets past
    // this test and can meet static ones.
    if (a->isStaticObject() && b->isStaticObject()) return false;
    const int la = a->getUserIndex2() & 31, lb = b->getUserIndex2() & 31;
    // One lookup is enough because SetLayerCollision keeps the matrix symmetric. Layers 3 and 5
    // test bit 5 of word 3.
    return (_matrix[static_cast<size_t>(la)] >> lb) & 1u;
  }

 private:
  const std::array<uint32_t, 32>& _matrix;
};

// The comparison is exact: an unmoved transform repeats the same arithmetic and matches, while
// even a rounding difference counts as a move.
bool SameTransform(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Uses absolute values, so a mirrored scale of -2 builds the same shape size as 2.
btVector3 ScaleOf(const Transform& t) {
  const Vector3 s = glm::abs(t.lossyScale());
  return btVector3(s.x, s.y, s.z);
}

float DampingFor(float drag) {
  // Bullet damps by (1 - d)^dt per second; match a per-step loss of drag * dt.
  const float dt = 0.02f;
  // With drag 1, keep is 0.98 and 0.98^50 is about 0.364, so the damping is about 0.636; Bullet
  // then keeps 0.364^0.02 = 0.98 in a 0.02 s step. Drag of 50 or more clamps keep to 0 and gives
  // full damping.
  const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// ---- Impl ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  // All bits set means every pair of layers collides until a pair is cleared.
  matrix.fill(0xFFFFFFFFu);
  filter = std::make_unique<LayerFilter>(matrix);
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  world.setGravity(btVector3(0, -9.81f, 0));
  world.beforeSolve = [this] { CollectContacts(); };
}

// Constraints refer to bodies, so they go first. Colliders carried by a body have no collision
// object of their own and only need their component detached.
PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints)
    if (j->constraint) world.removeConstraint(j->constraint.get());
  joints.clear();
  for (auto* s : colliderOrder) {
    s->collider->DetachFromWorld();
    if (s->object && s->inWorld) world.removeCollisionObject(s->object.get());
  }
  for (auto* b : bodyOrder) {
    b->rigidbody->DetachFromWorld();
    if (b->inWorld) world.removeRigidBody(b->body.get());
  }
}

ColliderSlot* PhysicsWorld::Impl::SlotOf(const Collider& c) const {
  auto it = colliders.find(&c);
  return it == colliders.end() ? nullptr : it->second.get();
}

BodySlot* PhysicsWorld::Impl::SlotOf(const Rigidbody& r) const {
  auto it = bodies.find(&r);
  return it == bodies.end() ? nullptr : it->second.get();
}

// The search starts at the collider's own object and climbs, so the nearest Rigidbody wins. If
// that one has no slot the result is null, and bodies further up are not tried.
BodySlot* PhysicsWorld::Impl::FindBodyFor(const Collider& c) const {
  if (!c.CanAttachToBody()) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return SlotOf(*rb);
  return nullptr;
}

// The centre is scaled with its sign, then rotated, then offset. Centre (0,1,0) at scale 2 on an
// unrotated object at height 3 lands at height 5.
btTransform PhysicsWorld::Impl::ColliderWorldPose(const Collider& c) const {
  const Transform& t = c.transform();
  const Quaternion q = t.rotation();
  const Vector3 p = t.position() + q * (c.center() * t.lossyScale());
  return ToBt(p, q);
}

void PhysicsWorld::Impl::BuildShape(ColliderSlot& slot) {
  const btVector3 s = ScaleOf(slot.collider->transform());
  // Remembers the scale the shape was built for; SyncTransforms compares against it to notice a
  // rescale.
  slot.shapeScale = FromBt(s);
  slot.shape = ShapeData{};
  slot.collider->BuildShape(slot.shapeScale, slot.shape);
  slot.shape.shape->setUserPointer(&slot);
}

void PhysicsWorld::Impl::AddStaticObject(ColliderSlot& slot) {
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(slot.shape.shape.get());
  // For a collider without a body, pose is in world space. RebuildBody stores it relative to the
  // body instead.
  slot.pose = ColliderWorldPose(*slot.collider);
  obj->setWorldTransform(slot.pose);
  obj->setInterpolationWorldTransform(slot.pose);
  obj->setUserIndex(static_cast<int>(ObjectKind::StaticCollider));
  obj->setUserPointer(&slot);
  slot.layer = slot.collider->gameObject().layer();
  // LayerFilter reads the layer from this index, so it has to be set before the object enters the
  // world.
  obj->setUserIndex2(slot.layer);
  if (slot.collider->IsKinematicCollider()) {
    obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    obj->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    obj->forceActivationState(ISLAND_SLEEPING);
  }
  // Mask -1 accepts every non-zero group and leaves the layer decision to LayerFilter.
  world.addCollisionObject(obj.get(), kSolidGroup, -1);
  slot.object = std::move(obj);
  slot.inWorld = true;
}

void PhysicsWorld::Impl::Detach(ColliderSlot& slot) {
  if (slot.object) {
    if (slot.inWorld) world.removeCollisionObject(slot.object.get());
    slot.object.reset();
  }
  if (slot.body) {
    std::erase(slot.body->colliders, &slot);
    // Only RebuildBody makes a compound, and the present one still lists this child, so the old
    // owner has to be queued.
    bodiesToRebuild.insert(slot.body);
    slot.body = nullptr;
  }
  slot.inWorld = false;
}

void PhysicsWorld::Impl::Attach(ColliderSlot& slot, BodySlot* body) {
  Detach(slot);
  if (body) {
    body->colliders.push_back(&slot);
    slot.body = body;
    // An attached collider counts as in the world although it has no object of its own. Otherwise
    // ResolveAttachments would attach it again on every dirty pass.
    slot.inWorld = true;
    bodiesToRebuild.insert(body);
  } else {
    AddStaticObject(slot);
  }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodySlot& b) {
  if (b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Brings a body fully in line with its Rigidbody, colliders and transform. The btRigidBody itself
// is reused, so joint constraints that refer to it stay valid and a dynamic body keeps its
// velocity.
void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
  Rigidbody& rb = *b.rigidbody;
  RemoveBodyFromWorld(b);
  const Transform& t = rb.transform();
  const btTransform bodyPose = ToBt(t.position(), t.rotation());
  const btTransform inverse = bodyPose.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
  // After sorting, position i in this list is also child i of the compound. SyncTransforms relies
  // on that when it updates a single child.
  std::sort(b.colliders.begin(), b.colliders.end(),
            [](const ColliderSlot* x, const ColliderSlot* y) {
              return x->collider->creationOrder() < y->collider->creationOrder();
            });
  for (auto* s : b.colliders) {
    s->pose = inverse * ColliderWorldPose(*s->collider);
    compound->addChildShape(s->pose, s->shape.shape.get());
  }
  btRigidBody& body = *b.body;
  // A body without colliders gets the empty shape, because Bullet does not add a body that has
  // none. The new shape is set before the old compound is released on the next line.
  body.setCollisionShape(b.colliders.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get());
  b.compound = std::move(compound);
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  // Recording the pose keeps the next SyncTransforms from taking it for a move made by code.
  b.writtenPosition = t.position();
  b.writtenRotation = t.rotation();
  b.kinematic = rb.isKinematic();
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass makes Bullet set the static flag too, so LayerFilter also rejects pairs of a
    // kinematic body with a static collider.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    const float mass = rb.mass();
    if (b.colliders.empty()) {
      // There is no shape to derive inertia from, so a stand-alone value is used: mass 2 gives 0.2
      // about each axis.
      inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    } else {
      b.compound->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    // The forced form is needed because a plain state change is ignored while DISABLE_DEACTIVATION
    // is set, as it is after being kinematic.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
  body.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
  btVector3 linear(1, 1, 1), angular(1, 1, 1);
  for (auto c : rb.constraints()) {
    const int i = static_cast<int>(c);
    // Values 0 to 2 lock movement along x, y and z, and higher ones lock rotation: value 4 clears
    // angular[1], the turn about y.
    if (i < 3) linear[i] = 0; else angular[i - 3] = 0;
  }
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  body.setFlags(rb.useGravity() ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  // The whole body filters by the layer of the Rigidbody's own object, even when its colliders sit
  // on children with other layers.
  b.layer = rb.gameObject().layer();
  body.setUserIndex2(b.layer);
  const bool solid = !b.colliders.empty();
  world.addRigidBody(&body, solid ? kSolidGroup : 0, solid ? -1 : 0);
  // Set after the add, which may apply world gravity itself, and after the mass, which Bullet
  // multiplies in to get the force.
  body.setGravity(rb.useGravity() ? world.getGravity() : btVector3(0, 0, 0));
  b.inWorld = true;
}

void PhysicsWorld::Impl::ResolveAttachments() {
  if (attachmentsDirty) {
    attachmentsDirty = false;
    for (auto* s : colliderOrder) {
      BodySlot* want = FindBodyFor(*s->collider);
      // The inWorld test catches new colliders that belong to no body: both pointers are null, yet
      // they still have to be placed.
      if (!s->inWorld || want != s->body) Attach(*s, want);
    }
  }
  if (!bodiesToRebuild.empty()) {
    // Rebuild in registration order so that runs repeat exactly.
    for (auto* b : bodyOrder)
      if (bodiesToRebuild.count(b)) RebuildBody(*b);
    bodiesToRebuild.clear();
  }
  // Comes last because a joint can only be built once its bodies are in the world.
  BuildJoints();
}

// Only the constraints go. The joint slots stay, so BuildJoints can connect them again if the body
// comes back.
void PhysicsWorld::Impl::DropJointsOf(BodySlot& body) {
  for (auto& j : joints)
    if (j->constraint && (j->bodyA == &body || j->bodyB == &body)) {
      world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->bodyA = j->bodyB = nullptr;
    }
}

void PhysicsWorld::Impl::BuildJoints() {
  for (auto& j : joints) {
    if (j->constraint) continue;
    CharacterJoint& joint = *j->joint;
    auto* own = joint.GetComponent<Rigidbody>();
    BodySlot* a = own ? SlotOf(*own) : nullptr;
    // A joint whose body is not ready is skipped, not dropped; the next sync tries again.
    if (!a || !a->inWorld) continue;
    BodySlot* b = nullptr;
    if (Rigidbody* other = joint.connectedBody()) {
      b = SlotOf(*other);
      if (!b || !b->inWorld) continue;
    }
    const Transform& t = joint.transform();
    Vector3 x = joint.axis(), y = joint.swingAxis();
    if (glm::length(x) < 1e-6f) x = Vector3(1, 0, 0);
    x = glm::normalize(x);
    // Removes the part of the swing axis that lies along the twist axis, leaving the two
    // perpendicular.
    y = y - x * glm::dot(x, y);
    // A swing axis parallel to the twist axis leaves nothing, so a substitute is chosen that is
    // not nearly parallel: twist (0,1,0) takes z. It still needs the second projection below.
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    y = glm::normalize(y - x * glm::dot(x, y));
    const Vector3 z = glm::cross(x, y);
    // The constructor takes rows, so x, y and z end up as columns. Bullet's cone twist constraint
    // twists about the frame's x axis.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btTransform frameA(basis, ToBt(joint.anchor() * t.lossyScale()));
    std::unique_ptr<btConeTwistConstraint> c;
    if (b) {
      // The same world frame as seen from the other body, so the joint starts without error at the
      // current poses.
      const btTransform frameB = b->body->getWorldTransform().inverse() * a->body->getWorldTransform() * frameA;
      c = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
      // Held to the world where the anchor is now.
      const btTransform frameWorld = a->body->getWorldTransform() * frameA;
      c = std::make_unique<btConeTwistConstraint>(*a->body, btTypedConstraint::getFixedBody(), frameA, frameWorld);
    }
    // Limits are in degrees, and anything below half a degree, including zero or a negative value,
    // is raised to half.
    c->setLimit(glm::radians(std::max(0.5f, joint.swing1Limit())), glm::radians(std::max(0.5f, joint.swing2Limit())),
                glm::radians(std::max(0.5f, joint.twistLimit())));
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    world.addConstraint(c.get(), !joint.enableCollision());
    j->bodyA = a;
    j->bodyB = b;
    j->constraint = std::move(c);
  }
}

void PhysicsWorld::Impl::SyncTransforms() {
  ResolveAttachments();
  for (auto* s : colliderOrder) {
    // Colliders carried by a body have no object here and are handled in the body loop below.
    if (!s->object) continue;
    const Transform& t = s->collider->transform();
    if (FromBt(ScaleOf(t)) != s->shapeScale) {
      Detach(*s);
      BuildShape(*s);
      AddStaticObject(*s);
      continue;
    }
    const btTransform pose = ColliderWorldPose(*s->collider);
    if (!SameTransform(pose, s->pose)) {
      s->pose = pose;
      s->object->setWorldTransform(pose);
      // Refreshes the broadphase box now, so queries before the next step find the collider at its
      // new place.
      world.updateSingleAabb(s->object.get());
    }
  }
  bool rebuild = false;
  for (auto* b : bodyOrder) {
    const Transform& t = b->rigidbody->transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    btRigidBody& body = *b->body;
    if (b->kinematic) {
      const btTransform pose = ToBt(p, q);
      // The interpolation pose is left behind on purpose: Bullet derives a kinematic body's
      // velocity from the gap between the two poses.
      if (!SameTransform(pose, body.getWorldTransform())) body.setWorldTransform(pose);
    } else if (p != b->writtenPosition || q != b->writtenRotation) {
      // Moved by code: the body jumps there and keeps its velocity.
      const btTransform pose = ToBt(p, q);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      // A sleeping body must be woken, or it would hang at the new place without being simulated.
      body.activate(true);
      b->writtenPosition = p;
      b->writtenRotation = q;
    }
    // Colliders on child objects that moved within the body.
    const btTransform inverse = body.getWorldTransform().inverse();
    for (size_t i = 0; i < b->colliders.size(); ++i) {
      ColliderSlot* s = b->colliders[i];
      const Transform& ct = s->collider->transform();
      if (FromBt(ScaleOf(ct)) != s->shapeScale) {
        BuildShape(*s);
        // The body's mass properties and child list depend on the shape, so a rescale needs a full
        // rebuild, done once after the loop.
        bodiesToRebuild.insert(b);
        rebuild = true;
        continue;
      }
      // A collider on the body's own object moves along with it and cannot shift inside it.
      if (&ct == &t) continue;
      const btTransform local = inverse * ColliderWorldPose(*s->collider);
      if (!SameTransform(local, s->pose) && b->compound) {
        s->pose = local;
        b->compound->updateChildTransform(static_cast<int>(i), local, true);
      }
    }
  }
  if (rebuild) ResolveAttachments();
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto* b : bodyOrder) {
    // Kinematic bodies are driven by their transforms, so writing them back would reverse that.
    // Sleeping bodies have not moved.
    if (b->kinematic || !b->body->isActive()) continue;
    const btTransform& pose = b->body->getWorldTransform();
    Transform& t = b->rigidbody->transform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Reads the values back from the transform, since storing them there may round. SyncTransforms
    // compares exactly and would otherwise see a move.
    b->writtenPosition = t.position();
    b->writtenRotation = t.rotation();
  }
}

// ---- PhysicsWorld ----------------------------------------------------------------------

void PhysicsWorld::OnObjectLayerChanged(GameObject& object) {
  if (gCurrent) gCurrent->LayerChanged(object);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<Impl>(engine)) {
  gCurrent = this;
  GameObject::OnLayerChanged = &OnObjectLayerChanged;
  const std::string& assets = engine.Options().assetsDir;
  if (!assets.empty()) {
    const auto path = std::filesystem::path(assets) / CONFIG_PATH;
    if (std::filesystem::exists(path)) {
      std::ifstream in(path);
      std::stringstream text;
      text << in.rdbuf();
      LoadConfig(path.string(), text.str());
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  _impl.reset();
  // A world created later may have taken over the pointer and the hook, and then both are left
  // alone.
  if (gCurrent == this) {
    gCurrent = nullptr;
    GameObject::OnLayerChanged = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

// Replaces earlier names and pairs instead of adding to them. Names are read before pairs because
// pairs refer to layers by name. An error partway throws and leaves what was already applied.
void PhysicsWorld::LoadConfig(const std::string& file, const std::string& jsonText) {
  const nlohmann::json j = ParseJson(jsonText, file);
  if (!j.is_object()) throw DataError(file, "", "expected an object with \"layers\" and \"ignoredLayerPairs\"");
  Layers::ResetToDefaults();
  _impl->matrix.fill(0xFFFFFFFFu);
  if (j.contains("layers")) {
    const auto& layers = j["layers"];
    if (!layers.is_object()) throw DataError(file, "/layers", "expected an object of layer number to name");
    for (auto& [key, value] : layers.items()) {
      int index = -1;
      try {
        size_t used = 0;
        index = std::stoi(key, &used);
        // stoi stops at the first non-digit, so "3abc" would pass as 3 without this check. Text
        // with no number, or one too large, throws and ends in the same error.
        if (used != key.size()) index = -1;
      } catch (...) {
        index = -1;
      }
      if (index < 0 || index >= Layers::COUNT)
        throw DataError(file, "/layers/" + key, "a layer number must be 0 to 31");
      if (!value.is_string()) throw DataError(file, "/layers/" + key, "expected a layer name");
      Layers::SetName(index, value.get<std::string>());
    }
  }
  if (j.contains("ignoredLayerPairs")) {
    const auto& pairs = j["ignoredLayerPairs"];
    if (!pairs.is_array()) throw DataError(file, "/ignoredLayerPairs", "expected a list of layer name pairs");
    for (size_t i = 0; i < pairs.size(); ++i) {
      const std::string at = "/ignoredLayerPairs/" + std::to_string(i);
      const auto& pair = pairs[i];
      if (!pair.is_array() || pair.size() != 2) throw DataError(file, at, "expected two layer names");
      int idx[2];
      for (size_t k = 0; k < 2; ++k) {
        const std::string where = at + "/" + std::to_string(k);
        if (!pair[k].is_string()) throw DataError(file, where, "expected a layer name");
        auto found = Layers::IndexOf(pair[k].get<std::string>());
        if (!found) throw DataError(file, where, "unknown layer \"" + pair[k].get<std::string>() + "\"");
        idx[k] = *found;
      }
      SetLayerCollision(idx[0], idx[1], false);
    }
  }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // Layers wrap into 0 to 31, so 33 means layer 1.
  a &= 31;
  b &= 31;
  auto& m = _impl->matrix;
  if (collide) {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  } else {
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  }
  // Pairs are only filtered when they form: let every object form its pairs again.
  for (auto* b2 : _impl->bodyOrder) _impl->bodiesToRebuild.insert(b2);
  for (auto* s : _impl->colliderOrder)
    if (s->object && s->inWorld) {
      // Free colliders are taken out and added again at once, while bodies wait for the rebuild at
      // the next sync.
      _impl->world.removeCollisionObject(s->object.get());
      _impl->world.addCollisionObject(s->object.get(), kSolidGroup, -1);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return (_impl->matrix[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u;
}

Vector3 PhysicsWorld::gravity() const { return FromBt(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (!IsFinite(g)) {
    Log::Warning("[Physics] gravity must be finite, ignored");
    return;
  }
  _impl->world.setGravity(ToBt(g));
  // Bullet passes new world gravity only to awake bodies; this loop also reaches sleeping ones,
  // without waking them.
  for (auto* b : _impl->bodyOrder)
    if (b->rigidbody->useGravity()) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::OnFixedStep(float dt) {
  // The negated test also rejects NaN, which a plain dt <= 0 would let through.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  _impl->SyncTransforms();
  // Zero substeps makes Bullet advance by exactly dt in one step, with no time carried over.
  _impl->world.stepSimulation(dt, 0);
  // Runs before the events, so callbacks see transforms as they are after the step.
  _impl->WriteBack();
  _impl->DeliverEvents();
}

void PhysicsWorld::SyncTransforms() { _impl->SyncTransforms(); }

std::vector<Collider*> PhysicsWorld::Colliders() const {
  std::vector<Collider*> out;
  for (auto* s : _impl->colliderOrder) out.push_back(s->collider);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->creationOrder() < b->creationOrder(); });
  return out;
}

// A second call for the same collider does nothing. The shape is built now, but its place in the
// world is decided at the next ResolveAttachments.
void PhysicsWorld::AddCollider(Collider& c) {
  if (_impl->SlotOf(c)) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  ColliderSlot* raw = slot.get();
  _impl->BuildShape(*raw);
  _impl->colliders[&c] = std::move(slot);
  _impl->colliderOrder.push_back(raw);
  c.SetSlot(raw);
  _impl->attachmentsDirty = true;
}

// Ignored pairs and current touches survive this call; ForgetCollider is what drops them.
void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderSlot* s = _impl->SlotOf(c);
  if (!s) return;
  _impl->Detach(*s);
  std::erase(_impl->colliderOrder, s);
  c.SetSlot(nullptr);
  _impl->colliders.erase(&c);
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
  ColliderSlot* s = _impl->SlotOf(c);
  if (!s) return;
  // Saved first because Detach clears it.
  BodySlot* body = s->body;
  _impl->Detach(*s);
  _impl->BuildShape(*s);
  _impl->Attach(*s, body);
}

void PhysicsWorld::ForgetCollider(const Collider& c) {
  // Pairs are keyed by address, so a stale entry could match a new collider created at the same
  // place in memory.
  std::erase_if(_impl->ignored, [&c](const ColliderPair& p) { return p.first == &c || p.second == &c; });
  // A destroyed collider's touches end without an exit: there is nothing left to name.
  std::erase_if(_impl->touching, [&c](const auto& t) { return t.first.first == &c || t.first.second == &c; });
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (_impl->SlotOf(rb)) return;
  auto slot = std::make_unique<BodySlot>();
  slot->rigidbody = &rb;
  // No motion state is given, as SyncTransforms and WriteBack move the poses. The inertia is a
  // placeholder until RebuildBody runs.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &slot->empty, btVector3(0.1f, 0.1f, 0.1f));
  slot->body = std::make_unique<btRigidBody>(info);
  slot->body->setUserIndex(static_cast<int>(ObjectKind::Body));
  slot->body->setUserPointer(slot.get());
  const Transform& t = rb.transform();
  slot->body->setWorldTransform(ToBt(t.position(), t.rotation()));
  BodySlot* raw = slot.get();
  _impl->bodies[&rb] = std::move(slot);
  _impl->bodyOrder.push_back(raw);
  rb.SetSlot(raw);
  _impl->bodiesToRebuild.insert(raw);
  // Colliders on this object or below it may now belong to the new body.
  _impl->attachmentsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodySlot* b = _impl->SlotOf(rb);
  if (!b) return;
  _impl->DropJointsOf(*b);
  _impl->RemoveBodyFromWorld(*b);
  // Loops over a copy because Detach erases from the body's own list.
  for (auto* s : std::vector<ColliderSlot*>(b->colliders)) _impl->Detach(*s);
  // Must follow the loop, since each Detach queues this body again and would leave a dangling
  // pointer in the set.
  _impl->bodiesToRebuild.erase(b);
  std::erase(_impl->bodyOrder, b);
  rb.SetSlot(nullptr);
  _impl->bodies.erase(&rb);
  // The released colliders look for another body further up, or become free-standing, at the next
  // sync.
  _impl->attachmentsDirty = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
  BodySlot* b = _impl->SlotOf(rb);
  if (!b) return;
  // A body let loose from kinematic is usually pushed at once (a wreck, a part, a ragdoll bone):
  // rebuilt now it has its mass for that push, instead of swallowing it until the next step.
  if (!_impl->attachmentsDirty && b->body && b->inWorld) {
    _impl->RebuildBody(*b);
    _impl->bodiesToRebuild.erase(b);
    return;
  }
  // While attachments are unsettled the collider list may be out of date, so the rebuild waits
  // until ResolveAttachments has sorted it.
  _impl->bodiesToRebuild.insert(b);
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  for (auto& j : _impl->joints)
    if (j->joint == &joint) return;
  auto slot = std::make_unique<JointSlot>();
  slot->joint = &joint;
  // The constraint is built later by BuildJoints, so a joint may register before its bodies do.
  _impl->joints.push_back(std::move(slot));
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  std::erase_if(_impl->joints, [&](std::unique_ptr<JointSlot>& j) {
    if (j->joint != &joint) return false;
    if (j->constraint) _impl->world.removeConstraint(j->constraint.get());
    return true;
  });
}

void PhysicsWorld::LayerChanged(GameObject& object) {
  for (auto* c : object.GetComponents<Collider>())
    if (ColliderSlot* s = _impl->SlotOf(*c)) {
      if (s->object) {
        s->layer = object.layer();
        s->object->setUserIndex2(s->layer);
        // Removing and adding again makes the pairs form under the new layer, which is why the
        // index is set first.
        _impl->world.removeCollisionObject(s->object.get());
        _impl->world.addCollisionObject(s->object.get(), kSolidGroup, -1);
      }
    }
  if (auto* rb = object.GetComponent<Rigidbody>())
    if (BodySlot* b = _impl->SlotOf(*rb)) _impl->bodiesToRebuild.insert(b);
}

void PhysicsWorld::UpdateColliderPose(Collider& c) {
  ColliderSlot* s = _impl->SlotOf(c);
  // A collider carried by a body has no object to move; its pose follows the body.
  if (!s || !s->object) return;
  s->pose = _impl->ColliderWorldPose(c);
  s->object->setWorldTransform(s->pose);
  _impl->world.updateSingleAabb(s->object.get());
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (&a == &b) return;
  if (ignore) {
    _impl->ignored.insert(MakePair(&a, &b));
  } else {
    _impl->ignored.erase(MakePair(&a, &b));
  }
}

bool PhysicsWorld::IsCollisionIgnored(const Collider* a, const Collider* b) const { return _impl->IsIgnored(a, b); }

}  // namespace platform
