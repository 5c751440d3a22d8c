/*
 * Keeps single values in a JSON file, addressed by section and key. Nothing is cached: a getter
 * parses the file anew, and a setter reads it, changes one value and writes the whole object back.
 * Getters treat an unreadable file as having no value, while setters refuse to touch it. The path
 * is the one piece of state, held per World, and an empty path turns storage off.
 */
#include "engine/platform/UserSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine {
namespace {

// The current World's settings file: each game knows its own.
const PerWorld<std::filesystem::path> kFile;
// Hands out a reference, so SetFile assigns through it and later reads see the new path.
std::filesystem::path& FilePath() { return kFile.get(); }

// The file's object; none when it exists but cannot be read as one (`why` says what).
std::optional<nlohmann::json> Read(std::string* why) {
  const std::filesystem::path& file = FilePath();
  std::error_code ec;
  // No path or no file yet counts as an empty object, which lets the first Write create the file.
  if (file.empty() || !std::filesystem::exists(file, ec)) return nlohmann::json::object();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value. Valid JSON such as [1] is
  // refused too, since sections need an object at the root.
  if (json.is_discarded() || !json.is_object()) {
    if (why) *why = "is not a JSON object";
    return std::nullopt;
  }
  return json;
}

// The result points into `root`, so the caller must keep that object alive while using it.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view section, std::string_view key) {
  auto s = root.find(std::string(section));
  if (s == root.end() || !s->is_object()) return nullptr;
  auto k = s->find(std::string(key));
  return k == s->end() ? nullptr : &*k;
}

bool Write(std::string_view section, std::string_view key, nlohmann::json value) {
  const std::filesystem::path& file = FilePath();
  // Storage is off: reported as success, though nothing is kept.
  if (file.empty()) return true;
  std::string why;
  // Read again right before the change, so that values written by others since the last access are
  // carried over.
  std::optional<nlohmann::json> root = Read(&why);
  if (!root) {
    Log::Error("settings " + file.string() + " " + why + "; not changing it (" + std::string(section) + "." +
               std::string(key) + " is not saved)");
    return false;
  }
  // operator[] adds a null for a missing section, and the next line turns that null, or a value of
  // another type, into an object. {"audio": 3} thus loses its 3 when audio.music is set.
  nlohmann::json& s = (*root)[std::string(section)];
  if (!s.is_object()) s = nlohmann::json::object();
  s[std::string(key)] = std::move(value);
  std::error_code ec;
  // The error code is not looked at here; if the folder is missing, opening the stream below fails
  // and is reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and moved over, so a crash mid-write leaves the old file whole.
  const std::filesystem::path aside = file.string() + ".new";
  {
    // The inner block closes the stream before the rename, so the file being moved is no longer
    // open.
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << root->dump(2) << "\n";
    if (!out) {
      Log::Error("settings " + file.string() + ": cannot be written");
      return false;
    }
  }
  std::filesystem::rename(aside, file, ec);
  if (ec) {
    Log::Error("settings " + file.string() + ": cannot be written (" + ec.message() + ")");
    return false;
  }
  return true;
}

}  // namespace

void UserSettings::SetFile(std::filesystem::path file) { FilePath() = std::move(file); }
const std::filesystem::path& UserSettings::File() { return FilePath(); }

std::filesystem::path UserSettings::InputBindingsFile() {
  const std::filesystem::path& file = FilePath();
  return file.empty() ? std::filesystem::path() : file.parent_path() / "input.json";
}

// A missing section or key gives none silently; a value of the wrong type is logged.
std::optional<double> UserSettings::GetNumber(std::string_view section, std::string_view key) {
  std::optional<nlohmann::json> root = Read(nullptr);
  if (!root) return std::nullopt;
  const nlohmann::json* v = Find(*root, section, key);
  if (!v) return std::nullopt;
  // Integers pass as well: "effects": 1 is returned as 1.0.
  if (!v->is_number()) {
    Log::Error("settings " + FilePath().string() + ": " + std::string(section) + "." + std::string(key) +
               " must be a number; using the default");
    return std::nullopt;
  }
  return v->get<double>();
}

std::optional<bool> UserSettings::GetBool(std::string_view section, std::string_view key) {
  std::optional<nlohmann::json> root = Read(nullptr);
  if (!root) return std::nullopt;
  const nlohmann::json* v = Find(*root, section, key);
  if (!v) return std::nullopt;
  // JSON numbers are not converted, so 0 or 1 counts as a wrong type here.
  if (!v->is_boolean()) {
    Log::Error("settings " + FilePath().string() + ": " + std::string(section) + "." + std::string(key) +
               " must be true or false; using the default");
    return std::nullopt;
  }
  return v->get<bool>();
}

// Pass a finite value: the JSON library writes NaN and infinity as null, which GetNumber then
// rejects.
bool UserSettings::SetNumber(std::string_view section, std::string_view key, double value) {
  return Write(section, key, value);
}

bool UserSettings::SetBool(std::string_view section, std::string_view key, bool value) {
  return Write(section, key, value);
}

}  // namespace engine
