// The recorded-play file: what goes in comes out frame by frame, and every kind of bad file is
// refused with one line naming what is wrong.
#include "engine/replay/PlayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream closes at the end of the statement, so the file can be opened at once.
// Truncation matters because one path is reused for several bad files, and a longer earlier one
// would leave its tail.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

PlayHeader Header() {
  PlayHeader h;
  h.build = "naval test";
  h.scene = "GamePlay";
  h.seed = 42;
  h.demo = true;
  h.fixedDeltaTime = 1.0f / 60;
  h.store = {{"coins", 1500}, {"level", -3}};
  h.demoLevels = 1;
  return h;
}

// Standard CRC-32 (IEEE), as the end record keeps it.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Frames that exercise every kind of change: keys held and let go, buttons, virtual sources,
// bindings, the pointer, fingers, text, the screen and focus.
std::vector<PlayFrame> Frames() {
  std::vector<PlayFrame> frames(4);
  for (PlayFrame& f : frames) {
    f.dt = 1.0f / 60;
    f.screenWidth = 1280;
    f.screenHeight = 720;
    f.screenDpi = 96;
    // Every frame gets three bindings, which makes the write to bindings[2] below valid.
    f.input.bindings.assign(3, {});
  }
  frames[1].input.keys["W"] = {true, true, false};
  frames[1].input.virtualAxes["Vertical"] = 0.75f;
  frames[1].input.bindings[2] = {0.5f, 1};
  frames[1].input.touches.push_back({3, {10, 20}, {0, 0}, 1.0f / 60, 1, TouchPhase::Began});
  frames[1].input.text = "é";
  // Each frame starts as a copy of the one before, so only the lines that follow are changes and
  // the rest must carry over unchanged.
  frames[2] = frames[1];
  frames[2].input.keys["W"] = {true, false, false};
  frames[2].input.buttons["Fire1"] = {true, true, false};
  frames[2].input.virtualButtons["Jump"] = {false, false, true};
  frames[2].input.gamepadAxes["GamepadLeftX"] = -0.25f;
  frames[2].input.mousePosition = {640, 360};
  frames[2].input.mouseDelta = {3, -2};
  frames[2].input.touches[0].phase = TouchPhase::Stationary;
  frames[2].input.text.clear();
  // Two focus changes within one frame: both must come back, in this order.
  frames[2].focusChanges = {false, true};
  frames[2].dt = 0.02f;
  frames[3] = frames[2];
  frames[3].focusChanges.clear();
  // Removal is a change too: the key, the axis and the finger must be gone after reading, not left
  // over from the frame before.
  frames[3].input.keys.erase("W");
  frames[3].input.virtualAxes.erase("Vertical");
  frames[3].input.touches.clear();
  frames[3].screenWidth = 800;
  return frames;
}

// Floats are compared exactly, not within a tolerance, since a replay has to be fed the very
// values that were recorded.
void ExpectSame(const PlayFrame& a, const PlayFrame& b) {
  EXPECT_EQ(a.dt, b.dt);
  EXPECT_EQ(a.screenWidth, b.screenWidth);
  EXPECT_EQ(a.screenHeight, b.screenHeight);
  EXPECT_EQ(a.screenDpi, b.screenDpi);
  EXPECT_EQ(a.focusChanges, b.focusChanges);
  EXPECT_EQ(a.input.keys, b.input.keys);
  EXPECT_EQ(a.input.buttons, b.input.buttons);
  EXPECT_EQ(a.input.virtualButtons, b.input.virtualButtons);
  EXPECT_EQ(a.input.virtualAxes, b.input.virtualAxes);
  EXPECT_EQ(a.input.gamepadAxes, b.input.gamepadAxes);
  EXPECT_EQ(a.input.bindings, b.input.bindings);
  EXPECT_EQ(a.input.mousePosition, b.input.mousePosition);
  EXPECT_EQ(a.input.mouseDelta, b.input.mouseDelta);
  EXPECT_EQ(a.input.text, b.input.text);
  // Guards the indexing below when the counts differ. It leaves only this helper; the calling test
  // goes on to its next frame.
  ASSERT_EQ(a.input.touches.size(), b.input.touches.size());
  for (size_t i = 0; i < a.input.touches.size(); ++i) {
    EXPECT_EQ(a.input.touches[i].fingerId, b.input.touches[i].fingerId);
    EXPECT_EQ(a.input.touches[i].position, b.input.touches[i].position);
    EXPECT_EQ(a.input.touches[i].phase, b.input.touches[i].phase);
  }
}

// Writes the sample play in the order the writer is used: open, frames with their checks, finish.
// It uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
// value.
std::string Write(const test_support::TempDir& dir) {
  const std::string path = dir.File("play.rec");
  PlayWriter w;
  std::string error;
  EXPECT_TRUE(w.Open(path, Header(), error)) << error;
  const auto frames = Frames();
  for (size_t i = 0; i < frames.size(); ++i) {
    w.WriteFrame(frames[i]);
    // Checks follow the second and fourth frames, at i = 1 and i = 3, so the hashes end in 1 and
    // 3. The reader reports them at frames 2 and 4, the number of frames written by then.
    if (i % 2 == 1) w.WriteCheck(0xABCDEF0000000000ull + i);
  }
  EXPECT_TRUE(w.Finish(error)) << error;
  return path;
}

TEST(PlayFile, FramesHashesAndTheStartingPointComeBackAsWritten) {
  test_support::TempDir dir;
  const std::string path = Write(dir);
  PlayReader r;
  std::string error;
  ASSERT_TRUE(r.Open(path, error)) << error;
  EXPECT_EQ(r.header().build, "naval test");
  EXPECT_EQ(r.header().scene, "GamePlay");
  EXPECT_EQ(r.header().seed, 42u);
  EXPECT_TRUE(r.header().demo);
  EXPECT_EQ(r.header().demoLevels, 1u);
  EXPECT_EQ(r.header().store, Header().store);
  EXPECT_EQ(r.frameCount(), 4u);
  EXPECT_EQ(r.checks(), (std::vector<PlayCheck>{{2, 0xABCDEF0000000001ull}, {4, 0xABCDEF0000000003ull}}));
  const auto frames = Frames();
  PlayFrame f;
  for (const PlayFrame& expected : frames) {
    ASSERT_TRUE(r.Next(f));
    ExpectSame(f, expected);
  }
  EXPECT_FALSE(r.Next(f));
  // Quiet frames cost a few bytes each.
  EXPECT_LT(std::filesystem::file_size(path), 400u);
}

TEST(PlayFile, BadFilesGetOneLineNamingTheFault) {
  test_support::TempDir dir;
  const std::string good = ReadAll(Write(dir));
  std::string newer = good;
  newer[8] = 9;  // the version right after the magic
  std::string damaged = good;
  damaged[good.size() / 2] ^= 0x20;
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() - 7), "is cut short"},
      {"cut inside the header", good.substr(0, 12), "is cut short"},
      {"garbage after the end", good + std::string(13, '\x5a'), "has 13 bytes of garbage after its end record"},
      {"a newer version", newer, "was recorded in format version 9; this build reads up to version 2"},
      {"foreign", "GIF89a" + good, "is not a recorded play of this game"},
      {"empty", "", "is not a recorded play of this game"},
      {"damaged", damaged, "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("bad.rec");
    WriteAll(path, c.bytes);
    PlayReader r;
    std::string error;
    EXPECT_FALSE(r.Open(path, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// Recordings made before the demo pilot's level count was kept (format version 1) still play,
// as the three levels that pilot always played.
TEST(PlayFile, FilesOfTheFirstFormatVersionStillPlay) {
  test_support::TempDir dir;
  std::string bytes = ReadAll(Write(dir));
  // The same play as version 1 wrote it: no level count at the end of the header (one byte, a
  // header of fewer than 128 bytes), and the checksum over the bytes as they are now.
  ASSERT_EQ(bytes[8], 2);
  const auto headerSize = static_cast<unsigned char>(bytes[10]);
  ASSERT_LT(headerSize, 128);
  ASSERT_EQ(bytes[10 + headerSize], 1) << "the level count, last in the header";
  bytes.erase(10 + headerSize, 1);
  bytes[8] = 1;
  bytes[10] = static_cast<char>(headerSize - 1);
  const std::uint32_t crc = Crc32(bytes.substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
  const std::string path = dir.File("version1.rec");
  WriteAll(path, bytes);

  PlayReader r;
  std::string error;
  ASSERT_TRUE(r.Open(path, error)) << error;
  EXPECT_EQ(r.header().demoLevels, 3u);
  EXPECT_EQ(r.header().store, Header().store);
  EXPECT_EQ(r.frameCount(), 4u);
  PlayFrame f;
  for (const PlayFrame& expected : Frames()) {
    ASSERT_TRUE(r.Next(f));
    ExpectSame(f, expected);
  }
}

// The limit the reader enforces is the one the size limits name, to the byte.
TEST(PlayFile, FilesAboveTheLimitAreRefusedBeforeReading) {
  test_support::TempDir dir;
  const std::string path = dir.File("huge.rec");
  { std::ofstream create(path); }
  std::filesystem::resize_file(path, SizeLimits::kReplayFileBytes + 1);  // sparse: no disk used
  PlayReader r;
  std::string error;
  EXPECT_FALSE(r.Open(path, error));
  EXPECT_NE(error.find("above the 64 MiB limit"), std::string::npos) << error;
  std::filesystem::resize_file(path, SizeLimits::kReplayFileBytes);
  EXPECT_FALSE(r.Open(path, error));
  EXPECT_EQ(error.find("limit"), std::string::npos) << "at the limit the file is read (and is no play): " << error;
  EXPECT_FALSE(r.Open(dir.File("missing.rec"), error));
  EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
