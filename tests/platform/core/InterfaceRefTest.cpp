/*
 * Checks that a Ref to an interface follows the component behind it: the interface is no engine
 * type, yet the Ref must read null once the component's object is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Ref.h"
#include "support/World.h"

using namespace platform;

namespace {

struct IHittable {
  virtual ~IHittable() = default;
  virtual int Hits() const = 0;
};

class Target : public Behaviour, public IHittable {
 public:
  int Hits() const override { return 3; }
};

TEST(InterfaceRef, FollowsTheLifeOfTheComponentThatImplementsIt) {
  fortfire::testing::World world;
  auto& go = world.engine().CreateObject("Target");
  auto& target = go.AddComponent<Target>();
  Ref<IHittable> ref(static_cast<IHittable*>(&target));
  Ref<IHittable> widened = Ref<Target>(&target);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Hits(), 3);
  EXPECT_EQ(widened.Get(), ref.Get());
  EXPECT_EQ(go.GetComponent<IHittable>(), ref.Get());

  // Destroy takes effect as the frame ends, so the frame must run before the Refs can read null.
  Destroy(go);
  world.engine().Frame(0.016f);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(widened);
}

}  // namespace
