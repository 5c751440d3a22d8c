// The player's settings file: read once, bounded, and a broken one is said once, kept aside, and
// replaced by a good file at the next change, never refusing every change after it.
#include "engine/platform/UserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SizeLimits.h"
#include "engine/core/World.h"

namespace {
namespace fs = std::filesystem;
using engine::UserSettings;

std::vector<fs::path> KeptAside(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("settings.json.broken-", 0) == 0) out.push_back(entry.path());
  return out;
}

TEST(UserSettings, ABrokenFileIsSaidOnceKeptAsideAndTheNextChangeWritesAGoodOne) {
  const struct Case {
    const char* name;
    std::string bytes;
    std::uintmax_t size;  // a sparse file this long; 0: the bytes as they are
    const char* says;
  } cases[] = {
      {"not JSON", "{\"audio\": {\"music\": 0.4, ", 0, "is not a JSON object"},
      {"not an object", "[1, 2]", 0, "is not a JSON object"},
      {"far too large", "{\"audio\": {\"music\": 0.4}}", 120 * engine::SizeLimits::kMegabyte, "larger than 1 MB (120 MB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_test::TempDir dir;
    const fs::path file = dir.Path() / "settings.json";
    platform_test::WriteBytes(file, c.bytes);
    if (c.size > 0) fs::resize_file(file, c.size);
    engine::World game;
    UserSettings::SetFile(file);
    platform_test::QuietLog quiet;
    engine::LogCapture log;
    EXPECT_EQ(UserSettings::GetNumber("audio", "music"), std::nullopt) << "the defaults";
    EXPECT_EQ(UserSettings::GetBool("window", "fullscreen"), std::nullopt);
    EXPECT_EQ(UserSettings::GetNumber("audio", "effects"), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u) << "said once";
    EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("moved it to"), std::string::npos) << log.Lines()[0].text;

    // Kept, byte for byte, beside the place of the new file.
    const std::vector<fs::path> aside = KeptAside(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), c.size > 0 ? c.size : c.bytes.size());
    if (c.size == 0) {
      EXPECT_EQ(platform_test::ReadBytes(aside[0]), c.bytes);
    }

    EXPECT_TRUE(UserSettings::SetNumber("audio", "music", 0.25));
    EXPECT_TRUE(UserSettings::SetBool("window", "fullscreen", true));
    EXPECT_EQ(log.Lines().size(), 1u) << "the changes are saved without a word";
    engine::World nextLaunch;
    UserSettings::SetFile(file);
    EXPECT_EQ(UserSettings::GetNumber("audio", "music"), std::optional<double>(0.25));
    EXPECT_EQ(UserSettings::GetBool("window", "fullscreen"), std::optional<bool>(true));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

// Asking for values reads the file once: it is not parsed again for every value, so an edit made
// meanwhile changes nothing of what this game plays with. A change reads it again, so what another
// program wrote there since stays.
TEST(UserSettings, ValuesAreReadOnceAndAChangeKeepsWhatOthersWrote) {
  platform_test::TempDir dir;
  const fs::path file = dir.Path() / "settings.json";
  platform_test::WriteBytes(file, R"({"audio": {"music": 0.4}})");
  engine::World game;
  UserSettings::SetFile(file);
  EXPECT_EQ(UserSettings::GetNumber("audio", "music"), std::optional<double>(0.4));
  platform_test::WriteBytes(file, R"({"audio": {"music": 0.9}, "tools": {"x": 1}})");
  EXPECT_EQ(UserSettings::GetNumber("audio", "music"), std::optional<double>(0.4)) << "read once";
  EXPECT_TRUE(UserSettings::SetNumber("audio", "effects", 0.5));
  EXPECT_EQ(UserSettings::GetNumber("tools", "x"), std::optional<double>(1));
  EXPECT_EQ(UserSettings::GetNumber("audio", "music"), std::optional<double>(0.9));
  EXPECT_NE(platform_test::ReadBytes(file).find("\"x\": 1"), std::string::npos);
}

}  // namespace
