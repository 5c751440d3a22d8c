// The executable's windowed run: the settings file sizes the window, the screenshot of the last frame
// is written, and a broken settings file costs nothing but its error lines.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A size of zero means the picture could not be read.
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

Shot Read(const std::string& path) {
  Shot s;
  int n = 0;
  // Asks for four channels whatever the file holds, so a pixel is always four bytes. The file's
  // own channel count goes to n and is not needed.
  if (unsigned char* d = stbi_load(path.c_str(), &s.width, &s.height, &n, 4)) {
    s.rgba.assign(d, d + static_cast<std::size_t>(s.width) * s.height * 4);
    stbi_image_free(d);
  }
  return s;
}

class DesktopApp : public ::testing::Test {
 protected:
  // The process number keeps test processes that run side by side out of each other's folder.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("naval_app_" + std::to_string(getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Needs a living world, since the objects are created in it. The panel is stretched over its
  // parent canvas, so a pixel anywhere in the window can serve as the sample.
  void BluePanel() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color(0, 0, 1, 1);
  }
};

TEST_F(DesktopApp, ScreenshotRunTakesTheWindowSizeFromTheSettingsFile) {
  World world;
  BluePanel();
  const std::string settings = (dir / "settings.json").string(), shot = (dir / "shot.png").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // run reads it.
  std::ofstream(settings) << R"({"window": {"width": 400, "height": 300, "fullscreen": false}})";
  const auto code = RunWorldInWindow(world, {3, shot, settings});
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  const Shot s = Read(shot);
  ASSERT_EQ(s.width, 400);
  ASSERT_EQ(s.height, 300);
  // The pixel at x 200, y 150 is the centre of the window, and the offset of 2 picks its blue
  // byte.
  EXPECT_EQ(s.rgba[(150 * 400 + 200) * 4 + 2], 255) << "the UI was drawn";
}

// A width of the wrong type is logged and the window opens anyway. The shot goes to a folder that
// was never created, so the run ends with code 1 but still returns a code.
TEST_F(DesktopApp, BrokenSettingsGiveTheDefaultWindowAndAnUnwritableShotFails) {
  World world;
  BluePanel();
  const std::string settings = (dir / "settings.json").string();
  std::ofstream(settings) << R"({"window": {"width": "wide"}})";
  LogCapture log;
  Log::SetQuiet(true);
  const auto code = RunWorldInWindow(world, {1, (dir / "missing" / "shot.png").string(), settings});
  Log::SetQuiet(false);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 1) << "the picture could not be written";
  EXPECT_TRUE(log.HasFragment("window.width"));
  EXPECT_TRUE(log.HasFragment("screenshot"));
}

// An absolute folder is used as it stands. A relative one is ignored and a default folder takes
// its place, so only the file name and the missing prefix can be checked.
TEST(DesktopAppSettings, FollowsTheXdgConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied before the variable is changed, because setenv may invalidate the text that getenv
  // returned.
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(DefaultDesktopSettingsFile(), std::filesystem::path("/tmp/cfg/naval/settings.json"));
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(DefaultDesktopSettingsFile().filename(), "settings.json");
  // rfind with start 0 gives 0 only if the path begins with that word.
  EXPECT_NE(DefaultDesktopSettingsFile().string().rfind("relative", 0), 0u);
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace engine
