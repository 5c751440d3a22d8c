/*
 * Checks which window fields a JSON settings file can change and what gets logged when one is
 * refused. Each table row pairs a file's text with the settings that must come out and a fragment
 * of the expected error. The parameterised test writes the text to a temporary file, loads it
 * while the log is captured and compares the fields. A refused field keeps its default while its
 * valid neighbours still apply. A file that does not exist is no error: the caller's defaults come
 * back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/desktop/WindowSettingsFile.h"

namespace engine {
namespace {

struct SettingsCase {
  const char* name;
  const char* json;
  WindowSettings expected;
  const char* error;  // fragment of the one error line, or empty for none
  friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

// The default title is the one expected from every file that sets no valid title.
WindowSettings Make(int w, int h, bool fullscreen, bool vsync, const char* title = "Naval") {
  WindowSettings s;
  s.width = w;
  s.height = h;
  s.fullscreen = fullscreen;
  s.vsync = vsync;
  s.title = title;
  return s;
}

class WindowSettingsFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(WindowSettingsFile, TakesValidFieldsAndNamesBadOnes) {
  const SettingsCase& c = GetParam();
  // One file per case and process: CTest runs the cases side by side.
  const std::string path = (std::filesystem::path(::testing::TempDir()) /
                            ("naval_window_" + std::string(c.name) + "_" + std::to_string(getpid()) + ".json"))
                               .string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before the load
  // below.
  std::ofstream(path) << c.json;
  // The capture must exist before the load to see its lines; the error counts below are read from
  // it even though the log is quiet.
  LogCapture log;
  Log::SetQuiet(true);
  const WindowSettings s = LoadWindowSettings(path);
  Log::SetQuiet(false);
  std::filesystem::remove(path);
  EXPECT_EQ(s.width, c.expected.width);
  EXPECT_EQ(s.height, c.expected.height);
  EXPECT_EQ(s.fullscreen, c.expected.fullscreen);
  EXPECT_EQ(s.vsync, c.expected.vsync);
  EXPECT_EQ(s.title, c.expected.title);
  // Looks at the first character, so an empty string means no error; the pointer itself must not
  // be null.
  if (*c.error) {
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasFragment(c.error)) << c.error;
    EXPECT_TRUE(log.HasFragment(path)) << "names the file";
  } else {
    EXPECT_EQ(log.ErrorCount(), 0);
  }
}

// In "too_small" the width of 10 is refused and stays 1280, while the height of 600 beside it is
// taken, giving 1280 x 600 and one line naming window.width.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowSettingsFile,
    ::testing::Values(
        SettingsCase{"full", R"({"window": {"width": 1920, "height": 1080, "fullscreen": true, "vsync": false, "title": "Sea"}})",
                     Make(1920, 1080, true, false, "Sea"), ""},
        SettingsCase{"other_sections_only", R"({"input": {"Fire1": "Mouse0"}})", Make(1280, 720, false, true), ""},
        SettingsCase{"partial", R"({"window": {"height": 900}})", Make(1280, 900, false, true), ""},
        SettingsCase{"too_small", R"({"window": {"width": 10, "height": 600}})", Make(1280, 600, false, true), "window.width"},
        SettingsCase{"fraction", R"({"window": {"height": 600.5}})", Make(1280, 720, false, true), "window.height"},
        SettingsCase{"flag_as_text", R"({"window": {"fullscreen": "yes", "width": 800}})", Make(800, 720, false, true),
                     "window.fullscreen"},
        SettingsCase{"window_not_object", R"({"window": [1280, 720]})", Make(1280, 720, false, true), "window must be an object"},
        SettingsCase{"broken_json", R"({"window": {"width": 1280,)", Make(1280, 720, false, true), "not a JSON object"},
        SettingsCase{"title_number", R"({"window": {"title": 5}})", Make(1280, 720, false, true), "window.title"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowSettingsFileMissing, GivesTheDefaultsQuietly) {
  LogCapture log;
  WindowSettings defaults;
  // Differs from the 1280 seen in the table, which proves that the defaults passed in are returned
  // and not the built-in ones.
  defaults.width = 640;
  EXPECT_EQ(LoadWindowSettings("/nonexistent/settings.json", defaults).width, 640);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
