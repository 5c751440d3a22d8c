// Saved progress: a change made through any property reaches the store file at once, with all
// eight progress keys, not only the changed one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefsStore.h"
#include "game/state/Preferences.h"

namespace {

struct PropertyCase {
  const char* key;
  std::function<void(Preferences&, int)> set;
};

const std::vector<PropertyCase>& Properties() {
  static const std::vector<PropertyCase> cases = {
      {"level", [](Preferences& p, int v) { p.SetLevel(v); }},
      {"levelMode2", [](Preferences& p, int v) { p.SetLevelMode2(v); }},
      {"levelM", [](Preferences& p, int v) { p.SetLevelMedium(v); }},
      {"levelH", [](Preferences& p, int v) { p.SetLevelHard(v); }},
      {"coins", [](Preferences& p, int v) { p.SetCoins(v); }},
      {"rateUs", [](Preferences& p, int v) { p.SetRateUs(v); }},
      {"israte", [](Preferences& p, int v) { p.SetisRate(v); }},
      {"score", [](Preferences& p, int v) { p.SetScore(v); }},
  };
  return cases;
}

// The defaults of a first launch, by key.
int DefaultOf(const std::string& key) {
  return key == "coins" || key == "israte" || key == "score" ? 0 : 1;
}

TEST(PreferencesSave, EveryPropertyWriteSavesAllEightKeysAndFlushes) {
  for (const PropertyCase& property : Properties()) {
    SCOPED_TRACE(property.key);
    state_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    engine::World launch;
    state_test::FreshLaunch(path, /*wipeStore=*/true);
    {
      // A first launch has nothing stored yet.
      engine::PlayerPrefsStore file(path);
      for (const PropertyCase& other : Properties()) EXPECT_FALSE(file.HasKey(other.key)) << other.key;
    }

    property.set(Preferences::Instance(), 7);

    // A second connection reads only what was committed: the write was flushed, and it carried
    // every key, the untouched ones with their first-launch values.
    engine::PlayerPrefsStore file(path);
    for (const PropertyCase& other : Properties()) {
      ASSERT_TRUE(file.HasKey(other.key)) << other.key;
      EXPECT_EQ(file.GetInt(other.key), other.key == std::string(property.key) ? 7 : DefaultOf(other.key))
          << other.key;
    }
  }
}

TEST(PreferencesCoins, CreditsStopAtTheStoresMaximumInsteadOfWrapping) {
  constexpr int kMax = Preferences::kMaxCoins;
  const struct {
    int balance, amount, after;
  } cases[] = {
      {0, 500, 500},
      {kMax - 500, 500, kMax},        // exactly to the top
      {kMax - 499, 500, kMax},        // one over: held at the top
      {kMax, 50, kMax},               // already full
      {2147483600, 500, kMax},        // the balance that once saved as -2147483296
      {-2147483296, 500, -2147482796},  // a balance stored by an older build is taken as it is
      {kMax, -1500, kMax - 1500},     // a purchase from a full purse
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
    EXPECT_EQ(Preferences::CoinsAfter(c.balance, c.amount), c.after);
  }
  state_test::TempDir dir;
  const std::string path = dir.File("progress.db");
  engine::World launch;
  state_test::FreshLaunch(path, /*wipeStore=*/true);
  Preferences::Instance().SetCoins(kMax - 1);
  Preferences::Instance().AddCoins(500);
  EXPECT_EQ(Preferences::Instance().Coins(), kMax);
  EXPECT_EQ(engine::PlayerPrefsStore(path).GetInt("coins"), kMax) << "saved at once, as SetCoins is";
}

}  // namespace
