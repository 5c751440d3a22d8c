// The daily reward over days of the clock, and the rating prompt over openings of the main menu.
#include <chrono>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/menus/CoinGift.h"
#include "game/menus/DailyReward.h"
#include "game/state/Preferences.h"

namespace menu_test {
namespace {

using engine::PlayerPrefs;

constexpr int kDayCoins[] = {100, 150, 200, 300, 400, 500, 1000};  // as the main menu pays

class DailyRewards : public MenuFlow {
 protected:
  DailyReward& reward() { return *engine::FindObjectOfType<DailyReward>(); }
  // The clock moved by `hours` from the start time.
  void ClockAt(int hours) {
    LocalDateTime t = now;
    long long s = t.Seconds() + hours * 3600LL;
    // Back to a calendar date, through the day count the clock uses.
    const std::chrono::sys_days day{std::chrono::days(s / 86400)};
    const std::chrono::year_month_day ymd{day};
    now = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
           static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(s % 86400 / 3600), static_cast<int>(s % 3600 / 60), 0};
  }
  // The first run's popup, claimed: day 1 paid, the claim time stored.
  void ClaimFirstDay() {
    Open("MainMenu");
    ASSERT_TRUE(Shown("Canvas/DailyRewardDialog"));
    Click("Canvas/DailyRewardDialog/Window/ClaimButton");
    ASSERT_EQ(Preferences::Instance().Coins(), kDayCoins[0]);
    ASSERT_EQ(PlayerPrefs::GetInt("continuesDaysPlaying"), 1);
  }
  bool DayOpen(int day) {
    return engine::GameObject::Find("Canvas/DailyRewardDialog/Window/Day" + std::to_string(day))->GetComponent<engine::Button>()->interactable;
  }
};

TEST_F(DailyRewards, ReopeningAfterSomeHoursOffersTheRightDay) {
  struct Case {
    int hours;
    bool popup;
    int day;  // 1-based day offered
  } cases[] = {{23, false, 0}, {30, true, 2}, {50, true, 1}, {-72, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours) + " h after the first claim");
    engine::PlayerPrefs::DeleteAll();
    Preferences::Instance().Load();
    now = {2026, 3, 10, 12, 0, 0};
    ClaimFirstDay();
    ClockAt(c.hours);
    Relaunch();
    Open("MainMenu");
    EXPECT_EQ(Shown("Canvas/DailyRewardDialog"), c.popup);
    if (!c.popup) continue;
    EXPECT_EQ(reward().dayCount, c.day - 1);
    EXPECT_TRUE(DayOpen(c.day));
    EXPECT_FALSE(DayOpen(c.day + 1));
    Click("Canvas/DailyRewardDialog/Window/ClaimButton");
    EXPECT_EQ(Preferences::Instance().Coins(), kDayCoins[0] + kDayCoins[c.day - 1]);
  }
}

TEST_F(DailyRewards, AfterTheLastDayOfTheCycleTheFirstComesAgain) {
  ClaimFirstDay();
  PlayerPrefs::SetInt("continuesDaysPlaying", 7);
  ClockAt(25);
  Relaunch();
  Open("MainMenu");
  ASSERT_TRUE(Shown("Canvas/DailyRewardDialog"));
  EXPECT_EQ(reward().dayCount, 0);
}

TEST_F(DailyRewards, APopupSeenButNeverClaimedStillOffersTheFirstDay) {
  Open("MainMenu");
  ASSERT_TRUE(Shown("Canvas/DailyRewardDialog"));
  Relaunch();  // closed without claiming
  Open("MainMenu");
  EXPECT_TRUE(Shown("Canvas/DailyRewardDialog"));
  EXPECT_EQ(reward().dayCount, 0);
  EXPECT_EQ(GameErrorCount(), 0);
}

TEST_F(DailyRewards, AClaimStopsTheBalanceAtTheStoresMaximum) {
  Preferences::Instance().SetCoins(Preferences::kMaxCoins - kDayCoins[0] + 1);
  Open("MainMenu");
  ASSERT_TRUE(Shown("Canvas/DailyRewardDialog"));
  Click("Canvas/DailyRewardDialog/Window/ClaimButton");
  EXPECT_EQ(Preferences::Instance().Coins(), Preferences::kMaxCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), Preferences::kMaxCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("continuesDaysPlaying"), 1) << "the claim itself is kept";
}

class RatingPrompt : public MenuFlow {};

// The rewarded offer's coins, as the ship selection's "+250 COINS" grants them.
TEST_F(DailyRewards, AGiftOfCoinsStopsTheBalanceAtTheStoresMaximum) {
  Open("MainMenu");
  Preferences::Instance().SetCoins(Preferences::kMaxCoins - 100);
  auto* gift = engine::GameObject::Create("Gift")->AddComponent<CoinGift>();
  gift->amount = 250;
  gift->Give();
  EXPECT_EQ(Preferences::Instance().Coins(), Preferences::kMaxCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), Preferences::kMaxCoins);
}

TEST_F(RatingPrompt, AsksOnTheThirdAndSixthOpeningThenAfterTheAnswer) {
  std::vector<int> asked;
  for (int opening = 1; opening <= 7; ++opening) {
    Open("MainMenu");
    ClaimDailyRewardIfShown();
    if (Shown("Canvas/RateUsDialog")) asked.push_back(opening);
  }
  EXPECT_EQ(asked, (std::vector<int>{3, 6}));

  // "No": every sixth opening from here.
  Open("MainMenu");  // opening 8, the 2nd since the last prompt
  Open("MainMenu");  // the 3rd: asked
  ASSERT_TRUE(Shown("Canvas/RateUsDialog"));
  Click("Canvas/RateUsDialog/Window/NoButton");
  EXPECT_FALSE(Shown("Canvas/RateUsDialog"));
  EXPECT_EQ(PlayerPrefs::GetInt("RATING_RESPONSE"), 3);
  asked.clear();
  for (int since = 1; since <= 6; ++since) {
    Open("MainMenu");
    if (Shown("Canvas/RateUsDialog")) asked.push_back(since);
  }
  EXPECT_EQ(asked, (std::vector<int>{6}));

  // A new launch counts from the start again.
  Open("MainMenu");
  Open("MainMenu");
  Relaunch();
  asked.clear();
  for (int opening = 1; opening <= 6; ++opening) {
    Open("MainMenu");
    if (Shown("Canvas/RateUsDialog")) asked.push_back(opening);
  }
  EXPECT_EQ(asked, (std::vector<int>{6}));
}

TEST_F(RatingPrompt, YesOpensTheStorePage) {
  for (int i = 0; i < 3; ++i) Open("MainMenu");
  ClaimDailyRewardIfShown();
  ASSERT_TRUE(Shown("Canvas/RateUsDialog"));
  Click("Canvas/RateUsDialog/Window/YesButton");
  EXPECT_EQ(PlayerPrefs::GetInt("RATING_RESPONSE"), 1);
  EXPECT_EQ(engine::Application::LastOpenedURL(), "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier());
}

}  // namespace
}  // namespace menu_test
