#include "engine/platform/UserSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SizeLimits.h"
#include "engine/io/JsonText.h"
#include "engine/platform/MoveAside.h"

namespace engine {
namespace {

// The current World's settings: the file, and its object as read once (each game knows its own).
struct SettingsState {
  std::filesystem::path file;
  bool read = false;
  nlohmann::json root = nlohmann::json::object();
  // The file exists but could not be read at all (no permission): it is never written over.
  bool unreadable = false;
};
const PerWorld<SettingsState> kState;
SettingsState& State() { return kState.get(); }

// Reads the file into the state, once per file. A file that is too large or not a JSON object is
// reported once and moved aside, kept for whoever wants to mend it, and the game goes on with the
// defaults; the next change then writes a good file in its place.
SettingsState& Loaded() {
  SettingsState& s = State();
  if (s.read) return s;
  s.read = true;
  s.root = nlohmann::json::object();
  s.unreadable = false;
  std::error_code ec;
  if (s.file.empty() || !std::filesystem::exists(s.file, ec)) return s;
  const std::string where = "settings " + s.file.string();
  std::string problem;
  if (auto large = SizeLimits::FileSizeProblem(s.file, SizeLimits::kSettingsFileBytes);
      large && std::filesystem::is_regular_file(s.file, ec)) {
    problem = *large;
  } else {
    std::string text, error;
    if (!ReadTextFile(s.file, text, error, SizeLimits::kSettingsFileBytes)) {
      s.unreadable = true;
      Log::Error(where + " " + error + "; using the defaults, and changes are not saved");
      return s;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_discarded() && json.is_object()) {
      s.root = std::move(json);
      return s;
    }
    problem = "is not a JSON object";
  }
  std::string moveError;
  const std::string aside = MoveAside(s.file.string(), "broken", moveError);
  if (aside.empty()) {
    s.unreadable = true;
    Log::Error(where + " " + problem + " and cannot be moved aside (" + moveError +
               "); using the defaults, and changes are not saved");
    return s;
  }
  Log::Error(where + " " + problem + "; moved it to " + aside +
             " and using the defaults (the next change writes a new file)");
  return s;
}

// The result points into `root`, so the caller must keep that object alive while using it.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view section, std::string_view key) {
  auto s = root.find(std::string(section));
  if (s == root.end() || !s->is_object()) return nullptr;
  auto k = s->find(std::string(key));
  return k == s->end() ? nullptr : &*k;
}

bool Write(std::string_view section, std::string_view key, nlohmann::json value) {
  SettingsState& s = State();
  if (s.file.empty()) return true;
  if (s.read && s.unreadable) return false;  // said once when it was read
  // Read again, so that what another program wrote there since is kept too.
  s.read = false;
  Loaded();
  if (s.unreadable) return false;
  nlohmann::json& part = s.root[std::string(section)];
  if (!part.is_object()) part = nlohmann::json::object();
  part[std::string(key)] = std::move(value);
  std::error_code ec;
  std::filesystem::create_directories(s.file.parent_path(), ec);
  // Written aside and moved over, so a crash mid-write leaves the old file whole.
  const std::filesystem::path aside = s.file.string() + ".new";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << s.root.dump(2) << "\n";
    if (!out) {
      Log::Error("settings " + s.file.string() + ": cannot be written");
      return false;
    }
  }
  std::filesystem::rename(aside, s.file, ec);
  if (ec) {
    Log::Error("settings " + s.file.string() + ": cannot be written (" + ec.message() + ")");
    return false;
  }
  return true;
}

}  // namespace

void UserSettings::SetFile(std::filesystem::path file) {
  SettingsState& s = State();
  s = SettingsState{};
  s.file = std::move(file);
}
const std::filesystem::path& UserSettings::File() { return State().file; }

std::filesystem::path UserSettings::InputBindingsFile() {
  const std::filesystem::path& file = State().file;
  return file.empty() ? std::filesystem::path() : file.parent_path() / "input.json";
}

std::optional<double> UserSettings::GetNumber(std::string_view section, std::string_view key) {
  const SettingsState& s = Loaded();
  const nlohmann::json* v = Find(s.root, section, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    Log::Error("settings " + s.file.string() + ": " + std::string(section) + "." + std::string(key) +
               " must be a number; using the default");
    return std::nullopt;
  }
  return v->get<double>();
}

std::optional<bool> UserSettings::GetBool(std::string_view section, std::string_view key) {
  const SettingsState& s = Loaded();
  const nlohmann::json* v = Find(s.root, section, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    Log::Error("settings " + s.file.string() + ": " + std::string(section) + "." + std::string(key) +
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
