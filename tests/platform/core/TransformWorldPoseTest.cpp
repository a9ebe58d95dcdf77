// A transform keeps its world pose between reads; whatever moves it or anything above it must
// show at once, to the last bit, as if the pose were worked out afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

using namespace platform;

namespace {

// The world pose from the local values alone, the way a transform without a memory works it out.
Vector3 FreshPoint(const Transform& t, Vector3 p) {
  // p starts in t's own space. Each pass scales it, turns it and then moves it into the parent's
  // space, ending after the root. Another order would give other points, or at least other last
  // bits.
  for (const Transform* at = &t; at; at = at->parent())
    p = at->localRotation() * (at->localScale() * p) + at->localPosition();
  return p;
}
// A local position is already in the parent's space, so the climb begins at the parent, and a
// root's local position is its world position.
Vector3 FreshPosition(const Transform& t) { return t.parent() ? FreshPoint(*t.parent(), t.localPosition()) : t.localPosition(); }
// The parent's rotation stands on the left because the right-hand factor of a quaternion product
// is applied first.
Quaternion FreshRotation(const Transform& t) {
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vector3 FreshScale(const Transform& t) { return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale(); }

// Compares bytes, so a difference in the last bit fails and 0.0 does not equal -0.0. T must have
// no padding, whose bytes could differ between equal values.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// root > arm > hand > finger, and a second root to move things under.
struct Family {
  GameObject root{"Root"}, arm{"Arm"}, hand{"Hand"}, finger{"Finger"}, other{"Other"};
  Family() {
    // With false the child's local values stay as they are and its world pose changes instead.
    arm.transform().SetParent(&root.transform(), false);
    hand.transform().SetParent(&arm.transform(), false);
    finger.transform().SetParent(&hand.transform(), false);
    root.transform().SetLocalPosition({1.5f, -2.0f, 0.25f});
    arm.transform().SetLocalRotation(Quaternion(glm::radians(Vector3(10, 35, -5))));
    arm.transform().SetLocalPosition({0.3f, 1.1f, 0.0f});
    // The uneven scale reaches the finger below: its local (0.1, 0.1, 0.7) becomes (0.13, 0.07,
    // 0.77), and with the hand's position added it lies at (0.13, 0.97, 0.97) in the arm's space.
    hand.transform().SetLocalScale({1.3f, 0.7f, 1.1f});
    hand.transform().SetLocalPosition({0.0f, 0.9f, 0.2f});
    finger.transform().SetLocalPosition({0.1f, 0.1f, 0.7f});
    other.transform().SetLocalRotation(Quaternion(glm::radians(Vector3(0, 90, 0))));
  }
  std::vector<Transform*> All() {
    return {&root.transform(), &arm.transform(), &hand.transform(), &finger.transform(), &other.transform()};
  }
};

void ExpectFresh(Family& family, const std::string& after) {
  // Checks the whole family, including transforms the change does not touch. Reading them also
  // leaves their poses kept, which the next change then has to overcome.
  for (Transform* t : family.All()) {
    EXPECT_TRUE(SameBits(t->position(), FreshPosition(*t))) << t->gameObject().name() << " after " << after;
    EXPECT_TRUE(SameBits(t->rotation(), FreshRotation(*t))) << t->gameObject().name() << " after " << after;
    EXPECT_TRUE(SameBits(t->lossyScale(), FreshScale(*t))) << t->gameObject().name() << " after " << after;
  }
}

TEST(TransformWorldPose, EveryChangeAboveOrAtATransformShowsInItsNextRead) {
  const std::vector<std::pair<std::string, std::function<void(Family&)>>> changes = {
      {"moving the root", [](Family& f) { f.root.transform().SetLocalPosition({4, 5, 6}); }},
      {"turning the arm", [](Family& f) { f.arm.transform().Rotate({0, 20, 0}); }},
      {"scaling the root", [](Family& f) { f.root.transform().SetLocalScale({2, 2, 0.5f}); }},
      {"placing the hand in the world", [](Family& f) { f.hand.transform().SetPosition({-3, 0.5f, 9}); }},
      {"turning the hand in the world",
       [](Family& f) { f.hand.transform().SetRotation(Quaternion(glm::radians(Vector3(45, 0, 30)))); }},
      {"moving the arm with its pose kept", [](Family& f) { f.arm.transform().SetParent(&f.other.transform(), true); }},
      {"moving the hand with its local values kept",
       [](Family& f) { f.hand.transform().SetParent(&f.other.transform(), false); }},
      {"taking the arm out of the family", [](Family& f) { f.arm.transform().SetParent(nullptr, true); }},
      {"moving the new parent", [](Family& f) {
         // The poses are read between the two changes, so hand and finger already keep poses taken
         // under the new parent when that parent moves.
         f.hand.transform().SetParent(&f.other.transform(), false);
         ExpectFresh(f, "the move under a new parent");
         f.other.transform().Translate({0, 3, 0});
       }},
  };
  // A new family for each change keeps one change from hiding or causing the failure of another.
  for (const auto& [what, change] : changes) {
    Family family;
    ExpectFresh(family, "building");  // every pose is now kept
    change(family);
    ExpectFresh(family, what);
  }
}

}  // namespace
