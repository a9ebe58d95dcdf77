/*
 * Gives physics tests a world of their own and short calls to fill it. A fixture inherits
 * PhysicsScene, creates objects through it and steps its engine; a ContactRecorder added to an
 * object stores the callbacks so that a test can compare them afterwards.
 */
#pragma once
// Small scenes for the physics tests: boxes, balls and a behaviour that records contacts.
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/World.h"

namespace fortfire::testing {

// Collisions and trigger entries as they came; stays and exits as "Other" names in order
// ("trigger Other" for triggers).
class ContactRecorder : public platform::Behaviour {
 public:
  void OnCollisionEnter(const platform::Collision& c) override { collisions.push_back(c); }
  void OnCollisionStay(const platform::Collision& c) override {
    ++collisionStays;
    // Overwritten by each stay, so it shows the most recent contact.
    lastStay = c;
  }
  void OnCollisionExit(const platform::Collision& c) override { exits.push_back(c.gameObject()->name()); }
  void OnTriggerEnter(platform::Component& other) override { triggers.push_back(other.gameObject().name()); }
  void OnTriggerStay(platform::Component& other) override { ++triggerStays; }
  void OnTriggerExit(platform::Component& other) override { exits.push_back("trigger " + other.gameObject().name()); }
  std::vector<platform::Collision> collisions;
  std::vector<std::string> triggers;
  // Collision and trigger exits share this list, which keeps their order relative to each other.
  std::vector<std::string> exits;
  int collisionStays = 0;
  int triggerStays = 0;
  platform::Collision lastStay;
};

inline int LayerNamed(const char* name) { return platform::Layers::IndexOf(name).value(); }

class PhysicsScene {
 public:
  PhysicsScene() : world() {}
  platform::Engine& engine() { return world.engine(); }

  // Adds no Rigidbody, so the box is static until a test adds one. Layer and position are set
  // before the collider is added.
  platform::BoxCollider& Box(const std::string& name, platform::Vector3 position, platform::Vector3 size,
                             int layer = 0) {
    auto& go = engine().CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // A static ground whose top is at y = 0.
  platform::BoxCollider& Ground(int layer = 0) { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, layer); }

  // Returns the body, not the collider; a test that needs the collider asks the body for it.
  platform::Rigidbody& Ball(const std::string& name, platform::Vector3 position, float radius = 0.5f, int layer = 0) {
    auto& go = engine().CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    go.AddComponent<platform::SphereCollider>().SetRadius(radius);
    return go.AddComponent<platform::Rigidbody>();
  }

  // Owned by the fixture, and googletest builds a new fixture for each test, so objects do not
  // carry over between tests.
  World world;
};

}  // namespace fortfire::testing
