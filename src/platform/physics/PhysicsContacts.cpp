// Contacts of a step: triggers and ignored pairs are taken out before solving; first touches
// become OnCollisionEnter / OnTriggerEnter calls once the step is over.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
// Points closer than this count as touching.
constexpr float kContactOffset = 0.01f;

Vector3 VelocityOf(const btCollisionObject* o) {
  if (const btRigidBody* b = btRigidBody::upcast(o)) return FromBt(b->getLinearVelocity());
  return Vector3(0.0f);
}

bool IsBody(const btCollisionObject* o) { return o->getUserIndex() == static_cast<int>(ObjectKind::Body); }

// The behaviours a touch is reported to: the collider's object, and its body's when different.
std::vector<Ref<Behaviour>> Receivers(Collider& c) {
  std::vector<Ref<Behaviour>> out;
  auto add = [&out](GameObject& g) {
    for (auto& comp : g.components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.emplace_back(b);
  };
  add(c.gameObject());
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) add(rb->gameObject());
  return out;
}
}  // namespace

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
  switch (static_cast<ObjectKind>(object->getUserIndex())) {
    case ObjectKind::StaticCollider:
      return static_cast<ColliderSlot*>(object->getUserPointer())->collider;
    case ObjectKind::Body: {
      auto* body = static_cast<BodySlot*>(object->getUserPointer());
      if (body->colliders.empty() || !body->compound) return nullptr;
      if (childIndex >= 0 && childIndex < body->compound->getNumChildShapes()) {
        auto* s = static_cast<ColliderSlot*>(body->compound->getChildShape(childIndex)->getUserPointer());
        return s ? s->collider : nullptr;
      }
      return body->colliders.size() == 1 ? body->colliders.front()->collider : nullptr;
    }
    default:
      return nullptr;
  }
}

void PhysicsWorld::Impl::CollectContacts() {
  touchingNow.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    const bool anyBody = IsBody(oa) || IsBody(ob) || oa->isKinematicObject() || ob->isKinematicObject();
    const bool anyDynamic = !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
    for (int j = m->getNumContacts() - 1; j >= 0; --j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* ca = ColliderOf(oa, pt.m_index0);
      Collider* cb = ColliderOf(ob, pt.m_index1);
      if (!ca || !cb) continue;
      const bool ignoredPair = IsIgnored(ca, cb);
      const bool trigger = ca->isTrigger() || cb->isTrigger();
      if (!ignoredPair && pt.getDistance() <= kContactOffset && (trigger ? anyBody : anyDynamic)) {
        const ColliderPair key = MakePair(ca, cb);
        const bool first = touchingNow.insert(key).second;
        if (first && !touching.count(key)) {
          ContactEvent e;
          e.a = ca;
          e.b = cb;
          e.trigger = trigger;
          e.velocityA = VelocityOf(oa);
          e.velocityB = VelocityOf(ob);
          events.push_back(std::move(e));
        }
        // Gather every point of a new pair for its collision record.
        for (auto& e : events)
          if (!e.trigger && e.a.Get() == ca && e.b.Get() == cb)
            e.contactsForA.push_back(ContactPoint{FromBt(pt.m_positionWorldOnB), FromBt(pt.m_normalWorldOnB),
                                                  pt.getDistance(), Ref<Collider>(ca), Ref<Collider>(cb)});
      }
      if (ignoredPair || trigger) m->removeContactPoint(j);
    }
  }
  touching.swap(touchingNow);
}

void PhysicsWorld::Impl::DeliverEvents() {
  if (events.empty()) return;
  auto pending = std::move(events);
  events.clear();
  for (auto& e : pending) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (e.trigger) {
      auto ra = Receivers(*a), rb = Receivers(*b);
      for (auto& r : ra)
        if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled() && e.b.Get()) x->OnTriggerEnter(*e.b.Get());
      for (auto& r : rb)
        if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled() && e.a.Get()) x->OnTriggerEnter(*e.a.Get());
      continue;
    }
    Collision forA;
    forA.collider = b;
    forA.rigidbody = b->attachedRigidbody();
    forA.relativeVelocity = e.velocityA - e.velocityB;
    forA.contacts = e.contactsForA;
    Collision forB;
    forB.collider = a;
    forB.rigidbody = a->attachedRigidbody();
    forB.relativeVelocity = e.velocityB - e.velocityA;
    for (auto& c : e.contactsForA)
      forB.contacts.push_back(ContactPoint{c.point, -c.normal, c.separation, c.otherCollider, c.thisCollider});
    auto ra = Receivers(*a), rb = Receivers(*b);
    for (auto& r : ra)
      if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled()) x->OnCollisionEnter(forA);
    for (auto& r : rb)
      if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled()) x->OnCollisionEnter(forB);
  }
}

}  // namespace platform
