/*
 * Checks which subscribers an event calls when its list changes: during a raise, after subscribers
 * are destroyed, and when many leave out of order. A subscriber is either an object with a method,
 * removed by that same pair, or a lambda, removed by the token that Subscribe returned. Destroyed
 * Behaviours drop out without an Unsubscribe call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/events/Event.h"
#include "support/World.h"

using platform::Event;

namespace {

struct Listener {
  // Must be set before the first raise, as OnValue uses it unchecked.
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
  // Raise(1) runs OnValue on both listeners, then Other on a, which gives a 1 and -1. Both OnValue
  // handlers have left by Raise(2), so it only adds -2 through Other.
  EXPECT_EQ(a.got, (std::vector<int>{1, -1, -2}));
  EXPECT_EQ(b.got, (std::vector<int>{1}));
}

TEST(Event, RemovingALaterSubscriberDuringRaiseSkipsIt) {
  Event<> e;
  int second = 0;
  // Declared ahead and captured by reference, because the first lambda is subscribed before the
  // second one's token exists.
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

TEST(Event, SubscribersThatComeAndGoDoNotPileUpWhenTheEventIsNeverRaised) {
  fortfire::testing::World world;
  Event<> e;
  int calls = 0;
  auto& keeper = world.engine().CreateObject("Keeper").AddComponent<Handler>();
  e.Subscribe(&keeper, &Handler::On);
  for (int i = 0; i < 500; ++i) {
    // Like a pooled shell: subscribes on every use, by method and by lambda, then goes.
    auto& go = world.engine().CreateObject("Shell");
    auto& h = go.AddComponent<Handler>();
    e.Subscribe(&h, &Handler::On);
    // Passing h ties the lambda to the handler's life; the lambda itself holds nothing that would
    // reveal whose it is.
    e.Subscribe(h, [&calls] { ++calls; });
    platform::Destroy(go);
    world.engine().StepFrames(1);
  }
  // The 500 rounds make 1000 subscriptions that die, so a count below 40 means dead entries are
  // cleared without any raise.
  EXPECT_LT(e.StoredEntryCount(), 40u);
  EXPECT_EQ(e.SubscriberCount(), 1u);
  e.Raise();
  EXPECT_EQ(keeper.calls, 1);
  EXPECT_EQ(calls, 0);
}

TEST(Event, UnsubscribingManyInAnyOrderKeepsTheOthersInSubscriptionOrder) {
  Event<int> e;
  std::vector<Listener> listeners(300);
  std::vector<int> order;
  std::vector<Event<int>::Token> tokens;
  for (int i = 0; i < 300; ++i) {
    listeners[static_cast<size_t>(i)].source = &e;
    if (i % 2) {
      e.Subscribe(&listeners[static_cast<size_t>(i)], &Listener::Other);
    } else {
      tokens.push_back(e.Subscribe([&order, i](int) { order.push_back(i); }));
    }
  }
  // Removes listeners 1, 5, 9 and so on: 75 of the 150 odd ones.
  for (int i = 1; i < 300; i += 4) e.Unsubscribe(&listeners[static_cast<size_t>(i)], &Listener::Other);
  // Token t belongs to i = 2t, so this removes i = 0, 6, 12 and so on: 50 of the 150 lambdas.
  for (size_t t = 0; t < tokens.size(); t += 3) e.Unsubscribe(tokens[t]);
  e.Raise(5);
  std::vector<int> expected;
  // Dividing by 2 turns i back into its token index: 2 and 4 (t = 1 and 2) stay, 6 (t = 3) is
  // gone.
  for (int i = 0; i < 300; i += 2)
    if ((i / 2) % 3 != 0) expected.push_back(i);
  EXPECT_EQ(order, expected);
  int stillSubscribed = 0;
  for (int i = 1; i < 300; i += 2) {
    const bool removed = (i - 1) % 4 == 0;
    EXPECT_EQ(listeners[static_cast<size_t>(i)].got.size(), removed ? 0u : 1u) << "listener " << i;
    if (!removed) ++stillSubscribed;
  }
  // 100 lambdas and 75 methods remain, 175 in all.
  EXPECT_EQ(e.SubscriberCount(), expected.size() + static_cast<size_t>(stillSubscribed));
}

}  // namespace
