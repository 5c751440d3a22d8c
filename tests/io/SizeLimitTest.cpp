// Files past their size limit are refused before a byte is read: one line names the file and
// the limit, and the game stays where it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "IoFixture.h"
#include "engine/core/Log.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/SizeLimits.h"

using namespace engine;

namespace {

class SizeLimit : public iotest::AssetsFolder {
 protected:
  // A file of `bytes` that takes no disk space: reading it would still cost the memory.
  void WriteSparse(const std::string& relative, std::uintmax_t bytes) {
    Write(relative, "{\"objects\": []}");
    std::filesystem::resize_file(root / relative, bytes);
  }
};

TEST_F(SizeLimit, HugeSceneAndTemplateFilesAreRefusedUnread) {
  WriteSparse("scenes/Huge.json", 200 * SizeLimits::kMegabyte);
  WriteSparse("prefabs/Whale.json", SizeLimits::kSceneFileBytes + 1);
  Write("scenes/Pod.json", R"({"objects": [{"template": "Whale"}]})");
  LogCapture capture;
  Log::SetQuiet(true);
  EXPECT_FALSE(Load("Huge"));
  EXPECT_FALSE(Load("Pod"));
  Log::SetQuiet(false);
  EXPECT_TRUE(capture.Has("assets/scenes/Huge.json: larger than 16 MB (200 MB); not read")) << capture.Lines()[0].text;
  EXPECT_TRUE(capture.HasFragment("assets/prefabs/Whale.json: larger than 16 MB (16.0 MB); not read"));
}

// Settings, materials and animations are read whole too, and remote documents kept in files.
TEST_F(SizeLimit, HugeDataFilesAndRemoteDocumentsAreRefusedUnread) {
  WriteSparse("settings/input.json", 200 * SizeLimits::kMegabyte);
  Write("settings/small.json", "{}");
  Write("remote.json", std::string(SizeLimits::kRemoteDocumentBytes + 1, ' '));
  LogCapture capture;
  Log::SetQuiet(true);
  EXPECT_EQ(AssetFiles::ReadText(root / "settings/input.json"), std::nullopt);
  EXPECT_EQ(AssetFiles::ReadText(root / "settings/small.json"), "{}");
  EXPECT_EQ(AssetFiles::ReadText(root / "remote.json", SizeLimits::kRemoteDocumentBytes), std::nullopt);
  Log::SetQuiet(false);
  EXPECT_TRUE(capture.Has("assets/settings/input.json: larger than 16 MB (200 MB); not read"));
  EXPECT_TRUE(capture.Has("assets/remote.json: larger than 1 MB (1.0 MB); not read"));
}

TEST(SizeLimits, DescribeTheLimitAndTheSize) {
  EXPECT_EQ(SizeLimits::SizeProblem(SizeLimits::kSceneFileBytes, SizeLimits::kSceneFileBytes), std::nullopt);
  EXPECT_EQ(SizeLimits::SizeProblem(3 * SizeLimits::kMegabyte / 2, SizeLimits::kRemoteDocumentBytes),
            "larger than 1 MB (1.5 MB)");
  EXPECT_EQ(SizeLimits::DescribeBytes(900), "900 bytes");
  EXPECT_EQ(SizeLimits::FileSizeProblem("/no/such/file", 10), "cannot be read");
}

}  // namespace
