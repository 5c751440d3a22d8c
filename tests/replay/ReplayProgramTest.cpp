// The game's executable records the demo pilot winning level 1 and plays the recording back in
// fresh processes: headless and in a window at several speeds every hash matches; one input
// changed is caught at the first hash after it; bad files get one line and exit code 2. And a
// second game started on a data folder another holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/InputSettings.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/replay/PlayFile.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

struct ProgramRun {
  int code = -1;  // -1: stopped after the time limit
  std::string output;  // stdout and stderr together
};

// Runs the game without a shell, its output going to a file.
ProgramRun Naval(std::vector<std::string> args, const std::string& outputFile) {
  args.insert(args.begin(), NAVAL_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver's exit-time leftovers
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (status != -1 && WIFEXITED(status)) run.code = WEXITSTATUS(status);
  std::ifstream in(outputFile);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

bool Has(const ProgramRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

// The first 70 s of the demo: the pilot wins level 1 (buoys and practice targets) and the reward is
// paid.
constexpr int kDemoFrames = 4200;
std::string AllHashesMatched() { return " hashes of " + std::to_string(kDemoFrames) + " frames matched"; }

class Replays : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    recording_ = dir_->File("won.rec");
    recorded_ = Naval({"--headless", "--demo", "--frames", std::to_string(kDemoFrames), "--data-dir", dir_->File("data"),
                       "--record", recording_},
                      dir_->File("record.out"));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(recorded_.code, 0) << recorded_.output;
    ASSERT_TRUE(Has(recorded_, "Demo pilot: level 1 won")) << recorded_.output;
  }
  static ProgramRun Replay(std::vector<std::string> args, const std::string& file) {
    args.insert(args.begin(), {"--replay", file, "--settings", dir_->File("no-settings.json")});
    return Naval(args, dir_->File("replay.out"));
  }
  static inline test_support::TempDir* dir_ = nullptr;
  static inline std::string recording_;
  static inline ProgramRun recorded_;
};

TEST_F(Replays, AWonLevelReplaysHeadlessWithEveryHashEqual) {
  const ProgramRun run = Replay({"--headless"}, recording_);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run, AllHashesMatched())) << run.output;
  EXPECT_TRUE(Has(run, "Demo pilot: level 1 won, 500 coins")) << run.output;
}

// The terminal of a demo run shows its results and no line of the game's running commentary; the
// log file next to the progress keeps every line as the game wrote it, and --verbose shows them all.
TEST_F(Replays, TheTerminalShowsResultsWhileTheLogFileKeepsEveryLine) {
  std::ifstream file(dir_->File("data") + "/naval.log");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char* commentary : {"\nFire Cannon\n", "\nobj now: "}) {
    EXPECT_NE(log.find(commentary), std::string::npos) << "the log file keeps " << commentary;
    EXPECT_FALSE(Has(recorded_, commentary)) << "the terminal shows " << commentary << recorded_.output;
  }
  EXPECT_NE(log.find("Demo pilot: level 1 won"), std::string::npos);
  EXPECT_TRUE(Has(recorded_, "Demo pilot: level 1 won")) << recorded_.output;

  const ProgramRun verbose = Naval({"--headless", "--demo", "--frames", "120", "--verbose", "--data-dir",
                                    dir_->File("verbose-data")},
                                   dir_->File("verbose.out"));
  std::ifstream verboseFile(dir_->File("verbose-data") + "/naval.log");
  std::string verboseLog((std::istreambuf_iterator<char>(verboseFile)), std::istreambuf_iterator<char>());
  EXPECT_EQ(verbose.code, 0) << verbose.output;
  std::istringstream lines(verboseLog);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(Has(verbose, line + "\n")) << "--verbose shows " << line;
  EXPECT_GT(count, 3);
}

class WindowReplays : public Replays, public ::testing::WithParamInterface<int> {};

TEST_P(WindowReplays, AWonLevelReplaysInTheWindowWithEveryHashEqual) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const ProgramRun run = Replay({"--speed", std::to_string(GetParam()), "--width", "64", "--height", "64", "--no-vsync"},
                         recording_);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run, AllHashesMatched())) << run.output;
}

// A drawn frame every 3, 12 and 48 frames of play: drawing in between changes nothing, whatever its
// rhythm (drawing each of the 4200 frames takes some 45 s on a software renderer).
INSTANTIATE_TEST_SUITE_P(Speeds, WindowReplays, ::testing::Values(3, 12, 48),
                         [](const auto& info) { return "speed" + std::to_string(info.param); });

TEST_F(Replays, OneInputChangedIsCaughtAtTheFirstHashAfterIt) {
  PlayReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(recording_, error)) << error;
  const auto& checks = reader.checks();
  ASSERT_GT(checks.size(), 12u);
  // Mid-level, one frame between two hashes: the throttle pulled full astern for that frame.
  const std::uint32_t k = checks[10].frame + 3;
  const std::uint32_t expected = checks[11].frame;
  const InputSettings settings = InputSettings::Load(InputSettings::DefaultFile());
  size_t throttle = settings.axes.size();
  for (size_t i = 0; i < settings.axes.size() && throttle == settings.axes.size(); ++i)
    if (settings.axes[i].name == "Vertical") throttle = i;
  ASSERT_LT(throttle, settings.axes.size());

  const std::string changed = dir_->File("changed.rec");
  PlayWriter writer;
  ASSERT_TRUE(writer.Open(changed, reader.header(), error)) << error;
  size_t nextCheck = 0;
  PlayFrame frame;
  for (std::uint32_t n = 1; reader.Next(frame); ++n) {
    if (n == k) frame.input.bindings[throttle] = {-1, -1};
    writer.WriteFrame(frame);
    for (; nextCheck < checks.size() && checks[nextCheck].frame == n; ++nextCheck)
      writer.WriteCheck(checks[nextCheck].hash);
  }
  ASSERT_TRUE(writer.Finish(error)) << error;

  const ProgramRun run = Replay({"--headless"}, changed);
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_TRUE(Has(run, "replay: the state differs at frame " + std::to_string(expected) + " ")) << run.output;
}

TEST_F(Replays, FilesThatCannotBePlayedGetOneLineAndExitCode2) {
  std::ifstream in(recording_, std::ios::binary);
  const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string newer = good;
  newer[8] = kPlayFormatVersion + 1;
  PlayHeader elsewhere;
  elsewhere.scene = "NoSuchScene";
  const std::string missingScene = dir_->File("elsewhere.rec");
  {
    PlayWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(missingScene, elsewhere, error));
    ASSERT_TRUE(w.Finish(error));
  }
  struct Case {
    const char* name;
    std::string bytes;  // empty: the file above
    const char* expected;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "is cut short"},
      {"padded with garbage", good + std::string(100, '\0'), "has 100 bytes of garbage after its end record"},
      {"from a newer format", newer, "was recorded in format version 3"},
      {"naming a missing scene", "", "plays the scene 'NoSuchScene', which this build does not have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = missingScene;
    if (!c.bytes.empty()) {
      file = dir_->File("bad.rec");
      std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    }
    const ProgramRun run = Replay({"--headless"}, file);
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_TRUE(Has(run, c.expected)) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
  }
}

// A demo told how many levels to win is replayed with that count: its pilot stops where the
// recorded one stopped instead of playing on into a different last frame. 0 plays on until the
// frames run out; 1 and 3 run until the pilot is done.
class DemoLengths : public ::testing::TestWithParam<int> {};

TEST_P(DemoLengths, ADemoOfAnyLengthReplaysWithEveryHashEqual) {
  const int levels = GetParam();
  test_support::TempDir dir;
  const std::string recording = dir.File("demo.rec");
  std::vector<std::string> args = {"--headless", "--demo", "--levels", std::to_string(levels), "--data-dir",
                                   dir.File("data"), "--record", recording};
  if (levels == 0) args.insert(args.end(), {"--frames", "900"});
  const ProgramRun recorded = Naval(args, dir.File("record.out"));
  ASSERT_EQ(recorded.code, 0) << recorded.output;
  if (levels > 0) {
    ASSERT_TRUE(Has(recorded, std::to_string(levels) + " won so far")) << recorded.output;
  }
  PlayReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(recording, error)) << error;
  EXPECT_EQ(reader.header().demoLevels, static_cast<std::uint32_t>(levels));

  const ProgramRun run = Naval({"--replay", recording, "--headless", "--settings", dir.File("no-settings.json")},
                               dir.File("replay.out"));
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run, " hashes of " + std::to_string(reader.frameCount()) + " frames matched")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoLengths, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "levels" + std::to_string(info.param); });

// A second game on a data folder another game holds saves nothing there: neither progress nor
// the reminders kept beside it, nor its log. A folder whose lock cannot be taken at all (here a
// lock file that is a dangling link; a file system without locks fails the same way) is not
// written either: without the lock nothing would keep two games from writing one store. Either
// way the game plays on, says why, and never claims to have saved.
TEST(GameProgram, AGameWithoutTheFoldersLockWritesNothingThere) {
  const struct Case {
    const char* name;
    bool held;  // else naval.lock is a dangling link
    const char* says;
  } cases[] = {
      {"held by another game", true, "is using the data folder"},
      {"lock file a dangling link", false, "cannot be locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::filesystem::path data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    std::unique_ptr<DataFolderLock> holder;
    if (c.held) {
      holder = std::make_unique<DataFolderLock>(data);
      ASSERT_EQ(holder->state(), DataFolderLock::State::Held);
    } else {
      std::filesystem::create_symlink(dir.Path() / "gone" / "naval.lock", DataFolderLock::LockFile(data));
    }

    const ProgramRun run = Naval({"--headless", "--demo", "--frames", "120", "--data-dir", data.string()},
                                 dir.File("second.out"));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run, c.says)) << run.output;
    if (c.held) {
      EXPECT_TRUE(Has(run, "another game (pid " + std::to_string(getpid()) + ")")) << run.output;
    }
    EXPECT_TRUE(Has(run, "plays without saving progress")) << run.output;
    EXPECT_TRUE(Has(run, "progress NOT saved to ")) << run.output;
    EXPECT_FALSE(Has(run, "progress saved to ")) << run.output;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      EXPECT_EQ(entry.path().filename(), "naval.lock") << "the game wrote " << entry.path();
  }
}

// The bot records into a folder it makes; one it cannot make is said in one line with code 2, not
// played through as a table of losses.
TEST(GameProgram, TheBotMakesItsRecordingsFolderOrSaysWhyNot) {
  test_support::TempDir dir;
  const std::string made = dir.File("plays/new");
  ProgramRun run = Naval({"--headless", "--bot", "1:1", "--record", made, "--data-dir", dir.File("data")}, dir.File("bot.out"));
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(made) / "Level_1-0-1.rec")) << run.output;

  std::ofstream(dir.File("a-file")) << "not a folder";
  run = Naval({"--headless", "--bot", "1:1", "--record", dir.File("a-file") + "/plays", "--data-dir", dir.File("data")},
              dir.File("bot2.out"));
  EXPECT_EQ(run.code, 2) << run.output;
  EXPECT_TRUE(Has(run, "cannot make the recordings folder")) << run.output;
  EXPECT_FALSE(Has(run, "lost")) << run.output;
}

}  // namespace
}  // namespace engine
