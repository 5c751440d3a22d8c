/*
 * Fills the test ad unit names from a JSON settings file, key by key, so one bad entry leaves the
 * others usable.
 */
#include "game/services/TestAdsIds.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/io/JsonTree.h"

TestAdsIds TestAdsIds::Load() {
  TestAdsIds ids;
  auto path = engine::AssetFiles::PathFor("test ad units", "settings", "test_ad_units.json");
  std::optional<std::string> text = path ? engine::AssetFiles::ReadText(*path) : std::nullopt;
  engine::JsonTree tree;
  std::string error;
  // Checked left to right: without text nothing is parsed, and error is still empty in the log
  // line.
  if (!text || !tree.Parse(*text, error) || !tree.root().is_object()) {
    engine::Log::Error("test ad units: assets/settings/test_ad_units.json is missing or not a JSON object " + error);
    return ids;
  }
  // A missing key and a value that is not a string end alike: the field stays empty and an error
  // line names the key.
  auto read = [&](const char* key, std::string& out) {
    engine::JsonTree::Value v = tree.root().Find(key);
    if (v && v.is_string()) out = std::string(v.str());
    else engine::Log::Error("test ad units: no text for \"" + std::string(key) + "\"");
  };
  read("testAdaptveBannerID", ids.testAdaptveBannerID);
  read("testBigBannerID", ids.testBigBannerID);
  read("testInterestitialID", ids.testInterestitialID);
  read("testRewardedID", ids.testRewardedID);
  read("testRewardedInterstatialID", ids.testRewardedInterstatialID);
  read("testAppOpenID", ids.testAppOpenID);
  return ids;
}
