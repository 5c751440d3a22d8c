// Launches of the game's ad and remote-configuration managers against the sandbox, one per edge
// case that matters to a player or the operator.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/services/AdsUtility.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/RemoteValues.h"
#include "game/services/ShowBigBanner.h"
#include "game/services/ZephyrIconAd.h"
#include "game/services/ZephyrInterstatialAd.h"
#include "tests/support/LoopbackServer.h"

namespace services_test {
namespace {
using Kind = engine::SandboxCall::Kind;
using engine::AdFormat;

// True while the switches hold their built-in values: test ads off and the other boolean rows on.
// Tests serve a document that turns a switch off and use this to prove that it was not applied.
bool AllSwitchesOn() {
  const RemoteValues& v = RemoteValues::Current();
  for (const auto& [key, field] : RemoteValues::BoolRows())
    if (key != "is_Test_Ads" && !(v.*field)) return false;
  return !v.isTestAds;
}

TEST_F(ServicesLaunch, WithoutANetworkTheFirstLaunchPlaysOnQuietlyWithTheBuiltInSwitches) {
  // Nothing answers: the remote document's server is down and every ad load fails.
  test_support::LoopbackServer down;
  const std::string address = down.Url("/config.json");
  engine::LocalRemoteConfigOptions options;
  options.source = address;
  options.timeout = std::chrono::milliseconds(500);
  // The document argument is empty because options.source is set and takes precedence.
  InstallServices("", options);
  // Set before the managers exist, so the very first load already fails.
  ads->faults().loadError = "No network connection.";
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  PlaceManagers("cp_catalogue");
  // Both halves are needed: the fetch attempt and the four loads finish independently of each
  // other.
  ASSERT_TRUE(RunUntil([&] { return remote->FetchesMade() == 1 && ads->CountCalls(Kind::Load) >= 4; }));
  // 2400 frames of 1/60 s are 40 s of game time. A load retried on a timer in that span would push
  // the count below past 4.
  Frames(60 * 40);  // long enough for every retry of the catalogue

  EXPECT_TRUE(AllSwitchesOn());
  EXPECT_TRUE(RemoteValues::Current().Cp_Data.empty());
  EXPECT_FALSE(crossPromotion->isIntitilize);
  // One load per format and nothing on a timer after that; no panel, no pause of the game.
  EXPECT_EQ(ads->CountCalls(Kind::Load), 4);
  EXPECT_EQ(ads->CountCalls(Kind::Show), 0);
  EXPECT_FALSE(noRewardedPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The game's own requests are answered at once with nothing.
  EXPECT_FALSE(AdsUtility::IsRewardedAvalable());
  // With nothing loaded the request has to return without a show and without leaving anything
  // waiting.
  AdsUtility::showAd(false);
  EXPECT_EQ(ads->CountCalls(Kind::Show), 0);
}

TEST_F(ServicesLaunch, ShowAdsOffRemotelyStopsBannersInterstitialsAndAppOpenButNotRewards) {
  Launch(R"({"is_Show_Ads": false})");
  ASSERT_FALSE(RemoteValues::Current().isShowAds);
  // The launch may have created banners of its own, so the check below compares with this count
  // instead of zero.
  const int banners = ads->CountCalls(Kind::CreateBanner);
  AdsUtility::showBanner();
  AdsUtility::showBigBanner(BigBannerPosition::Right, true);
  AdsUtility::showBigBanner(BigBannerPosition::Left, false);
  AdsUtility::showAd(true);
  // Going to the background and coming back is what normally brings an app-open ad.
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(false);
  Frames(30);
  EXPECT_EQ(ads->CountCalls(Kind::CreateBanner), banners);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::Interstitial), 0);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), 0);
  EXPECT_TRUE(manager->isfirsttime) << "the launch ad was handled (and not shown)";

  // The rewarded offer runs in the same launch with the switch still off, which shows that the
  // switch does not reach rewards.
  RewardedOffer* offer = MakeOffer("");
  Frames(1);
  EXPECT_TRUE(offer->Show());
  EXPECT_EQ(ads->ShowingFormat(), AdFormat::Rewarded);
}

TEST_F(ServicesLaunch, AKeyMissingOnTheServerReadsItsRegisteredDefault) {
  // The document holds a single key. The value's source tells a served false from a registered
  // default, which the boolean alone could not.
  Launch(R"({"is_Admob_Interstatial_Show": false})");
  EXPECT_FALSE(RemoteValues::Current().isAdmobInterStatialShow);
  EXPECT_TRUE(RemoteValues::Current().isBigBanner);
  EXPECT_EQ(remote->GetValue("is_Big_Banner_Show").source, engine::RemoteConfigValue::Source::Default);
  EXPECT_EQ(remote->GetValue("is_Admob_Interstatial_Show").source, engine::RemoteConfigValue::Source::Remote);
  AdsUtility::showAd(false);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::Interstitial), 0);
}

TEST_F(ServicesLaunch, AFailedDependencyCheckDropsEveryEventButAdsStillRun) {
  engine::LocalRemoteConfigOptions options;
  options.dependencies = engine::DependencyStatus::UnavailableMissing;
  // The document turns ads off, so AllSwitchesOn below would fail if it were fetched and applied
  // despite the failed check.
  InstallServices(R"({"is_Show_Ads": false})", options);
  PlaceManagers("cp_catalogue");
  // Launch takes no configuration options, so this test installs and places the managers itself
  // and waits for the interstitial it shows at the end.
  ASSERT_TRUE(RunUntil([&] { return manager->interstitialAd != 0; }));
  Frames(30);
  CustomAnalytics::logDesignEvent("Start_Mode_1_Level1");
  EXPECT_FALSE(CustomAnalytics::IsFireBaseOkToUse.get().load());
  EXPECT_TRUE(EventNames(*analytics).empty()) << "not even the launch's revenue events";
  EXPECT_TRUE(AllSwitchesOn()) << "the remote document is never fetched";
  EXPECT_EQ(remote->FetchesMade(), 0);
  // The launch ad has to leave the screen first, or ShowingFormat would report it instead of the
  // interstitial.
  if (ads->Showing()) ads->Close();  // the launch ad
  Frames(2);
  AdsUtility::showAd(false);
  EXPECT_EQ(ads->ShowingFormat(), AdFormat::Interstitial);
}

TEST_F(ServicesLaunch, ReturningAfterARewardedAdBringsNoAppOpenAd) {
  Launch();
  // Either the launch ad has been dealt with, a new app-open ad is ready and the screen is free,
  // or the wait runs out and the Close on the right must succeed.
  ASSERT_TRUE(RunUntil([&] { return manager->isfirsttime && manager->appOpen != 0 && !ads->Showing(); }) ||
              ads->Close());
  ads->Close();  // the launch ad
  // An app-open ad must be loaded here; without one, its absence after the return would prove
  // nothing.
  ASSERT_TRUE(RunUntil([&] { return manager->appOpen != 0 && manager->rewardedAd != 0; }));
  const int appOpenShows = ads->CountCalls(Kind::Show, AdFormat::AppOpen);
  RewardedOffer* offer = MakeOffer("");
  Frames(1);
  ASSERT_TRUE(offer->Show());
  // The order copies a device: the pause comes while the rewarded ad is up, the resume two frames
  // after it has closed.
  manager->OnApplicationPause(true);  // the ad's screen sends the game to the background
  Watch(1.2);
  ads->Close();
  Frames(2);
  manager->OnApplicationPause(false);
  Frames(2);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), appOpenShows);
  // The return has used up the mark that suppresses the app-open ad. Were it still set, the
  // player's next trip to the background would bring no ad either.
  EXPECT_FALSE(manager->isAD_Call);
  // A later trip to the background of the player's own does bring one.
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(false);
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), appOpenShows + 1);
}

TEST_F(ServicesLaunch, ARewardedInterstitialAskedBeforeTheAdServiceStartedShowsTheNoAdPanel) {
  // No frame runs in this test, so the managers are placed but not started, and is_initialized is
  // still false when the offer asks.
  InstallServices("{}");
  PlaceManagers();
  RewardedOffer* offer = MakeOffer("");
  EXPECT_FALSE(manager->is_initialized);
  EXPECT_FALSE(AdsUtility::showRewardedInterstatial(offer));
  EXPECT_TRUE(noRewardedPanel->activeSelf());
  EXPECT_EQ(ads->CountCalls(Kind::Show), 0);
  // The refused request must not start a load of its own ahead of initialization.
  EXPECT_EQ(ads->CountCalls(Kind::Load), 0);
}

// At 440 dpi one layout unit is 440 / 160 = 2.75 pixels, so the screen is about 850 by 392 units.
// The left banner covers x 8 to 250 and the right one 580 to 822, which leaves the centre at 425
// free.
TEST_F(ServicesLaunch, TheBigBannerSitsBesideTheCentreOfA2340By1080ScreenAt440Dpi) {
  const BigBannerPlacement left = AdsUtility::BigBannerMenuPlacement(BigBannerPosition::Left, 2340, 1080, 440);
  EXPECT_EQ(left.width, 242);
  EXPECT_EQ(left.height, 163);
  EXPECT_EQ(left.x, 8);
  EXPECT_EQ(left.y, 130);
  EXPECT_EQ(left.position, BigBannerPosition::Right);
  EXPECT_EQ(AdsUtility::BigBannerMenuPlacement(BigBannerPosition::Right, 2340, 1080, 440).x, 580);

  // The size and density are set before Launch, so the managers see them from their first frame.
  // TearDown resets both.
  engine::Screen::SetSize(2340, 1080);
  engine::Screen::SetDpi(440);
  Launch();
  AdsUtility::showBigBanner(BigBannerPosition::Right, false);
  // 12 frames are 0.2 s, twice the load delay set in SetUp.
  Frames(12);
  std::vector<engine::SandboxBanner> shown = ads->VisibleBanners();
  auto big = std::find_if(shown.begin(), shown.end(), [](const auto& b) { return b.unitId == "unit/big-banner"; });
  // Fatal, because the lines after it dereference the iterator.
  ASSERT_NE(big, shown.end());
  EXPECT_EQ(big->size.width, 242);
  EXPECT_EQ(big->size.height, 163);
  EXPECT_EQ(big->placement.anchor, engine::AdPlacement::Anchor::Custom);
  EXPECT_EQ(big->placement.x, 580);
  EXPECT_EQ(big->placement.y, 130);
  // In gameplay the same request is a medium rectangle in the bottom corner.
  AdsUtility::showBigBanner(BigBannerPosition::Right, true);
  Frames(12);
  // Assigning the vector invalidates big, so the search has to run again.
  shown = ads->VisibleBanners();
  big = std::find_if(shown.begin(), shown.end(), [](const auto& b) { return b.unitId == "unit/big-banner"; });
  ASSERT_NE(big, shown.end());
  EXPECT_EQ(big->placement.anchor, engine::AdPlacement::Anchor::BottomRight);
  EXPECT_EQ(big->size.width, 300);
}

// A popup that covered the big banner (the timed reward popup hides it) brings it back at the left
// in the menu layout when it closes, and only then.
TEST_F(ServicesLaunch, APanelWithShowBigBannerBringsTheBigBannerBackAtTheLeftWhenItCloses) {
  // The same screen as in the placement test above, so the left position is again x 8, y 130.
  engine::Screen::SetSize(2340, 1080);
  engine::Screen::SetDpi(440);
  Launch();
  if (ads->Showing()) ads->Close();  // the launch ad
  // Returns a copy, or nothing when the big banner is not visible, so the result does not depend
  // on a list that changes with later frames.
  auto bigBanner = [&]() -> std::optional<engine::SandboxBanner> {
    for (const engine::SandboxBanner& b : ads->VisibleBanners())
      if (b.unitId == "unit/big-banner") return b;
    return std::nullopt;
  };
  engine::GameObject* popup = engine::GameObject::Create("Popup");
  popup->AddComponent<ShowBigBanner>();
  // The banner is hidden first, so that its later return can be put down to the popup closing.
  AdsUtility::hideBigBanner();
  Frames(12);
  ASSERT_FALSE(bigBanner());
  popup->SetActive(true);  // opening changes nothing
  Frames(12);
  EXPECT_FALSE(bigBanner());
  popup->SetActive(false);
  Frames(12);
  std::optional<engine::SandboxBanner> big = bigBanner();
  ASSERT_TRUE(big);
  EXPECT_EQ(big->placement.anchor, engine::AdPlacement::Anchor::Custom);
  EXPECT_EQ(big->placement.x, 8);  // Left: a hundredth of the screen's width in
  EXPECT_EQ(big->placement.y, 130);
}

// A 2 x 2 PNG picture.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0x08, 0x0c, 0x01, 0x45, 0xcc, 0x07,
    0xf9, 0xca, 0x27, 0x19, 0xcf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The remote document, fetched from a local server, carries the catalogue, whose pictures come
// from the same server. Of its three apps the second is installed, so the walk has to step over it
// and wrap round at the end.
TEST_F(ServicesLaunch, TheIconWalksTheCatalogueAndSkipsTheInstalledApp) {
  test_support::LoopbackServer server;
  ASSERT_NE(server.port(), 0);
  server.Put("/icon.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
  const std::string catalogue =
      R"({"iconAdsdata": [)"
      R"({"ImageLink": ")" + server.Url("/icon.png") + R"(", "AppUrl": "https://store.example/details?id=com.maker.one"},)"
      R"({"ImageLink": ")" + server.Url("/icon.png") + R"(", "AppUrl": "https://store.example/details?id=com.maker.two"},)"
      R"({"ImageLink": ")" + server.Url("/icon.png") + R"(", "AppUrl": "https://store.example/details?id=com.maker.three"}],)"
      R"("InterstatialAdsdata": []})";
  // The catalogue is JSON carried as a string value inside the JSON document, so its quotes need a
  // backslash: {"iconAdsdata" becomes {\"iconAdsdata\". It contains no backslashes, so nothing
  // else needs escaping.
  std::string escaped;
  for (char c : catalogue) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  server.Put("/config.json", R"({"cp_catalogue": ")" + escaped + R"("})");
  engine::InstalledApps::Install(std::make_unique<engine::InstalledAppsList>(std::set<std::string, std::less<>>{"com.maker.two"}));
  engine::LocalRemoteConfigOptions options;
  options.source = server.Url("/config.json");
  InstallServices("", options);
  PlaceManagers("cp_catalogue");
  ASSERT_TRUE(RunUntil([&] {
    const auto& icons = crossPromotion->data.iconAdsdata;
    // The size test comes before icons[2], which does not exist until the catalogue has been
    // parsed.
    return crossPromotion->isIntitilize && icons.size() == 3 && icons[2].image;
  }, 1200)) << "catalogue parsed and every picture downloaded";

  engine::GameObject* placement = engine::GameObject::Create("IconPlacement");
  placement->SetActive(false);
  auto* icon = placement->AddComponent<ZephyrIconAd>();
  engine::GameObject* picture = engine::GameObject::Create("Icon");
  picture->transform()->SetParent(placement->transform());
  icon->IconAd = picture->AddComponent<engine::RawImage>();
  std::vector<std::string> shown;
  // Four turns over two eligible entries go round twice, so the wrap at the end of the catalogue
  // is covered too.
  for (int turn = 0; turn < 4; ++turn) {
    crossPromotion->SetIconAd(icon);
    // Keeps what follows the last '=': "details?id=com.maker.one" gives "com.maker.one". Without a
    // '=', rfind gives npos, npos + 1 is 0, and the whole address is kept.
    shown.push_back(icon->AppUrl.substr(icon->AppUrl.rfind('=') + 1));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"com.maker.one", "com.maker.three", "com.maker.one", "com.maker.three"}));
  // Checked before the dereference below; the width of 2 comes from the served 2 x 2 picture.
  ASSERT_TRUE(icon->IconAd->pixels);
  EXPECT_EQ(icon->IconAd->pixels->width, 2);
  EXPECT_TRUE(icon->IconAd->enabled());
}

TEST_F(ServicesLaunch, TheInHousePlacementAlternatesWithNetworkInterstitials) {
  // The backslashes are literal in a raw string, so this catalogue is already escaped for
  // embedding in the document below.
  const std::string catalogue = R"({\"InterstatialAdsdata\": [{\"ImageLink\": \"http://127.0.0.1:9/p.png\", )"
                                R"(\"AppUrl\": \"https://store.example/details?id=com.maker.one\"}]})";
  Launch(R"({"cp": ")" + catalogue + R"("})", "cp");
  ASSERT_TRUE(RunUntil([&] { return crossPromotion->isIntitilize; }, 900));
  if (ads->Showing()) ads->Close();  // the launch ad
  Frames(20);
  engine::GameObject* panel = engine::GameObject::Create("InHousePanel");
  // The panel stays closed during set-up; the loop below opens it once per turn.
  panel->SetActive(false);
  auto* placement = panel->AddComponent<ZephyrInterstatialAd>();
  engine::GameObject* picture = engine::GameObject::Create("Picture");
  picture->transform()->SetParent(panel->transform());
  picture->SetActive(false);
  placement->InterstatialAd = picture->AddComponent<engine::RawImage>();

  std::vector<std::string> turns;
  for (int turn = 0; turn < 4; ++turn) {
    // Counted before the panel opens, so that exactly one more show marks the turn as a network
    // one.
    const int networkShows = ads->CountCalls(Kind::Show, AdFormat::Interstitial);
    panel->SetActive(true);
    // 40 frames are about 0.67 s, past the half second.
    Frames(40);  // the in-house ad opens half a second of game time later
    // A turn that shows neither kind of ad adds no entry, so the comparison after the loop fails
    // on length.
    if (picture->activeSelf()) {
      turns.push_back("in-house");
      EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits under the in-house ad";
      EXPECT_TRUE(manager->isAD_Call);
      // Leaving through the ad's store page and coming back brings no app-open ad.
      const int appOpens = ads->CountCalls(Kind::Show, AdFormat::AppOpen);
      // Going away and returning clears isAD_Call, so the mark is set again below to let the last
      // check show that CloseAd clears it by itself.
      manager->OnApplicationPause(true);
      manager->OnApplicationPause(false);
      EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::AppOpen), appOpens);
      manager->isAD_Call = true;  // as the in-house ad left it
      placement->CloseAd();
      // Closing must restart game time, or the game would stay frozen after the ad.
      EXPECT_EQ(engine::Time::timeScale(), 1);
      EXPECT_FALSE(manager->isAD_Call);
    } else if (ads->CountCalls(Kind::Show, AdFormat::Interstitial) == networkShows + 1) {
      turns.push_back("network");
      // The network ad is closed before the next turn, so that it cannot stand in the way of the
      // one after.
      ads->Close();
    }
    Frames(20);
    panel->SetActive(false);
  }
  // The in-house ad takes the first turn, and the two then alternate strictly.
  EXPECT_EQ(turns, (std::vector<std::string>{"in-house", "network", "in-house", "network"}));

  // Switched off remotely, the placement always asks the network.
  RemoteValues::Current().isStaticCP = false;
  // Counted afresh, because the alternating turns above have already added network shows.
  const int before = ads->CountCalls(Kind::Show, AdFormat::Interstitial);
  for (int turn = 0; turn < 2; ++turn) {
    panel->SetActive(true);
    Frames(40);
    EXPECT_FALSE(picture->activeSelf());
    ads->Close();
    Frames(20);
    panel->SetActive(false);
  }
  // Two openings and two shows: with the switch off, no turn is skipped or kept for the in-house
  // ad.
  EXPECT_EQ(ads->CountCalls(Kind::Show, AdFormat::Interstitial), before + 2);
}

// The fetch succeeds but its values cannot be activated. The document holds both a switch turned
// off and a catalogue, so either would betray values that got through.
TEST_F(ServicesLaunch, AFailedActivationKeepsTheDefaultsAndLoadsNoCatalogue) {
  engine::LocalRemoteConfigOptions options;
  options.activationError = "activation failed";
  InstallServices(R"({"is_Show_Ads": false, "cp": "{}"})", options);
  PlaceManagers("cp");
  ASSERT_TRUE(RunUntil([&] { return remote->FetchesMade() == 1 && manager->interstitialAd != 0; }));
  // Time for a late activation to do damage before the defaults are checked.
  Frames(30);
  EXPECT_TRUE(AllSwitchesOn());
  EXPECT_TRUE(RemoteValues::Current().Cp_Data.empty());
  EXPECT_FALSE(crossPromotion->isJsonRead);
}

// Each entry is either an installed app or the game itself, so the search for the next ad must end
// with nothing instead of going round for ever.
TEST_F(ServicesLaunch, ACatalogueOfInstalledAppsAndTheGameItselfShowsNothingAndNeverPauses) {
  InstallServices("{}");
  PlaceManagers();
  engine::InstalledApps::Install(std::make_unique<engine::InstalledAppsList>(std::set<std::string, std::less<>>{"com.maker.two"}));
  const std::string self = engine::Application::Identifier();
  // Parsed straight into the manager's data, so the test needs neither a server nor a fetch.
  ASSERT_TRUE(ZephyrStaticCp::ParseCatalogue(
      R"({"iconAdsdata": [{"ImageLink": "", "AppUrl": "https://store.example/details?id=)" + self + R"("}],)"
      R"("InterstatialAdsdata": [{"ImageLink": "", "AppUrl": "https://store.example/details?id=com.maker.two"},)"
      R"({"ImageLink": "", "AppUrl": "https://store.example/details?id=)" + self + R"("}]})",
      crossPromotion->data));
  // Set by hand because no frame runs here and the normal loading never gets to mark the catalogue
  // ready.
  crossPromotion->isIntitilize = true;
  engine::GameObject* panel = engine::GameObject::Create("InHousePanel");
  panel->SetActive(false);
  auto* placement = panel->AddComponent<ZephyrInterstatialAd>();
  engine::GameObject* picture = engine::GameObject::Create("Picture");
  picture->transform()->SetParent(panel->transform());
  picture->SetActive(false);
  placement->InterstatialAd = picture->AddComponent<engine::RawImage>();
  crossPromotion->SetInterstatialAd(placement);
  EXPECT_FALSE(picture->activeSelf());
  // Pausing without a picture on screen would leave the player in a frozen game with nothing to
  // close.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  auto* icon = engine::GameObject::Create("Icon")->AddComponent<ZephyrIconAd>();
  crossPromotion->SetIconAd(icon);
  // The address is the sign that an entry was assigned, so it has to stay empty.
  EXPECT_TRUE(icon->AppUrl.empty());
  // A catalogue that is not JSON is refused whole.
  Data broken;
  // The text breaks off inside the array, so parsing has to fail rather than return a partial
  // catalogue.
  EXPECT_FALSE(ZephyrStaticCp::ParseCatalogue("{\"iconAdsdata\": [", broken));
}

TEST_F(ServicesLaunch, RevenueReachesAnalyticsOnceTheCheckHasPassed) {
  Launch();
  // Events are dropped until this flag is set, so a missing event below would otherwise have two
  // possible causes.
  ASSERT_TRUE(CustomAnalytics::IsFireBaseOkToUse.get().load());
  if (ads->Showing()) ads->Close();  // the launch ad hides banners while it is up
  Frames(2);
  AdsUtility::showBanner();
  Frames(12);
  std::vector<std::string> names = EventNames(*analytics);
  // The value and the currency are part of the event's name. The search covers the whole list
  // because the launch's own ads may have logged revenue as well.
  EXPECT_NE(std::find(names.begin(), names.end(), "Adaptive__BannerAd_value_1200_Curruncycode_USD"), names.end());
}

// The top banner holds a strip of the screen as tall as it is while it shows, and gives it back
// when it goes; the game's canvases lay out below it, the banner's own one over it.
TEST_F(ServicesLaunch, TheTopBannerHoldsItsStripWhileItShows) {
  Launch();
  if (ads->Showing()) ads->Close();
  Frames(2);
  AdsUtility::showBanner();
  Frames(12);
  std::vector<engine::SandboxBanner> top;
  // Picked by anchor, because the big banner can be visible at the same time and holds no strip at
  // the top.
  for (const auto& b : ads->VisibleBanners())
    if (b.placement.anchor == engine::AdPlacement::Anchor::Top) top.push_back(b);
  ASSERT_EQ(top.size(), 1u);
  const int strip = engine::Screen::BannerTop();
  // Banner sizes are in units of 1/160 inch and the strip is in pixels: at 440 dpi, a height of 50
  // would be 137.5 pixels. The tolerance of one pixel allows for rounding to an integer.
  EXPECT_NEAR(strip, top[0].size.height * engine::Screen::Dpi() / 160.0f, 1.0f) << "the banner's height in pixels";
  auto* game = engine::GameObject::Create("Menu")->AddComponent<engine::Canvas>();
  // The canvas loses the strip from its upper edge, so yMax is the screen's height less the strip.
  EXPECT_FLOAT_EQ(game->ScreenRect().yMax(), static_cast<float>(engine::Screen::Height() - strip));
  AdsUtility::hideBanner();
  Frames(2);
  EXPECT_EQ(engine::Screen::BannerTop(), 0);
  // The same canvas is read again, so it has to follow the change and not keep the rectangle it
  // had under the banner.
  EXPECT_FLOAT_EQ(game->ScreenRect().height, static_cast<float>(engine::Screen::Height()));
}

}  // namespace
}  // namespace services_test
