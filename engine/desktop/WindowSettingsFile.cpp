/*
 * Reads the window and graphics sections of one JSON settings file, each through its own entry
 * point that opens and parses the file afresh. Values start from what the caller passed in and are
 * replaced only by entries that pass their checks, so a bad entry costs just itself. Parsing runs
 * without exceptions, and problems go to the log rather than to the caller. The graphics reader
 * stays silent about a broken file, so its message depends on the window reader being run on the
 * same path.
 */
#include "engine/desktop/WindowSettingsFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SizeLimits.h"

namespace engine {
namespace {

// On entry `out` already holds the default, which an absent or rejected field leaves untouched.
void ReadSize(const nlohmann::json& window, const char* field, int min, const std::string& path, int* out) {
  if (!window.contains(field)) return;
  const nlohmann::json& v = window[field];
  // The type test must come first, because get throws on a non-number. The range is checked as
  // long long so that a huge value is refused before it is narrowed to int. With min 320, 319 and
  // 16385 are refused, and so is 800.0, which JSON parses as a float.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 16384) {
    Log::Error("settings " + path + ": window." + field + " must be a whole number from " + std::to_string(min) +
               " to 16384, keeping " + std::to_string(*out));
    return;
  }
  *out = v.get<int>();
}

void ReadFlag(const nlohmann::json& window, const char* field, const std::string& path, bool* out) {
  if (!window.contains(field)) return;
  const nlohmann::json& v = window[field];
  if (!v.is_boolean()) {
    Log::Error("settings " + path + ": window." + field + " must be true or false, keeping " + (*out ? "true" : "false"));
    return;
  }
  *out = v.get<bool>();
}

}  // namespace

WindowSettings LoadWindowSettings(const std::string& path, const WindowSettings& defaults) {
  WindowSettings s = defaults;
  std::error_code ec;
  // With the error code overload a failed lookup returns false instead of throwing, so it counts
  // as a missing file.
  if (!std::filesystem::exists(path, ec)) return s;
  if (auto large = SizeLimits::FileSizeProblem(path, SizeLimits::kSettingsFileBytes)) {
    Log::Error("settings " + path + ": " + *large + ", using the default window");
    return s;
  }
  std::ifstream in(path);
  if (!in) {
    Log::Error("settings " + path + ": cannot be read, using the default window");
    return s;
  }
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("settings " + path + ": not a JSON object, using the default window");
    return s;
  }
  if (!root.contains("window")) return s;
  // On a const object, operator[] needs an existing key, hence the contains test before it.
  const nlohmann::json& window = root["window"];
  if (!window.is_object()) {
    Log::Error("settings " + path + ": window must be an object, using the default window");
    return s;
  }
  ReadSize(window, "width", 320, path, &s.width);
  ReadSize(window, "height", 240, path, &s.height);
  ReadFlag(window, "fullscreen", path, &s.fullscreen);
  ReadFlag(window, "vsync", path, &s.vsync);
  if (window.contains("title")) {
    if (window["title"].is_string()) s.title = window["title"].get<std::string>();
    else Log::Error("settings " + path + ": window.title must be text, keeping \"" + s.title + "\"");
  }
  return s;
}

// The match is exact and case-sensitive: "High" gives none.
std::optional<GraphicsQuality> GraphicsQualityFromName(std::string_view name) {
  if (name == "low") return GraphicsQuality::Low;
  if (name == "medium") return GraphicsQuality::Medium;
  if (name == "high") return GraphicsQuality::High;
  return std::nullopt;
}

GraphicsQuality LoadGraphicsQuality(const std::string& path, GraphicsQuality fallback) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return fallback;
  // An unreadable, oversized or malformed file is reported once, by the window part.
  if (SizeLimits::FileSizeProblem(path, SizeLimits::kSettingsFileBytes)) return fallback;
  std::ifstream in(path);
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("graphics")) return fallback;
  const nlohmann::json& g = root["graphics"];
  if (!g.is_object() || !g.contains("quality")) return fallback;
  const nlohmann::json& q = g["quality"];
  // A non-string value and an unknown word both fall through to the same error line.
  if (q.is_string())
    if (auto quality = GraphicsQualityFromName(q.get<std::string>())) return *quality;
  Log::Error("settings " + path + ": graphics.quality must be \"low\", \"medium\" or \"high\", keeping the default");
  return fallback;
}

}  // namespace engine
