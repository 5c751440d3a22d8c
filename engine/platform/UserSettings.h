#pragma once
// The player's choices that are not progress: the settings file (JSON, by section), shared with the
// desktop front end, which reads its "window" section at start (engine/desktop/WindowSettingsFile.h).
//   { "window": {"fullscreen": true}, "audio": {"music": 0.8, "effects": 1} }
// The same folder holds the player's key and button bindings (InputBindingsFile).
//
// The file is read once, when a value is first asked for; every Set reads it again (keeping what
// another program wrote there since), changes the one key and writes it at once, keeping every
// other section and key as it was. A file that is not a JSON object, or larger than
// SizeLimits::kSettingsFileBytes, is reported once and moved aside to "<file>.broken-<time>"
// (nothing the player or another tool wrote is lost); the game plays with the defaults and the
// next change writes a good file. A file that cannot be read at all is never written over. With
// no file set (tests, headless runs) nothing is read or stored. The file belongs to the current
// World, like the rest of a game's state. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UserSettings {
 public:
  UserSettings() = delete;

  // The settings file; empty: none.
  static void SetFile(std::filesystem::path file);
  static const std::filesystem::path& File();
  // input.json beside the settings file; empty with no file.
  static std::filesystem::path InputBindingsFile();

  // A value of the right type, else none (a value of another type is reported once and ignored).
  static std::optional<double> GetNumber(std::string_view section, std::string_view key);
  static std::optional<bool> GetBool(std::string_view section, std::string_view key);
  // False (with an error line) when the file could not be written.
  static bool SetNumber(std::string_view section, std::string_view key, double value);
  static bool SetBool(std::string_view section, std::string_view key, bool value);
};

}  // namespace engine
