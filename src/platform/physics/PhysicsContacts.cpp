// Contacts of a step: triggers and ignored pairs are taken out before solving. Once the step is
// over, first touches become OnCollisionEnter / OnTriggerEnter calls, touches that go on
// OnCollisionStay / OnTriggerStay, and touches that ended (the colliders parted, or one of them
// was disabled or deactivated) OnCollisionExit / OnTriggerExit.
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

// Used for touches that have ended, where no manifold is at hand to give the Bullet objects. A
// collider without a body counts as standing still.
Vector3 VelocityOf(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->velocity() : Vector3(0.0f);
}

bool IsBody(const btCollisionObject* o) { return o->getUserIndex() == static_cast<int>(ObjectKind::Body); }

// The behaviours a touch is reported to: the collider's object, and its body's when different.
std::vector<Ref<Behaviour>> Receivers(Collider& c) {
  // References rather than pointers, because a callback can destroy behaviours still waiting in
  // the list.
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

// Maps a Bullet object, and for bodies the child of its compound shape, back to a collider. Static
// colliders do not use the index, so a triangle index can be passed for them.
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
      // Without a valid child index the answer is clear only when the body has a single collider;
      // otherwise it is null and CollectContacts drops the point.
      return body->colliders.size() == 1 ? body->colliders.front()->collider : nullptr;
    }
    default:
      return nullptr;
  }
}

// Turns Bullet's manifolds into Enter, Stay and Exit events by comparing this step's pairs with
// touching, the pairs of the last step. Points are filtered in the same pass, and the new set
// becomes touching at the end.
void PhysicsWorld::Impl::CollectContacts() {
  touchingNow.clear();
  eventOfPair.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    // Triggers need a body or a kinematic object on one side, while solid contacts need a dynamic
    // one: a kinematic mover against a static wall reports trigger touches but no collisions.
    const bool anyBody = IsBody(oa) || IsBody(ob) || oa->isKinematicObject() || ob->isKinematicObject();
    const bool anyDynamic = !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
    // Backwards, because removeContactPoint moves the last point into the freed place; going
    // forwards would skip that one.
    for (int j = m->getNumContacts() - 1; j >= 0; --j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* ca = ColliderOf(oa, pt.m_index0);
      Collider* cb = ColliderOf(ob, pt.m_index1);
      if (!ca || !cb) continue;
      const bool ignoredPair = IsIgnored(ca, cb);
      const bool trigger = ca->isTrigger() || cb->isTrigger();
      if (!ignoredPair && pt.getDistance() <= kContactOffset && (trigger ? anyBody : anyDynamic)) {
        const ColliderPair key = MakePair(ca, cb);
        // A pair can have several points; only the first makes an event, and the stored index
        // leads later points to it.
        auto [slot, first] = eventOfPair.try_emplace(key, events.size());
        if (first) {
          touchingNow[key] = Touch{Ref<Collider>(ca), Ref<Collider>(cb), trigger};
          auto before = touching.find(key);
          const bool goesOn = before != touching.end() && before->second.a.Get() == ca && before->second.b.Get() == cb;
          ContactEvent e;
          e.phase = goesOn ? ContactPhase::Stay : ContactPhase::Enter;
          e.a = ca;
          e.b = cb;
          e.trigger = trigger;
          e.velocityA = VelocityOf(oa);
          e.velocityB = VelocityOf(ob);
          events.push_back(std::move(e));
        }
        // Every point of the pair goes into its collision record.
        ContactEvent& e = events[slot->second];
        // Bullet's normal points from B to A. When the event was opened with the colliders the
        // other way round, the point is taken from the other surface and the normal flipped, so in
        // both cases it points towards e.a.
        if (!e.trigger && e.a.Get() == ca)
          e.contactsForA.push_back(ContactPoint{FromBt(pt.m_positionWorldOnB), FromBt(pt.m_normalWorldOnB),
                                                pt.getDistance(), Ref<Collider>(ca), Ref<Collider>(cb)});
        else if (!e.trigger)
          e.contactsForA.push_back(ContactPoint{FromBt(pt.m_positionWorldOnA), -FromBt(pt.m_normalWorldOnB),
                                                pt.getDistance(), Ref<Collider>(cb), Ref<Collider>(ca)});
      }
      // Done after recording: the event is kept, but the solver gets no point to push on.
      if (ignoredPair || trigger) m->removeContactPoint(j);
    }
  }
  // Touches of the last step that did not go on have ended.
  for (auto& [key, touch] : touching) {
    auto now = touchingNow.find(key);
    if (now != touchingNow.end() && now->second.a.Get() == touch.a.Get() && now->second.b.Get() == touch.b.Get())
      continue;
    Collider* a = touch.a.Get();
    Collider* b = touch.b.Get();
    // A destroyed collider cannot be passed to a callback, so its touch ends without an Exit
    // event.
    if (!a || !b) continue;
    ContactEvent e;
    e.phase = ContactPhase::Exit;
    e.a = a;
    e.b = b;
    e.trigger = touch.trigger;
    e.velocityA = VelocityOf(*a);
    e.velocityB = VelocityOf(*b);
    events.push_back(std::move(e));
  }
  touching.swap(touchingNow);
}

void PhysicsWorld::Impl::DeliverEvents() {
  if (events.empty()) return;
  // Taking the list out first keeps the loop valid if callbacks lead to new events, which then
  // wait for the next delivery.
  auto pending = std::move(events);
  events.clear();
  for (auto& e : pending) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (e.trigger) {
      void (Behaviour::*hook)(Component&) = e.phase == ContactPhase::Enter  ? &Behaviour::OnTriggerEnter
                                            : e.phase == ContactPhase::Stay ? &Behaviour::OnTriggerStay
                                                                            : &Behaviour::OnTriggerExit;
      auto ra = Receivers(*a), rb = Receivers(*b);
      // Each call checks again, since an earlier hook may have disabled the receiver or destroyed
      // the other collider.
      for (auto& r : ra)
        if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled() && e.b.Get()) (x->*hook)(*e.b.Get());
      for (auto& r : rb)
        if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled() && e.a.Get()) (x->*hook)(*e.a.Get());
      continue;
    }
    void (Behaviour::*hook)(const Collision&) = e.phase == ContactPhase::Enter  ? &Behaviour::OnCollisionEnter
                                                : e.phase == ContactPhase::Stay ? &Behaviour::OnCollisionStay
                                                                                : &Behaviour::OnCollisionExit;
    Collision forA;
    forA.collider = b;
    forA.rigidbody = b->attachedRigidbody();
    // Each side gets its own sign: velocities of 3 and -1 along x give 4 for a and -4 for b.
    forA.relativeVelocity = e.velocityA - e.velocityB;
    forA.contacts = e.contactsForA;
    Collision forB;
    forB.collider = a;
    forB.rigidbody = a->attachedRigidbody();
    forB.relativeVelocity = e.velocityB - e.velocityA;
    // The mirrored view for b: flipped normals and swapped colliders. An Exit event carries no
    // points, so both lists stay empty.
    for (auto& c : e.contactsForA)
      forB.contacts.push_back(ContactPoint{c.point, -c.normal, c.separation, c.otherCollider, c.thisCollider});
    auto ra = Receivers(*a), rb = Receivers(*b);
    for (auto& r : ra)
      if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled()) (x->*hook)(forA);
    for (auto& r : rb)
      if (Behaviour* x = r.Get(); x && x->isActiveAndEnabled()) (x->*hook)(forB);
  }
}

}  // namespace platform
