#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/events/Event.h"
#include "support/World.h"

using platform::Event;

namespace {

struct Listener {
  Event<int>* source = nullptr;
  std::vector<int> got;
  void OnValue(int v) {
    got.push_back(v);
    source->Unsubscribe(this, &Listener::OnValue);  // a handler may leave while it runs
  }
  void Other(int v) { got.push_back(-v); }
};

TEST(Event, UnsubscribingWhileRaisedStillCallsTheSnapshotOnce) {
  Event<int> e;
  Listener a, b;
  a.source = b.source = &e;
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&b, &Listener::OnValue);
  e.Subscribe(&a, &Listener::Other);
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(a.got, (std::vector<int>{1, -1, -2}));
  EXPECT_EQ(b.got, (std::vector<int>{1}));
}

TEST(Event, RemovingALaterSubscriberDuringRaiseSkipsIt) {
  Event<> e;
  int second = 0;
  Event<>::Token token = 0;
  e.Subscribe([&] { e.Unsubscribe(token); });
  token = e.Subscribe([&] { ++second; });
  e.Raise();
  EXPECT_EQ(second, 0);
}

class Handler : public platform::Behaviour {
 public:
  int calls = 0;
  void On() { ++calls; }
};

TEST(Event, DestroyedSubscribersAreSkipped) {
  fortfire::testing::World world;
  Event<> e;
  auto& go = world.engine().CreateObject("H");
  auto& h = go.AddComponent<Handler>();
  e.Subscribe(&h, &Handler::On);
  e.Raise();
  EXPECT_EQ(h.calls, 1);
  platform::Destroy(go);
  world.engine().StepFrames(1);
  e.Raise();  // must not touch the freed handler
  EXPECT_EQ(e.SubscriberCount(), 0u);
}

}  // namespace
