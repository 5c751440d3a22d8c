// The video player and the FFmpeg reader: the film runs for the file's duration on real time, can be
// cancelled, loops, and a missing file is named while whatever waits for the film goes on.
#include <unistd.h>

#include <gtest/gtest.h>

#include "TestVideo.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/VideoFile.h"
#include "engine/render/VideoPlayer.h"

using namespace engine;

namespace {
// One film for the whole suite: 10 pictures at 10 per second, a second long.
class Films : public ::testing::Test {
 protected:
  // Encoding is done once and the film shared, as the tests only read it. The result is kept in
  // written_, which SetUp checks before each test.
  static void SetUpTestSuite() {
    root_ = std::filesystem::temp_directory_path() / ("naval_video_tests_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "video");
    std::string error;
    written_ = test::WriteGreyRampVideo(root_ / "video" / "Submarine.mp4", 10, 10, &error);
    ASSERT_TRUE(written_) << error;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root_); }
  void SetUp() override {
    ASSERT_TRUE(written_);
    // The asset root is global, so the old one is remembered here and put back in TearDown.
    old_ = Assets::Root();
    Assets::SetRoot(root_);
    Log::SetQuiet(true);
  }
  void TearDown() override {
    Assets::SetRoot(old_);
    Log::SetQuiet(false);
    Time::SetTimeScale(1);
  }
  // The object stays inactive until the clip and the callback are in place, because activation
  // starts the film. The callback keeps the pointer, so the caller's counter must live as long as
  // the world is stepped.
  VideoPlayer* Movie(const char* clip, int* ends) {
    GameObject* go = GameObject::Create("Movie");
    go->SetActive(false);
    auto* p = go->AddComponent<VideoPlayer>();
    p->clip = clip;
    p->loopPointReached = [ends](VideoPlayer&) { ++*ends; };
    go->SetActive(true);
    return p;
  }
  static inline std::filesystem::path root_;
  static inline bool written_ = false;
  std::filesystem::path old_;
  LogCapture log;
  World world;
};
}  // namespace

TEST_F(Films, TheFilmRunsForTheFileDurationOnRealTime) {
  auto info = ProbeVideo(root_ / "video" / "Submarine.mp4", nullptr);
  ASSERT_TRUE(info);
  EXPECT_NEAR(info->duration, 1.0, 0.05);
  EXPECT_EQ(info->width, 64);
  EXPECT_NEAR(info->frameRate, 10, 1e-6);

  int ends = 0;
  VideoPlayer* p = Movie("Submarine.mp4", &ends);
  EXPECT_TRUE(p->isPlaying()) << "plays on awake";
  EXPECT_NEAR(p->length(), info->duration, 1e-9);
  Time::SetTimeScale(0);  // a frozen game does not hold the film
  // Nine steps reach 0.9 s, short of the end. The three after them reach 1.2 s, past it by more
  // than the 0.05 s allowed on the duration.
  world.Run(9, 0.1f);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(ends, 0);
  world.Run(3, 0.1f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Films, ATouchCancelsAndALoopReportsEveryEnd) {
  int ends = 0;
  VideoPlayer* p = Movie("Submarine.mp4", &ends);
  world.Run(3, 0.1f);
  // Stopping early, at 0.3 s, also reports the end, so code waiting for the film needs no separate
  // path for a cancel.
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(ends, 1);
  p->Stop();
  EXPECT_EQ(ends, 1) << "a second cancel reports nothing";

  p->isLooping = true;
  p->Play();
  // 2.5 s pass the end of the one-second film twice, which with the earlier cancel makes three
  // reports. The time wraps at each pass and so stays below the length.
  world.Run(25, 0.1f);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(ends, 3);
  EXPECT_LT(p->time(), p->length());
}

TEST_F(Films, AMissingFileIsNamedAndTheFilmEndsAtOnce) {
  int ends = 0;
  VideoPlayer* p = Movie("Intro.mp4", &ends);
  EXPECT_TRUE(log.HasFragment("VideoPlayer on 'Movie': video \"Intro.mp4\" cannot be played: no such file"));
  EXPECT_EQ(p->length(), 0);
  // The missing file is logged on activation and leaves a length of zero. One step is then enough
  // to finish the film and call the callback.
  world.Step(0.1f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(ends, 1) << "whatever waits for the end of the film goes on";

  // The path is refused for leaving the video folder, and no file path is kept for it.
  VideoPlayer* escape = Movie("../../etc/passwd", &ends);
  EXPECT_TRUE(log.HasFragment("must be a plain path inside assets/video"));
  EXPECT_TRUE(escape->filePath().empty());
}

TEST_F(Films, TheDecoderGivesThePictureShowingAtEachTime) {
  std::string error;
  auto decoder = VideoDecoder::Open(root_ / "video" / "Submarine.mp4", &error);
  ASSERT_TRUE(decoder) << error;
  ImageData picture;
  // Most times lie in the middle of a picture, away from the change to the next: 0.55 s falls in
  // picture 5, which spans 0.5 to 0.6 s. Going from 0.95 back to 0.25 checks that the decoder can
  // rewind.
  for (double t : {0.05, 0.55, 0.95, 0.25, 0.0}) {  // forward, then back (starts over)
    SCOPED_TRACE(t);
    ASSERT_TRUE(decoder->FrameAt(t, picture));
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 48);
    ASSERT_TRUE(picture.IsValid());
    const std::uint8_t* mid = picture.Pixel(32, 24);
    // Neighbouring pictures differ by about 23 levels, so a tolerance of 6 absorbs coding loss but
    // cannot accept the wrong picture.
    EXPECT_NEAR(mid[0], test::GreyRampLevel(static_cast<int>(t * 10)), 6);
    EXPECT_NEAR(mid[1], mid[0], 3) << "grey";
    EXPECT_EQ(mid[3], 255);
  }
  // Beyond the last picture the call fails, so a caller cannot mistake the final picture for a
  // current one.
  EXPECT_FALSE(decoder->FrameAt(5.0, picture)) << "past the end";
  EXPECT_FALSE(VideoDecoder::Open(root_ / "video" / "none.mp4", &error));
  EXPECT_NE(error.find("no such file"), std::string::npos);
}
