// The look of the game, kept: the game's executable draws each showcase scene (assets/scenes/
// Showcase_*.json) at 1280 x 720 and each picture is checked against the layout its scene sets up:
// the vessels' pixels where they stand, fire in the battle, the HUD's bars, the lamps in the night.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "ProgramShot.h"

namespace engine {
namespace {

using testing::Picture;

// Nothing clips these boxes, so each one has to lie inside the picture it is used on. {480, 150,
// 660, 520} spans 180 by 370 pixels, 66600 in all.
struct Box {
  int x0, y0, x1, y1;  // pixels, top-left origin, end exclusive
};

// Painted steel, armour and concrete: greys, neither sky, sea nor sand.
bool VesselPixel(const unsigned char* p) {
  // The spread between the strongest and weakest channel stands for colourfulness. (120, 125, 130)
  // has a spread of 10 and counts; a sky blue such as (110, 150, 200) has 90 and does not. The
  // limits on hi drop near-white foam or text and near-black shadow.
  const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
  return hi - lo < 36 && hi < 200 && hi > 20;
}
// Red must lead green and green must lead blue, which gives orange. (230, 140, 60) passes; a
// yellow such as (240, 220, 80) fails because 240 is not above 220 + 35.
bool FirePixel(const unsigned char* p) { return p[0] > 150 && p[0] > p[1] + 35 && p[1] > p[2] + 10 && p[2] < 140; }
// The limit falls from red to blue so that warm lamp light counts along with pure white: (230,
// 210, 160) passes.
bool BrightPixel(const unsigned char* p) { return p[0] > 215 && p[1] > 200 && p[2] > 150; }

// Counts the pixels of b that pass the test, each bool adding 0 or 1. The test is a plain function
// pointer, so a lambda given here must not capture anything.
int Count(const Picture& pic, Box b, bool (*test)(const unsigned char*)) {
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) n += test(pic.At(x, y));
  return n;
}

// The exit code starts at -1, so a shot that was never run cannot pass for a success.
struct Shot {
  int exitCode = -1;
  Picture picture;
};

const Shot& Take(const std::string& scene, int frames, int height = 720) {
  static std::map<std::string, Shot> shots;  // each scene is drawn once per test process
  const std::string key = scene + "@" + std::to_string(height);
  if (auto it = shots.find(key); it != shots.end()) return it->second;
  const std::string file =
      (std::filesystem::path(::testing::TempDir()) / ("naval_" + scene + "_" + std::to_string(getpid()) + ".png")).string();
  // A folder of its own: shots taken side by side never share saved progress (the second game on a
  // folder would show that it does not save), nor write the player's.
  const std::string dataDir = (std::filesystem::path(::testing::TempDir()) / ("naval_data_" + std::to_string(getpid()))).string();
  std::vector<std::string> args = testing::DisplayPrefix();
  for (const std::string& a : {std::string(NAVAL_EXECUTABLE), std::string("--scene"), scene, std::string("--frames"), std::to_string(frames),
                               std::string("--width"), std::string("1280"), std::string("--height"), std::to_string(height), std::string("--windowed"),
                               std::string("--no-vsync"), std::string("--settings"), std::string("/nonexistent/settings.json"),
                               std::string("--data-dir"), dataDir, std::string("--screenshot"), file})
    args.push_back(a);
  Shot shot;
  shot.exitCode = testing::RunProgram(args, std::chrono::seconds(120));
  shot.picture = testing::ReadPicture(file);
  std::filesystem::remove(file);
  std::filesystem::remove_all(dataDir);
  return shots.emplace(key, std::move(shot)).first->second;
}

struct Case {
  const char* scene;
  int frames;
};
// GoogleTest finds this by the argument's namespace, so it has to stay beside Case. Failure
// messages then show the scene instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }

// Draws the scene of its parameter, or takes it from the cache, before the test body runs. A
// failed ASSERT in SetUp skips that body, so the fixed coordinates in the tests are used only on a
// picture of exactly 1280 x 720.
class Showcase : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    shot_ = &Take(GetParam().scene, GetParam().frames);
    ASSERT_EQ(shot_->exitCode, 0) << "naval failed on " << GetParam().scene;
    ASSERT_EQ(shot_->picture.width, 1280);
    ASSERT_EQ(shot_->picture.height, 720);
  }
  const Picture& pic() const { return shot_->picture; }
  // A real frame, not a blank or a single colour: many distinct colours.
  void ExpectRealPicture(std::size_t minColours) const {
    // Every fourth pixel both ways gives 320 x 180 = 57600 samples, enough to tell a drawn scene
    // from a flat one without visiting the whole picture.
    std::set<int> colours;
    for (int y = 0; y < 720; y += 4)
      for (int x = 0; x < 1280; x += 4) {
        const unsigned char* p = pic().At(x, y);
        // Packs the three channels into one integer so that equal colours collapse in the set:
        // (255, 128, 0) becomes 0xFF8000.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      }
    EXPECT_GT(colours.size(), minColours);
  }
  // Points into the cache inside Take, which owns the shot; the fixture must not delete it.
  const Shot* shot_ = nullptr;
};

// Each scene has a fixture class of its own because a TEST_P runs for every parameter of its
// suite. With one shared suite, this layout would also be checked against the battle and the
// harbour.
class FleetShot : public Showcase {};
TEST_P(FleetShot, EachShipOfTheSelectionStandsInItsFifth) {
  ExpectRealPicture(1500);
  // Battleship, cruiser, frigate, monitor, submarine from left to right, at the horizon's height.
  const int centres[] = {72, 356, 640, 924, 1208};
  const char* names[] = {"battleship", "cruiser", "frigate", "monitor", "submarine"};
  for (int i = 0; i < 5; ++i) {
    // The centres are 284 pixels apart and the boxes 120 wide, so neighbours cannot count each
    // other's pixels. The frigate's box runs from x 580 to 700. The clamps keep a box inside the
    // picture if a centre moves closer to an edge.
    const Box b{std::max(centres[i] - 60, 0), 300, std::min(centres[i] + 60, 1280), 400};
    EXPECT_GT(Count(pic(), b, VesselPixel), 400) << names[i];
  }
  // Upper bounds are needed beside the lower ones: a picture that is grey all over would satisfy
  // every ship's count. 2000 of these 204800 pixels is just under 1 %, which leaves room for stray
  // grey in the waves.
  EXPECT_LT(Count(pic(), {0, 560, 1280, 720}, VesselPixel), 2000) << "open sea in the foreground";
  EXPECT_LT(Count(pic(), {0, 0, 1280, 150}, VesselPixel), 200) << "open sky above";
}
INSTANTIATE_TEST_SUITE_P(Scenes, FleetShot, ::testing::Values(Case{"Showcase_Fleet", 4}), [](const auto&) { return std::string("Fleet"); });

class RobotShot : public Showcase {};
TEST_P(RobotShot, TheRobotStandsInTheMiddleWithItsArmour) {
  ExpectRealPicture(1500);
  // The box holds 66600 pixels, so a little under a third of it must be grey.
  EXPECT_GT(Count(pic(), {480, 150, 660, 520}, VesselPixel), 20000) << "the robot's grey armour";
  // The orange shoulder plates either side of the head.
  const auto orange = [](const unsigned char* p) { return p[0] > 200 && p[1] > 120 && p[1] < 200 && p[2] < 90; };
  EXPECT_GT(Count(pic(), {460, 190, 520, 250}, orange), 300) << "left pauldron";
  EXPECT_GT(Count(pic(), {600, 190, 670, 250}, orange), 300) << "right pauldron";
  EXPECT_GT(Count(pic(), {1100, 80, 1280, 500}, [](const unsigned char* p) { return p[0] > 180 && p[1] > 140 && p[2] < 80; }), 2000)
      << "the crane at the right";
}
INSTANTIATE_TEST_SUITE_P(Scenes, RobotShot, ::testing::Values(Case{"Showcase_Robot", 8}), [](const auto&) { return std::string("Robot"); });

// The robot's clips side by side: each robot shows its visor and its orange shoulder plates where
// its clip has put them (walking, aiming, firing, halfway out of its ship form, swimming), in the
// picture of assets/scenes/Showcase_RobotClips.json.
class RobotClipsShot : public Showcase {};
TEST_P(RobotClipsShot, EveryClipPosesItsRobot) {
  ExpectRealPicture(1500);
  const auto visor = [](const unsigned char* p) { return p[2] > 200 && p[1] > 170 && p[0] < 130; };
  const auto orange = [](const unsigned char* p) { return p[0] > 200 && p[1] > 120 && p[1] < 200 && p[2] < 90; };
  struct Robot {
    const char* clip;
    Box area;
    int visorPixels, orangePixels;
  };
  // Visors only where the clip turns the head to the camera; the crane's yellow is left out.
  for (const Robot& r : {Robot{"Walk", {140, 170, 300, 450}, -1, 150}, Robot{"Aim", {420, 170, 580, 450}, 30, 120},
                         Robot{"FirePlasma", {690, 140, 860, 450}, -1, 120}, Robot{"ShipToRobot", {900, 280, 1100, 430}, 10, -1},
                         Robot{"Swim", {500, 440, 920, 660}, 15, 700}}) {
    if (r.visorPixels >= 0) {
      EXPECT_GT(Count(pic(), r.area, visor), r.visorPixels) << r.clip << ": the visor";
    }
    if (r.orangePixels >= 0) {
      EXPECT_GT(Count(pic(), r.area, orange), r.orangePixels) << r.clip << ": the shoulder plates";
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Scenes, RobotClipsShot, ::testing::Values(Case{"Showcase_RobotClips", 20}),
                         [](const auto&) { return std::string("RobotClips"); });

class BattleShot : public Showcase {};
TEST_P(BattleShot, FireOnTheEnemiesTheShipInFrontAndTheHud) {
  ExpectRealPicture(1500);
  EXPECT_GT(Count(pic(), {480, 270, 570, 330}, FirePixel), 40) << "the destroyer's explosion";
  EXPECT_GT(Count(pic(), {760, 270, 820, 315}, FirePixel), 10) << "the cruiser's explosion";
  EXPECT_GT(Count(pic(), {420, 350, 640, 570}, VesselPixel), 8000) << "the player's battleship in front";
  // HUD: the hull bar filled green to 72 %, the empty rest dark; the crosshair at the centre.
  const unsigned char* fill = pic().At(100, 62);
  EXPECT_TRUE(fill[1] > 180 && fill[0] < 120) << "hull bar fill";
  const unsigned char* empty = pic().At(320, 62);
  EXPECT_LT(empty[1], 60) << "hull bar empty part";
  EXPECT_GT(Count(pic(), {610, 330, 670, 390}, BrightPixel), 60) << "crosshair";
  // Stricter than BrightPixel, since all three channels must exceed 230: a warm (230, 210, 160) is
  // bright but is not text.
  const auto text = [](const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
  EXPECT_GT(Count(pic(), {500, 30, 660, 75}, text), 150) << "objective counter";
  EXPECT_GT(Count(pic(), {1010, 650, 1070, 700}, text), 100) << "ammunition";
  const auto red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; };
  EXPECT_GT(Count(pic(), {1090, 20, 1260, 190}, red), 100) << "enemies on the radar";
}
INSTANTIATE_TEST_SUITE_P(Scenes, BattleShot, ::testing::Values(Case{"Showcase_Battle", 24}), [](const auto&) { return std::string("Battle"); });

// The HUD keeps its corners and stays legible on a 16:10 screen.
TEST(BattleShotTall, TheHudKeepsItsCornersAt1280x800) {
  // Height 800 makes a separate cache key, so this neither reuses nor replaces the 720 picture,
  // and its frame count may differ.
  const Shot& shot = Take("Showcase_Battle", 12, 800);
  ASSERT_EQ(shot.exitCode, 0);
  ASSERT_EQ(shot.picture.height, 800);
  const Picture& pic = shot.picture;
  // The same point as at 720: what hangs from the top edge does not move when the screen grows
  // taller.
  const unsigned char* fill = pic.At(100, 62);
  EXPECT_TRUE(fill[1] > 180 && fill[0] < 120) << "hull bar, top left";
  const auto text = [](const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
  EXPECT_GT(Count(pic, {500, 30, 660, 75}, text), 150) << "objective counter, top centre";
  // Bottom elements move by the whole 80 extra rows, so the box that began at y 650 begins at 730.
  // The crosshair moves by half of that, from 330 to 370.
  EXPECT_GT(Count(pic, {1010, 730, 1070, 780}, text), 100) << "ammunition, bottom right";
  EXPECT_GT(Count(pic, {610, 370, 670, 430}, BrightPixel), 60) << "crosshair, centre";
}

class HarbourShot : public Showcase {};
TEST_P(HarbourShot, FreighterAtTheQuayLighthouseAndTown) {
  ExpectRealPicture(1500);
  EXPECT_GT(Count(pic(), {430, 280, 820, 380}, VesselPixel), 6000) << "freighter and quay";
  // Red is judged against the other channels and not by brightness, so shaded walls count too:
  // (90, 45, 40) passes.
  const auto red = [](const unsigned char* p) { return p[0] > 70 && p[0] > p[1] + 40 && p[0] > p[2] + 40; };
  EXPECT_GT(Count(pic(), {60, 240, 150, 390}, red), 400) << "the lighthouse's red bands";
  EXPECT_GT(Count(pic(), {780, 200, 1090, 330}, red), 2000) << "the town's roofs and walls";
}
INSTANTIATE_TEST_SUITE_P(Scenes, HarbourShot, ::testing::Values(Case{"Showcase_Harbour", 4}), [](const auto&) { return std::string("Harbour"); });

class NightShot : public Showcase {};
TEST_P(NightShot, DarkSkyWithLampsAndLitWindows) {
  ExpectRealPicture(800);  // night has fewer colours
  // n advances with each sample, 100 rows of 320, and sum adds all three channels. The limit of 90
  // therefore means an average of 30 per channel.
  long sum = 0, n = 0;
  for (int y = 0; y < 200; y += 2)
    for (int x = 0; x < 1280; x += 4, ++n) sum += pic().At(x, y)[0] + pic().At(x, y)[1] + pic().At(x, y)[2];
  EXPECT_LT(sum / n, 90) << "night sky";
  EXPECT_GT(Count(pic(), {345, 240, 390, 275}, BrightPixel), 80) << "the lighthouse lamp";
  const auto warm = [](const unsigned char* p) { return p[0] > 190 && p[1] > 150 && p[2] < p[1]; };
  EXPECT_GT(Count(pic(), {650, 270, 1140, 360}, warm), 150) << "lit windows";
  long sea = 0;
  for (int x = 0; x < 1280; x += 4) sea += pic().At(x, 700)[2];
  // 320 is the number of samples in the row, 1280 / 4, and must follow if the step changes. The
  // row's mean blue is compared with the red of a single pixel near the left edge.
  EXPECT_GT(sea / 320, pic().At(20, 700)[0]) << "a blue-black sea, not grey";
}
INSTANTIATE_TEST_SUITE_P(Scenes, NightShot, ::testing::Values(Case{"Showcase_Night", 4}), [](const auto&) { return std::string("Night"); });

}  // namespace
}  // namespace engine
