// The sandbox ad network serves full-screen ads as a real network does: an ad answers only after
// its load time, and after an interstitial has shown the network's frequency cap declines the
// requests for another with the no-fill answer until the cap has run out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SandboxAdNetwork.h"

namespace engine {
namespace {

struct Answer {
  bool came = false;
  AdHandle ad = 0;
  std::optional<std::string> error;
};

struct SandboxServing : ::testing::Test {
  // Asks for an ad at the network's present time; the answer lands in the returned record.
  std::shared_ptr<Answer> Request(SandboxAdNetwork& ads, AdFormat format) {
    auto answer = std::make_shared<Answer>();
    ads.Load(format, "unit/test", AdRequest{}, [answer](AdHandle ad, std::optional<std::string> error) {
      *answer = {true, ad, std::move(error)};
    });
    return answer;
  }
  // Loads, shows and closes one ad of `format` at `at` seconds; true when it showed.
  bool ShowOne(SandboxAdNetwork& ads, AdFormat format, double& at) {
    auto answer = Request(ads, format);
    at += ads.settings().loadSeconds;
    ads.Tick(at);
    if (!answer->ad || !ads.CanShow(answer->ad)) return false;
    ads.Show(answer->ad, nullptr);
    ads.Tick(at);
    return ads.Close();
  }
  World world;
};

TEST_F(SandboxServing, AnInterstitialCanShowOnlyOnceItsLoadTimeHasPassed) {
  SandboxAdSettings settings;
  settings.loadSeconds = 3;
  SandboxAdNetwork ads(settings);
  auto answer = Request(ads, AdFormat::Interstitial);
  ads.Tick(2.9);
  EXPECT_FALSE(answer->came) << "no answer before the load time";
  ads.Tick(3.0);
  ASSERT_TRUE(answer->came);
  EXPECT_FALSE(answer->error);
  EXPECT_TRUE(ads.CanShow(answer->ad));
}

TEST_F(SandboxServing, TheFrequencyCapDeclinesInterstitialsInsideItWithNoFill) {
  struct Case {
    const char* what;
    double cap;
    AdFormat format;
    double waitAfterShow;
    bool filled;
  };
  const Case cases[] = {
      {"right after an interstitial", 60, AdFormat::Interstitial, 0, false},
      {"a second before the cap ends", 60, AdFormat::Interstitial, 59 - 3, false},
      {"once the cap has run out", 60, AdFormat::Interstitial, 60, true},
      {"with the cap off", 0, AdFormat::Interstitial, 0, true},
      {"a rewarded ad, which the player asks for", 60, AdFormat::Rewarded, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SandboxAdSettings settings;
    settings.interstitialCapSeconds = c.cap;
    SandboxAdNetwork ads(settings);
    double at = 0;
    ASSERT_TRUE(ShowOne(ads, AdFormat::Interstitial, at)) << "the first interstitial shows";
    at += c.waitAfterShow;
    ads.Tick(at);
    auto answer = Request(ads, c.format);
    ads.Tick(at + settings.loadSeconds);
    ASSERT_TRUE(answer->came);
    if (c.filled) {
      EXPECT_FALSE(answer->error);
      EXPECT_NE(answer->ad, 0u);
    } else {
      EXPECT_EQ(answer->error, std::optional<std::string>("No fill."));
      EXPECT_EQ(answer->ad, 0u);
    }
  }
}

TEST_F(SandboxServing, TheSettingsFileSetsTheCapAndABadValueKeepsTheDefault) {
  Log::SetQuiet(true);
  LogCapture log;
  EXPECT_EQ(SandboxAdSettings::FromJson(R"({"interstitialCapSeconds": 0})", "ads.json").interstitialCapSeconds, 0);
  EXPECT_EQ(SandboxAdSettings::FromJson(R"({"interstitialCapSeconds": 90})", "ads.json").interstitialCapSeconds, 90);
  EXPECT_EQ(SandboxAdSettings::FromJson(R"({"interstitialCapSeconds": -5})", "ads.json").interstitialCapSeconds, 60);
  EXPECT_TRUE(log.HasFragment("ads.json: \"interstitialCapSeconds\" must be a number")) << "the bad value is named";
  Log::SetQuiet(false);
  const SandboxAdSettings shipped = SandboxAdSettings::FromAssets();
  EXPECT_GE(shipped.loadSeconds, 2) << "a real network takes seconds to fill";
  EXPECT_EQ(shipped.interstitialCapSeconds, 60) << "the cap is on as shipped";
}

}  // namespace
}  // namespace engine
