// Following transforms: what counts as moved, and what the follower's own writes leave out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TransformWatchList.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The parents are set before anything is watched, so building the hierarchy reports nothing. The
// destructor unwatches what is left while the world and the list are both still alive; a test that
// unwatches or destroys a transform must therefore set its pointer to null.
class WatchedHierarchy : public ::testing::Test {
 protected:
  // fleet (not followed) > ship (followed) > turret (followed); buoy (followed) stands apart.
  WatchedHierarchy() {
    fleet = GameObject::Create("fleet")->transform();
    ship = GameObject::Create("ship")->transform();
    turret = GameObject::Create("turret")->transform();
    buoy = GameObject::Create("buoy")->transform();
    ship->SetParent(fleet);
    turret->SetParent(ship);
    list.Watch(*ship);
    list.Watch(*turret);
    list.Watch(*buoy);
  }
  ~WatchedHierarchy() override {
    for (Transform* t : {ship, turret, buoy})
      if (t) list.Unwatch(*t);
  }
  // Taking the moves also empties the list, so each call returns only what was reported since the
  // one before.
  std::vector<Transform*> Moved() {
    std::vector<Transform*> out;
    list.TakeMoved(out);
    return out;
  }

  World world;
  TransformWatchList list;
  Transform *fleet, *ship, *turret, *buoy;
};

using Moves = std::vector<Transform*>;

// Moving the fleet already reports ship and turret, so the two later writes add nothing. Entries
// keep the order in which they were first reported, with parents ahead of their children.
TEST_F(WatchedHierarchy, WritesAtOrAboveAFollowedTransformReportItOnceInOrder) {
  EXPECT_TRUE(Moved().empty()) << "following reports nothing by itself";

  fleet->SetLocalPosition({1, 0, 0});  // not followed itself: reports what it carries
  turret->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  ship->Translate({0, 0, 5});
  EXPECT_EQ(Moved(), (Moves{ship, turret}));
  EXPECT_TRUE(Moved().empty()) << "taken once";

  turret->SetLocalScale({2, 2, 2});
  buoy->SetPosition({0, 0, 9});
  EXPECT_EQ(Moved(), (Moves{turret, buoy}));
}

// The buoy was watched last but comes first here, because it is the one written to and the ship
// and turret follow as its children. The order of the Watch calls plays no part.
TEST_F(WatchedHierarchy, ANewParentReportsTheSubtree) {
  ship->SetParent(buoy);  // the world pose stays, but the hierarchy above changed
  EXPECT_EQ(Moved(), (Moves{ship, turret}));
  buoy->SetLocalPosition({0, 1, 0});
  EXPECT_EQ(Moved(), (Moves{buoy, ship, turret})) << "the new parent carries them";
  fleet->SetLocalPosition({0, 2, 0});
  EXPECT_TRUE(Moved().empty()) << "the old parent no longer does";
}

// A follower that writes a pose through Place does not get its own write back as a move. The
// turret below the ship is still reported, since its world pose changed; the buoy carries nothing,
// so its list stays empty.
TEST_F(WatchedHierarchy, PlacingReportsOnlyWhatIsCarried) {
  TransformWatchList::Place(*ship, {3, 0, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Moved(), (Moves{turret}));
  EXPECT_FLOAT_EQ(ship->position().x, 3);
  TransformWatchList::PlaceLocal(*buoy, {0, 0, 4}, Quaternion::identity());
  EXPECT_TRUE(Moved().empty());
  EXPECT_FLOAT_EQ(buoy->localPosition().z, 4);
}

// Entries already reported are blanked and not removed, so whoever takes the list must expect null
// in it. The turret is destroyed without an Unwatch call, and the list lets go of it by itself.
TEST_F(WatchedHierarchy, UnfollowedAndDestroyedTransformsLeaveNullEntries) {
  ship->SetLocalPosition({1, 0, 0});
  buoy->SetLocalPosition({1, 0, 0});
  list.Unwatch(*buoy);
  buoy = nullptr;
  world.DestroyImmediate(turret->gameObject());
  turret = nullptr;
  EXPECT_EQ(Moved(), (Moves{ship, nullptr, nullptr}));
  fleet->SetLocalPosition({0, 0, 1});
  EXPECT_EQ(Moved(), (Moves{ship})) << "nothing left below the ship";
}

// The constructor's watch and this one make two, and one Unwatch leaves one. The destructor's
// Unwatch then balances the last.
TEST_F(WatchedHierarchy, FollowingIsCounted) {
  list.Watch(*buoy);  // a body and its collider on one object
  list.Unwatch(*buoy);
  buoy->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Moved(), (Moves{buoy})) << "still followed once";
}

}  // namespace
