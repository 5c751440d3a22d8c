// Runs the programs that draw the showcase picture as a person's desktop would (under Xvfb when there
// is no display) and checks the screenshots they write: a real frame with the sea low under a lighter
// sky, text on the panel and the UI's bar filled where it should be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ProgramShot.h"
#include "engine/desktop/DemoScene.h"

namespace engine {
namespace {

using testing::Picture;

// The two programs that draw the showcase picture: the backend's own demo, and the game's executable
// running the showcase scene file through the whole front end. Both lay the HUD out the same way.
enum class Program { Demo, Naval };
void PrintTo(Program p, std::ostream* os) { *os << (p == Program::Demo ? "demo" : "naval"); }

struct ProgramRun {
  int exitCode = -1;
  Picture picture;
};

ProgramRun Shoot(Program program) {
  const std::string shot = (std::filesystem::path(::testing::TempDir()) /
                            ("naval_shot_" + std::to_string(static_cast<int>(program)) + "_" + std::to_string(getpid()) + ".png"))
                               .string();
  const std::string dataDir = (std::filesystem::path(::testing::TempDir()) / ("naval_data_" + std::to_string(getpid()))).string();
  std::vector<std::string> args = testing::DisplayPrefix();
  if (program == Program::Demo) {
    for (const char* a : {NAVAL_DESKTOP_DEMO, "--frames", "12", "--width", "1280", "--height", "720", "--no-vsync", "--mute"}) args.push_back(a);
  } else {
    for (const char* a : {NAVAL_EXECUTABLE, "--scene", "DesktopTest", "--frames", "12", "--width", "1280", "--height", "720",
                          "--windowed", "--no-vsync", "--settings", "/nonexistent/settings.json", "--data-dir"})
      args.push_back(a);
    // A folder of its own: never the player's saved progress, nor one another test's game holds.
    args.push_back(dataDir);
  }
  args.push_back("--screenshot");
  args.push_back(shot);
  ProgramRun run;
  run.exitCode = testing::RunProgram(args, std::chrono::seconds(120));
  run.picture = testing::ReadPicture(shot);
  std::filesystem::remove(shot);
  std::filesystem::remove_all(dataDir);
  return run;
}

class DemoScreenshot : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    static std::map<Program, ProgramRun> runs;  // each program runs once per test process
    auto it = runs.find(GetParam());
    if (it == runs.end()) it = runs.emplace(GetParam(), Shoot(GetParam())).first;
    run_ = &it->second;
    ASSERT_EQ(run_->exitCode, 0) << "the program failed";
    ASSERT_EQ(run_->picture.width, 1280);
    ASSERT_EQ(run_->picture.height, 720);
  }
  const Picture& picture() const { return run_->picture; }
  static int Channel(float v) { return static_cast<int>(v * 255.0f + 0.5f); }
  void ExpectColour(int x, int y, const Rgba& c, const char* what) const {
    const unsigned char* p = picture().At(x, y);
    EXPECT_NEAR(p[0], Channel(c.r), 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[1], Channel(c.g), 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[2], Channel(c.b), 3) << what << " at " << x << "," << y;
  }
  const ProgramRun* run_ = nullptr;
};

TEST_P(DemoScreenshot, IsARealFrameNotABlankOne) {
  std::set<int> colours;
  for (int y = 0; y < picture().height; y += 4)
    for (int x = 0; x < picture().width; x += 4) {
      const unsigned char* p = picture().At(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 2000u);
}

TEST_P(DemoScreenshot, BarIsFilledToItsAmount) {
  const PixelRect bar = DemoScene::kBar;
  const int y = static_cast<int>(bar.y + bar.height / 2);
  const float filledEnd = bar.x + bar.width * DemoScene::kBarFill;
  for (float at : {0.05f, 0.5f, 0.95f}) ExpectColour(static_cast<int>(bar.x + (filledEnd - bar.x) * at), y, DemoScene::kBarColor, "filled part");
  for (float at : {0.2f, 0.8f})
    ExpectColour(static_cast<int>(filledEnd + (bar.x + bar.width - filledEnd) * at), y, DemoScene::kBarBackColor, "empty part");
}

TEST_P(DemoScreenshot, PanelCarriesText) {
  // The title's white glyphs stand out from the dark panel.
  const PixelRect panel = DemoScene::kPanel;
  int white = 0;
  for (int y = static_cast<int>(panel.y); y < static_cast<int>(panel.y + 60); ++y)
    for (int x = static_cast<int>(panel.x); x < static_cast<int>(panel.x + panel.width); ++x) {
      const unsigned char* p = picture().At(x, y);
      white += p[0] > 230 && p[1] > 230 && p[2] > 230;
    }
  EXPECT_GT(white, 300);
}

TEST_P(DemoScreenshot, SeaLowInTheFrameAndSkyAboveIt) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = 560; y < 640; y += 2)
    for (int x = 0; x < picture().width; x += 8, ++n) {
      const unsigned char* p = picture().At(x, y);
      r += p[0], g += p[1], b += p[2];
    }
  EXPECT_GT(b / n, r / n + 40) << "sea blue";
  EXPECT_GT(g / n, r / n) << "sea blue-green, not purple";
  const unsigned char* sky = picture().At(900, 30);
  EXPECT_GT(sky[2], 150) << "sky";
  EXPECT_GT(sky[0] + sky[1] + sky[2], static_cast<int>((r + g + b) / n)) << "the sky is lighter than the sea";
}

INSTANTIATE_TEST_SUITE_P(Programs, DemoScreenshot, ::testing::Values(Program::Demo, Program::Naval),
                         [](const auto& info) { return std::string(info.param == Program::Demo ? "demo" : "naval"); });

}  // namespace
}  // namespace engine
