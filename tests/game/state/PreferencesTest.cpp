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

}  // namespace
