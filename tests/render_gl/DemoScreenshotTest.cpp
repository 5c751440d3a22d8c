// Runs the demo program as a person's desktop would (under Xvfb when there is no display) and checks
// the screenshot it writes: the picture is a real frame with the UI's bar filled where it should be.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/desktop/DemoScene.h"

namespace engine {
namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs argv without a shell; returns its exit code, or -1 when it had to be stopped after `limit`.
int RunProgram(const std::vector<std::string>& args, std::chrono::seconds limit) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class DemoScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string shot = (std::filesystem::path(::testing::TempDir()) / ("naval_demo_" + std::to_string(getpid()) + ".png")).string();
    std::vector<std::string> args;
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && OnPath("xvfb-run")) args = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
    for (const char* a : {NAVAL_DESKTOP_DEMO, "--frames", "12", "--width", "1280", "--height", "720", "--no-vsync", "--mute",
                          "--screenshot"})
      args.push_back(a);
    args.push_back(shot);
    exitCode_ = RunProgram(args, std::chrono::seconds(120));
    int n = 0;
    unsigned char* data = stbi_load(shot.c_str(), &picture_.width, &picture_.height, &n, 4);
    if (data) {
      picture_.rgba.assign(data, data + static_cast<std::size_t>(picture_.width) * picture_.height * 4);
      stbi_image_free(data);
    }
    std::filesystem::remove(shot);
  }
  void SetUp() override {
    ASSERT_EQ(exitCode_, 0) << "the demo program failed";
    ASSERT_EQ(picture_.width, 1280);
    ASSERT_EQ(picture_.height, 720);
  }
  static int Channel(float v) { return static_cast<int>(v * 255.0f + 0.5f); }
  static void ExpectColour(int x, int y, const Rgba& c, const char* what) {
    const unsigned char* p = picture_.At(x, y);
    EXPECT_NEAR(p[0], Channel(c.r), 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[1], Channel(c.g), 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[2], Channel(c.b), 3) << what << " at " << x << "," << y;
  }
  static int exitCode_;
  static Picture picture_;
};
int DemoScreenshot::exitCode_ = -1;
Picture DemoScreenshot::picture_;

TEST_F(DemoScreenshot, IsARealFrameNotABlankOne) {
  std::set<int> colours;
  for (int y = 0; y < picture_.height; y += 4)
    for (int x = 0; x < picture_.width; x += 4) {
      const unsigned char* p = picture_.At(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 2000u);
}

TEST_F(DemoScreenshot, BarIsFilledToItsAmount) {
  const PixelRect bar = DemoScene::kBar;
  const int y = static_cast<int>(bar.y + bar.height / 2);
  const float filledEnd = bar.x + bar.width * DemoScene::kBarFill;
  for (float at : {0.05f, 0.5f, 0.95f}) ExpectColour(static_cast<int>(bar.x + (filledEnd - bar.x) * at), y, DemoScene::kBarColor, "filled part");
  for (float at : {0.2f, 0.8f})
    ExpectColour(static_cast<int>(filledEnd + (bar.x + bar.width - filledEnd) * at), y, DemoScene::kBarBackColor, "empty part");
}

TEST_F(DemoScreenshot, PanelCarriesText) {
  // The title's white glyphs stand out from the dark panel.
  const PixelRect panel = DemoScene::kPanel;
  int white = 0;
  for (int y = static_cast<int>(panel.y); y < static_cast<int>(panel.y + 60); ++y)
    for (int x = static_cast<int>(panel.x); x < static_cast<int>(panel.x + panel.width); ++x) {
      const unsigned char* p = picture_.At(x, y);
      white += p[0] > 230 && p[1] > 230 && p[2] > 230;
    }
  EXPECT_GT(white, 300);
}

TEST_F(DemoScreenshot, SeaLowInTheFrameAndSkyAboveIt) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = 560; y < 640; y += 2)
    for (int x = 0; x < picture_.width; x += 8, ++n) {
      const unsigned char* p = picture_.At(x, y);
      r += p[0], g += p[1], b += p[2];
    }
  EXPECT_GT(b / n, r / n + 40) << "sea blue";
  EXPECT_GT(g / n, r / n) << "sea blue-green, not purple";
  const unsigned char* sky = picture_.At(900, 30);
  EXPECT_GT(sky[2], 150) << "sky";
  EXPECT_GT(sky[0] + sky[1] + sky[2], static_cast<int>((r + g + b) / n)) << "the sky is lighter than the sea";
}

}  // namespace
}  // namespace engine
