// Ship selection through its scene: ownership, prices, buying, browsing, the rewarded unlock and
// the timed reward popup.
#include "MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/menus/ShipSelection.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

namespace menu_test {
namespace {

using engine::PlayerPrefs;

// Works the ship selection screen mostly by clicking, and calls ShipSelection directly for the ad
// callbacks and for a Continue whose button is hidden. SetUp opens the scene after the base
// set-up, so each test begins on ship 1. Ownership is read from PlayerPrefs under "Vehicle" plus
// the ship's number and coins from Preferences, while the number of the ship on show is a static
// of ShipSelection.
class ShipScreen : public MenuFlow {
 protected:
  void SetUp() override {
    MenuFlow::SetUp();
    Open("VehicleSelection");
  }
  ShipSelection& screen() { return *ShipSelection::instance.get(); }
  int shown() { return ShipSelection::vehcileNumber.get(); }
  void BrowseTo(int number) {
    // Browsing wraps after ship 5, so five clicks to the right are enough to reach any ship. A
    // number outside 1 to 5 ends in the assertion below.
    for (int i = 0; i < 5 && shown() != number; ++i) Click("Canvas/RightButton");
    ASSERT_EQ(shown(), number);
  }
  bool PriceIsRed() {
    const engine::Color c = screen().price->color;
    // Thresholds instead of an exact colour, so the shade of red can change without breaking the
    // tests.
    return c.r > 0.9f && c.g < 0.4f && c.b < 0.4f;
  }
};

TEST_F(ShipScreen, FirstVisitOwnsShipOneAndPricesTheOthers) {
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle1"), 1);
  EXPECT_EQ(TextOf("Canvas/PricePanel/Price"), "Owned");
  EXPECT_TRUE(Shown("Canvas/ContinueButton"));
  EXPECT_FALSE(Shown("Canvas/BuyButton"));
  const char* prices[] = {"1500", "3000", "5000", "8000"};
  for (int n = 2; n <= 5; ++n) {
    Click("Canvas/RightButton");
    ASSERT_EQ(shown(), n);
    // The list starts at ship 2: n = 2 reads prices[0], "1500", and n = 5 reads prices[3], "8000".
    EXPECT_EQ(TextOf("Canvas/PricePanel/Price"), prices[n - 2]);
    EXPECT_TRUE(Shown("Canvas/PricePanel/Lock"));
    EXPECT_TRUE(Shown("Canvas/BuyButton"));
    EXPECT_TRUE(Shown("Canvas/WatchAdButton"));
    EXPECT_FALSE(Shown("Canvas/ContinueButton")) << "a locked ship cannot be taken";
    EXPECT_TRUE(Shown("Canvas/Stats" + std::to_string(n)));
    // The previous ship's stats must go as the new ones appear.
    EXPECT_FALSE(Shown("Canvas/Stats" + std::to_string(n - 1)));
  }
}

TEST_F(ShipScreen, BrowsingWrapsBothWays) {
  Click("Canvas/LeftButton");
  EXPECT_EQ(shown(), 5) << "left of the first ship is the last";
  EXPECT_TRUE(Shown("Canvas/Stats5"));
  Click("Canvas/RightButton");
  EXPECT_EQ(shown(), 1) << "right of the last ship is the first";
  EXPECT_TRUE(Shown("Canvas/Stats1"));
  EXPECT_FALSE(Shown("Canvas/Stats5"));
}

TEST_F(ShipScreen, CameraGlidesToTheShipShown) {
  engine::GameObject* camera = engine::GameObject::Find("Main Camera");
  engine::GameObject* ship3 = engine::GameObject::Find("Ships/Ship3");
  BrowseTo(3);
  // Measured right after the last click, before the camera has had its 60 frames to glide.
  const float before = (camera->transform()->position() - ship3->transform()->position()).magnitude();
  Frames(60);
  const float after = (camera->transform()->position() - ship3->transform()->position()).magnitude();
  EXPECT_LT(after, before);
  // The distance only has to shrink; x is the coordinate that must line up with the ship.
  EXPECT_NEAR(camera->transform()->position().x, ship3->transform()->position().x, 0.1f);
}

TEST_F(ShipScreen, BuyingTakesExactlyThePriceAndRefusesOneCoinShort) {
  BrowseTo(2);
  Preferences::Instance().SetCoins(1499);
  Click("Canvas/BuyButton");
  EXPECT_EQ(Preferences::Instance().Coins(), 1499);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle2"), 0);
  EXPECT_TRUE(Shown("Canvas/BuyButton"));
  // Matched as the game logs it, capitals and double space included.
  EXPECT_TRUE(log.Has("yOU DON HAVE ENOUGH  CASH"));
  EXPECT_TRUE(PriceIsRed()) << "the player sees the coins are short";

  Preferences::Instance().SetCoins(1500);
  // The colour gets a frame to follow the new coin count.
  Frames(1);
  EXPECT_FALSE(PriceIsRed()) << "enough coins: the price is back in its own colour";
  Click("Canvas/BuyButton");
  // 1500 - 1500 leaves exactly 0.
  EXPECT_EQ(Preferences::Instance().Coins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle2"), 1);
  EXPECT_EQ(TextOf("Canvas/PricePanel/Price"), "Owned");
  EXPECT_EQ(TextOf("Canvas/CoinPanel/Coins"), "0");
  EXPECT_TRUE(Shown("Canvas/ContinueButton"));
  // Both reached storage together.
  Relaunch();
  EXPECT_EQ(Preferences::Instance().Coins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle2"), 1);
}

TEST_F(ShipScreen, ContinueOnALockedShipDoesNothing) {
  BrowseTo(4);
  // Called directly because a locked ship hides the Continue button, so there is nothing to click.
  screen().SelectVehicle();
  // Leaves time for a scene change, which would otherwise go unnoticed by the check below.
  Frames(10);
  EXPECT_EQ(ActiveScene(), "VehicleSelection");
  EXPECT_TRUE(log.Has("Please puy the Bus first"));
  EXPECT_EQ(GameManager::Instance().ShipSelected, 0);
}

TEST_F(ShipScreen, ARewardUnlocksTheShipShownAndIsUsedUp) {
  BrowseTo(3);
  // The ad service reports the reward, then the ad's close.
  screen().RewardedVideoComplete();
  screen().RewardedVideoSkip();
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle3"), 0) << "decided 0.1 s after the close";
  // Runs past the 0.1 s delay after which the reward is decided.
  Frames(5);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle3"), 1);
  EXPECT_EQ(TextOf("Canvas/PricePanel/Price"), "Owned");
  for (int other : {2, 4, 5}) EXPECT_EQ(PlayerPrefs::GetInt("Vehicle" + std::to_string(other)), 0);
  // A later ad closed without a reward unlocks nothing.
  BrowseTo(4);
  // The same wait follows a close with no reward. If the first reward were still pending, ship 4
  // would unlock here.
  screen().RewardedInterstatiaSkip();
  Frames(5);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle4"), 0);
}

TEST_F(ShipScreen, TimedRewardPopupCountsDownAndCanBeRefused) {
  BrowseTo(2);
  Click("Canvas/WatchAdButton");
  ASSERT_TRUE(Shown("Canvas/AutoRewardPopup"));
  EXPECT_EQ(TextOf("Canvas/AutoRewardPopup/Window/Timer"), "4 sec");
  // The extra 0.1 s keeps the check clear of the moment the counter changes: 2.1 s in, two of the
  // four seconds are gone. The running countdown writes its text without a space, unlike the
  // opening "4 sec".
  Frames(static_cast<int>(2.1f / kStep));
  EXPECT_EQ(TextOf("Canvas/AutoRewardPopup/Window/Timer"), "2sec");
  Click("Canvas/AutoRewardPopup/Window/NoButton");
  EXPECT_FALSE(Shown("Canvas/AutoRewardPopup"));
  // Shown again it starts from 4; left alone it closes itself when it asks for the ad.
  Click("Canvas/WatchAdButton");
  EXPECT_EQ(TextOf("Canvas/AutoRewardPopup/Window/Timer"), "4 sec");
  // Just past the full four seconds, with no answer given.
  Frames(static_cast<int>(4.2f / kStep));
  EXPECT_FALSE(Shown("Canvas/AutoRewardPopup"));
}

}  // namespace
}  // namespace menu_test
