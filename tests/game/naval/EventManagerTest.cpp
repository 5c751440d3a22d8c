// The level's event bus: subscription by receiver and operation, dispatch order, changes made
// while an event is being dispatched, and a scene without a bus.
#include <gtest/gtest.h>

#include "NavalFixtures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/naval/EventManager.h"

using namespace engine;
using test::Listener;

namespace {
// Puts one event bus in an otherwise empty world and lets small listeners count their calls, so
// each test can compare who was called after a trigger. A listener is a pair of receiver and
// operation, rebuilt on the spot for each call, so removal has to match by value. The later tests
// do without this fixture because they need a world where the bus is absent or is created after
// its subscriber.
class Bus : public ::testing::Test {
 protected:
  void SetUp() override { GameObject::Create("EventManager")->AddComponent<EventManager>(); }
  Listener* Make(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
  World world;
};
}  // namespace

TEST_F(Bus, ListenerRebuiltFromSameReceiverAndOperationUnsubscribes) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventManager::StartListening("AllyKilled", {a, &Listener::OnEvent});
  EventManager::StartListening("AllyKilled", {b, &Listener::OnEvent});
  EventManager::TriggerEvent("AllyKilled");
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);

  // Another operation of the same receiver, and the same operation of another receiver, are
  // different listeners: removing them leaves the subscriptions alone.
  EventManager::StopListening("AllyKilled", {a, &Listener::OnOther});
  EventManager::StopListening("EnemyKilled", {a, &Listener::OnEvent});
  // This pair equals the one subscribed under this name, so a stays at 1 call while b goes on to
  // 2.
  EventManager::StopListening("AllyKilled", {a, &Listener::OnEvent});  // built anew
  EventManager::TriggerEvent("AllyKilled");
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 2);

  EventManager::StopListening("AllyKilled", {b, &Listener::OnEvent});
  EventManager::TriggerEvent("AllyKilled");
  EXPECT_EQ(b->calls, 2);
  // The name stays known with an empty list.
  EXPECT_TRUE(EventManager::Instance()->HasEvent("AllyKilled"));
  EXPECT_EQ(EventManager::Instance()->ListenerCount("AllyKilled"), 0u);
}

TEST_F(Bus, UnknownNameIsSilentAndCreatesNoEntry) {
  LogCapture log;
  EventManager::TriggerEvent("AmmoPick");
  EXPECT_FALSE(EventManager::Instance()->HasEvent("AmmoPick"));
  EXPECT_TRUE(log.Lines().empty());
}

// The order of subscription matters: "first" runs before "removed", so its callback can take
// "removed" off the list while that turn is still to come. After the first trigger the list holds
// "first" and "added", which is what the second trigger's counts show.
TEST_F(Bus, ChangesDuringDispatchApplyFromTheNextTrigger) {
  Listener* first = Make("first");
  Listener* removed = Make("removed");
  Listener* added = Make("added");
  Listener* self = Make("self");
  first->during = [&] {
    EventManager::StopListening("EnemyKilled", {removed, &Listener::OnEvent});
    EventManager::StartListening("EnemyKilled", {added, &Listener::OnEvent});
  };
  self->during = [&] { EventManager::StopListening("EnemyKilled", {self, &Listener::OnEvent}); };
  EventManager::StartListening("EnemyKilled", {first, &Listener::OnEvent});
  EventManager::StartListening("EnemyKilled", {self, &Listener::OnEvent});
  EventManager::StartListening("EnemyKilled", {removed, &Listener::OnEvent});

  EventManager::TriggerEvent("EnemyKilled");
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(self->calls, 1);
  EXPECT_EQ(removed->calls, 0) << "removed before its turn";
  EXPECT_EQ(added->calls, 0) << "added during the dispatch";

  // With the callback cleared, the second trigger does not subscribe "added" once more.
  first->during = nullptr;
  EventManager::TriggerEvent("EnemyKilled");
  EXPECT_EQ(first->calls, 2);
  EXPECT_EQ(self->calls, 1);
  EXPECT_EQ(added->calls, 1);
}

TEST_F(Bus, TriggerInsideACallbackRunsNested) {
  Listener* outer = Make("outer");
  Listener* inner = Make("inner");
  // The callback raises a different event while the first is still being dispatched. It must have
  // run by the time the outer trigger returns, as nothing steps the world afterwards.
  outer->during = [] { EventManager::TriggerEvent("AmmoPick"); };
  EventManager::StartListening("EnemyKilled", {outer, &Listener::OnEvent});
  EventManager::StartListening("AmmoPick", {inner, &Listener::OnEvent});
  EventManager::TriggerEvent("EnemyKilled");
  EXPECT_EQ(inner->calls, 1);
}

TEST_F(Bus, SubscribedTwiceIsCalledTwiceAndRemovedOneAtATime) {
  Listener* a = Make("a");
  EventManager::StartListening("AmmoPick", {a, &Listener::OnEvent});
  EventManager::StartListening("AmmoPick", {a, &Listener::OnEvent});
  EventManager::TriggerEvent("AmmoPick");
  EXPECT_EQ(a->calls, 2);
  // Takes away one of the two equal entries, so the next trigger adds a single call: 2 + 1 = 3.
  EventManager::StopListening("AmmoPick", {a, &Listener::OnEvent});
  EventManager::TriggerEvent("AmmoPick");
  EXPECT_EQ(a->calls, 3);
}

TEST_F(Bus, DestroyedReceiverIsNeverCalled) {
  Listener* gone = Make("gone");
  Listener* kept = Make("kept");
  EventManager::StartListening("AllyKilled", {gone, &Listener::OnEvent});
  EventManager::StartListening("AllyKilled", {kept, &Listener::OnEvent});
  Destroy(gone->gameObject());
  // Lets the destruction take effect before the trigger, so that the bus really holds an entry
  // whose receiver is gone.
  world.Step(1.0f / 60);
  EventManager::TriggerEvent("AllyKilled");  // would touch freed memory if it were called
  EXPECT_EQ(kept->calls, 1);
  // The dead entry no longer counts once the event has been triggered; "kept" is the one left.
  EXPECT_EQ(EventManager::Instance()->ListenerCount("AllyKilled"), 1u);
}

TEST(BusMissing, EveryOperationIsANoOpWithTheLogLineUntilABusExists) {
  World world;
  Listener* a = GameObject::Create("a")->AddComponent<Listener>();
  LogCapture log;
  EXPECT_EQ(EventManager::Instance(), nullptr);
  EventManager::StartListening("AllyKilled", {a, &Listener::OnEvent});
  EventManager::TriggerEvent("AllyKilled");
  EXPECT_EQ(a->calls, 0);
  // One line for each of the three calls above: Instance, StartListening and TriggerEvent.
  EXPECT_EQ(log.Count("No EventManager In The Scene"), 3);

  // A bus placed later is found by the next call.
  auto* bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
  EXPECT_EQ(EventManager::Instance(), bus);
  // The subscription made without a bus was dropped, not queued, so it has to be made again. Had
  // it been kept, the trigger would call a twice.
  EventManager::StartListening("AllyKilled", {a, &Listener::OnEvent});
  EventManager::TriggerEvent("AllyKilled");
  EXPECT_EQ(a->calls, 1);
}

namespace {
// Subscribes when it becomes active, as the game's subscribers do.
class EnableSubscriber : public Listener {
  NAVAL_COMPONENT(EnableSubscriber, Listener)

 public:
  // Runs when the object becomes active, which during a scene load can be before later objects of
  // the scene have been set up.
  void OnEnable() override { EventManager::StartListening("AllyKilled", {this, &Listener::OnEvent}); }
};
NAVAL_REFLECT(EnableSubscriber) {}
}  // namespace

TEST(BusInAScene, SubscriberWakingBeforeTheBusIsHeard) {
  World world;
  LogCapture log;
  EnableSubscriber* early = nullptr;
  // The subscriber is created ahead of the bus on purpose. Swapping the two lines would make the
  // test pass without showing that an early subscriber can find a bus placed after it.
  SceneManager::Register("BusScene", -1, [&](Scene&) {
    early = GameObject::Create("Character")->AddComponent<EnableSubscriber>();  // first root
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    return true;
  });
  // The builder above runs during this load and fills in "early"; going on after a failed load
  // would use a null pointer.
  ASSERT_TRUE(world.LoadSceneNow("BusScene"));
  EventManager::TriggerEvent("AllyKilled");
  EXPECT_EQ(early->calls, 1);
  EXPECT_FALSE(log.Has("No EventManager In The Scene"));
}
