/*
 * Builds, reads, checks and writes the table of bindings that InputSystem plays from. Load turns a
 * file into JSON, Parse walks its list, and ParseAxis fills one AxisBinding per entry through a
 * FieldReader, stopping at the first error, which sends Load back to Defaults. LoadForPlayer then
 * joins the player's table with the shipped one by name. ToJson and Save go the other way, leaving
 * out values that a reader would fill in anyway, so the per-type starting values in ParseAxis and
 * ToJson have to stay equal.
 */
#include "engine/input/InputSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SizeLimits.h"
#include "engine/io/JsonText.h"
#include "engine/platform/UserSettings.h"
#include "engine/input/KeyNames.h"

namespace engine {
namespace {

AxisBinding Keys(std::string name, std::string positive, std::string negative = {}, std::string altPositive = {},
                 std::string altNegative = {}) {
  AxisBinding b;
  b.name = std::move(name);
  b.positive = std::move(positive);
  b.negative = std::move(negative);
  b.altPositive = std::move(altPositive);
  b.altNegative = std::move(altNegative);
  return b;
}

// A button: reaches full value at once and drops at once.
AxisBinding Button(std::string name, std::string positive, std::string altPositive = {}) {
  AxisBinding b = Keys(std::move(name), std::move(positive), {}, std::move(altPositive));
  // At 1000 units per second even a 5 ms frame may move the value by 5, more than the whole way
  // from 0 to 1.
  b.gravity = 1000;
  b.sensitivity = 1000;
  return b;
}

// Gravity is 0 because UpdateAxes takes mouse and gamepad values straight from the device, with no
// falling back. ParseAxis starts these types the same way, so ToJson leaves it out.
AxisBinding Source(std::string name, AxisType type, std::string axis, float sensitivity, float dead) {
  AxisBinding b;
  b.name = std::move(name);
  b.type = type;
  b.axis = std::move(axis);
  b.sensitivity = sensitivity;
  b.dead = dead;
  b.gravity = 0;
  return b;
}

// Reads optional fields of one JSON entry. Each reader returns true and leaves its output alone
// when the field is absent, so the caller puts the default there first; a field of the wrong kind
// returns false with the error set. That lets calls be chained with || and stop at the first bad
// field.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& entry, std::string path, std::string& error)
      : entry_(entry), path_(std::move(path)), error_(error) {}

  // Keeps the first message if one is already there and returns false, so a caller can return its
  // result directly. An empty key names the entry itself: path axes[2] gives "axes[2]: expected an
  // object, got array".
  bool Fail(const std::string& key, const std::string& what) {
    if (error_.empty()) error_ = path_ + (key.empty() ? "" : "." + key) + ": " + what;
    return false;
  }
  bool String(const char* key, std::string& out) {
    auto it = entry_.find(key);
    if (it == entry_.end()) return true;
    if (!it->is_string()) return Fail(key, std::string("expected a string, got ") + it->type_name());
    out = it->get<std::string>();
    return true;
  }
  bool KeyName(const char* key, std::string& out) {
    if (!String(key, out)) return false;
    if (!out.empty() && !KeyNames::IsKey(out)) return Fail(key, "unknown key \"" + out + "\"");
    return true;
  }
  bool Number(const char* key, float& out, float lo, float hi) {
    auto it = entry_.find(key);
    if (it == entry_.end()) return true;
    if (!it->is_number()) return Fail(key, std::string("expected a number, got ") + it->type_name());
    // The range check runs on the double, before narrowing to float. NaN compares false against
    // both bounds, so it needs the isfinite test to be refused.
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
      std::ostringstream s;
      s << "value " << v << " is outside " << lo << ".." << hi;
      return Fail(key, s.str());
    }
    out = static_cast<float>(v);
    return true;
  }
  bool Bool(const char* key, bool& out) {
    auto it = entry_.find(key);
    if (it == entry_.end()) return true;
    if (!it->is_boolean()) return Fail(key, std::string("expected true or false, got ") + it->type_name());
    out = it->get<bool>();
    return true;
  }

 private:
  const nlohmann::json& entry_;
  std::string path_;
  std::string& error_;
};

bool ParseAxis(const nlohmann::json& e, const std::string& path, AxisBinding& b, std::string& error) {
  FieldReader r(e, path, error);
  // This has to come before the loop below, since key() of a JSON iterator throws for anything but
  // an object.
  if (!e.is_object()) return r.Fail("", std::string("expected an object, got ") + e.type_name());
  static const char* kKnown[] = {"name",     "type",        "positive",    "negative",    "altPositive", "altNegative",
                                 "gravity",  "sensitivity", "dead",        "snap",        "invert",      "axis"};
  // Refusing unknown names turns a misspelled field into an error instead of a setting that is
  // quietly ignored.
  for (auto it = e.begin(); it != e.end(); ++it) {
    bool known = false;
    for (const char* k : kKnown) known = known || it.key() == k;
    if (!known) return r.Fail(it.key(), "unknown field");
  }
  if (!r.String("name", b.name)) return false;
  if (b.name.empty()) return r.Fail("name", "missing or empty");
  // The type is settled before the numbers are read, because it changes what they start from. A
  // mouse entry without "sensitivity" gets 0.1, and one that says 0.5 overwrites that below.
  std::string type = "keys";
  if (!r.String("type", type)) return false;
  if (type == "keys") {
    b.type = AxisType::Keys;
  } else if (type == "mouse") {
    b.type = AxisType::Mouse;
    b.sensitivity = 0.1f;
    b.gravity = 0;
  } else if (type == "gamepad") {
    b.type = AxisType::Gamepad;
    b.sensitivity = 1;
    b.gravity = 0;
  } else {
    return r.Fail("type", "expected \"keys\", \"mouse\" or \"gamepad\", got \"" + type + "\"");
  }
  if (!r.KeyName("positive", b.positive) || !r.KeyName("negative", b.negative) ||
      !r.KeyName("altPositive", b.altPositive) || !r.KeyName("altNegative", b.altNegative))
    return false;
  // A dead zone stays below 1 because UpdateAxes divides by 1 - dead for gamepad axes; at the
  // limit of 0.99 the divisor is about 0.01.
  if (!r.Number("gravity", b.gravity, 0, 1e6f) || !r.Number("sensitivity", b.sensitivity, 0, 1e6f) ||
      !r.Number("dead", b.dead, 0, 0.99f) || !r.Bool("snap", b.snap) || !r.Bool("invert", b.invert))
    return false;
  if (!r.String("axis", b.axis)) return false;
  // A missing axis is still empty here and fails the check as well. For the keys type the name is
  // stored unchecked.
  if (b.type == AxisType::Mouse && b.axis != "X" && b.axis != "Y" && b.axis != "ScrollWheel")
    return r.Fail("axis", "expected \"X\", \"Y\" or \"ScrollWheel\" for a mouse axis, got \"" + b.axis + "\"");
  if (b.type == AxisType::Gamepad && !KeyNames::IsGamepadAxis(b.axis))
    return r.Fail("axis", "unknown gamepad axis \"" + b.axis + "\"");
  return true;
}

}  // namespace

InputSettings InputSettings::Defaults() {
  InputSettings s;
  auto& a = s.axes;
  AxisBinding h = Keys("Horizontal", "RightArrow", "LeftArrow", "D", "A");
  h.snap = true;
  AxisBinding v = Keys("Vertical", "UpArrow", "DownArrow", "W", "S");
  v.snap = true;
  a.push_back(h);
  a.push_back(v);
  a.push_back(Source("Horizontal", AxisType::Gamepad, "GamepadLeftX", 1, 0.19f));
  a.push_back(Source("Vertical", AxisType::Gamepad, "GamepadLeftY", 1, 0.19f));
  // An entry has room for two positive keys, so a button with four of them takes two entries of
  // the same name.
  a.push_back(Button("Fire1", "LeftControl", "Mouse0"));
  a.push_back(Button("Fire1", "GamepadA", "GamepadRightShoulder"));
  a.push_back(Button("Fire2", "LeftAlt", "Mouse1"));
  a.push_back(Button("Fire2", "GamepadB", "GamepadLeftShoulder"));
  a.push_back(Button("Fire3", "LeftShift", "Mouse2"));
  a.push_back(Button("Fire3", "GamepadX"));
  a.push_back(Keys("Throttle", "E", "Q"));
  a.push_back(Source("Throttle", AxisType::Gamepad, "GamepadRightTrigger", 1, 0.1f));
  // The left trigger shares the name with its sign flipped. A trigger value of 0.55 becomes (0.55
  // - 0.1) / 0.9 = 0.5 and reads as -0.5; with both triggers pulled, the larger magnitude wins.
  AxisBinding astern = Source("Throttle", AxisType::Gamepad, "GamepadLeftTrigger", 1, 0.1f);
  astern.invert = true;
  a.push_back(astern);
  a.push_back(Button("Jump", "Space", "GamepadY"));
  a.push_back(Button("Shoot", "F", "GamepadRightShoulder"));
  a.push_back(Button("Transform", "T", "GamepadBack"));
  a.push_back(Button("SwitchWeapon", "Tab", "GamepadDpadRight"));
  a.push_back(Source("Mouse X", AxisType::Mouse, "X", 0.1f, 0));
  a.push_back(Source("Mouse Y", AxisType::Mouse, "Y", 0.1f, 0));
  a.push_back(Source("Mouse X", AxisType::Gamepad, "GamepadRightX", 1, 0.19f));
  a.push_back(Source("Mouse Y", AxisType::Gamepad, "GamepadRightY", 1, 0.19f));
  a.push_back(Source("Mouse ScrollWheel", AxisType::Mouse, "ScrollWheel", 0.1f, 0));
  a.push_back(Button("Submit", "Return", "KeypadEnter"));
  a.push_back(Button("Submit", "GamepadA"));
  a.push_back(Button("Cancel", "Escape", "GamepadB"));
  return s;
}

bool InputSettings::Parse(const nlohmann::json& json, InputSettings& out, std::string& error) {
  // FieldReader::Fail keeps a message it finds, so one left from an earlier call would hide the
  // new one.
  error.clear();
  if (!json.is_object()) {
    error = std::string("expected an object with \"axes\", got ") + json.type_name();
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "axes") {
      error = it.key() + ": unknown field";
      return false;
    }
  auto axes = json.find("axes");
  if (axes == json.end() || !axes->is_array()) {
    error = "axes: expected a list of axes";
    return false;
  }
  // Entries gather in a local table that replaces the output once all of them have been read, so
  // an error at the last entry changes nothing. An empty list is accepted and gives a table
  // without bindings.
  InputSettings parsed;
  for (size_t i = 0; i < axes->size(); ++i) {
    AxisBinding b;
    if (!ParseAxis((*axes)[i], "axes[" + std::to_string(i) + "]", b, error)) return false;
    parsed.axes.push_back(std::move(b));
  }
  out = std::move(parsed);
  return true;
}

std::filesystem::path InputSettings::DefaultFile() { return Assets::Root() / "settings" / "input.json"; }

std::filesystem::path InputSettings::PlayerFile() {
  const std::filesystem::path own = UserSettings::InputBindingsFile();
  std::error_code ec;
  if (!own.empty() && std::filesystem::exists(own, ec)) return own;
  return DefaultFile();
}

InputSettings InputSettings::LoadForPlayer() {
  InputSettings shipped = Load(DefaultFile());
  const std::filesystem::path own = PlayerFile();
  if (own == DefaultFile()) return shipped;
  InputSettings mine = Load(own);
  // The names are collected before anything is added. Checking against the growing table would
  // take just the first of several shipped entries: if the player's file lacks "Fire1", its second
  // entry would be dropped once the first was in. A name the player's file does have keeps that
  // file's entries alone.
  std::vector<std::string> named;
  for (const AxisBinding& b : mine.axes) named.push_back(b.name);
  for (const AxisBinding& b : shipped.axes)
    if (std::find(named.begin(), named.end(), b.name) == named.end()) mine.axes.push_back(b);
  return mine;
}

nlohmann::json InputSettings::ToJson() const {
  nlohmann::json axesOut = nlohmann::json::array();
  for (const AxisBinding& b : axes) {
    // A fresh entry of the same type, for leaving out what is as it would be read anyway.
    AxisBinding fresh;
    nlohmann::json e;
    e["name"] = b.name;
    if (b.type == AxisType::Mouse) {
      e["type"] = "mouse";
      fresh.sensitivity = 0.1f;
      fresh.gravity = 0;
    } else if (b.type == AxisType::Gamepad) {
      e["type"] = "gamepad";
      fresh.sensitivity = 1;
      fresh.gravity = 0;
    }
    const std::pair<const char*, const std::string*> keys[] = {
        {"positive", &b.positive}, {"negative", &b.negative}, {"altPositive", &b.altPositive}, {"altNegative", &b.altNegative}};
    for (const auto& [key, value] : keys)
      if (!value->empty()) e[key] = *value;
    if (b.gravity != fresh.gravity) e["gravity"] = b.gravity;
    if (b.sensitivity != fresh.sensitivity) e["sensitivity"] = b.sensitivity;
    if (b.dead != fresh.dead) e["dead"] = b.dead;
    if (b.snap) e["snap"] = true;
    if (b.invert) e["invert"] = true;
    if (!b.axis.empty()) e["axis"] = b.axis;
    axesOut.push_back(std::move(e));
  }
  return nlohmann::json{{"axes", std::move(axesOut)}};
}

bool InputSettings::Save(const std::filesystem::path& file) const {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path aside = file.string() + ".new";
  {
    // Writing beside the target keeps the old file whole if this fails, and the block closes the
    // stream before the rename.
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << "\n";
    if (!out) {
      Log::Error("Input settings " + file.string() + ": cannot be written");
      return false;
    }
  }
  std::filesystem::rename(aside, file, ec);
  if (ec) {
    Log::Error("Input settings " + file.string() + ": cannot be written (" + ec.message() + ")");
    return false;
  }
  return true;
}

InputSettings InputSettings::Load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Defaults();
  const std::string where = "Input settings " + file.string() + ": ";
  // A table of bindings is a few kilobytes: a huge file is refused before it is read.
  std::string text, error;
  if (!ReadTextFile(file, text, error, SizeLimits::kSettingsFileBytes)) {
    Log::Error(where + error + "; using the built-in bindings");
    return Defaults();
  }
  // With exceptions off, bad JSON comes back as a discarded value, which has to be tested before
  // Parse sees it.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    Log::Error(where + "not valid JSON; using the built-in bindings");
    return Defaults();
  }
  InputSettings s;
  if (!Parse(json, s, error)) {
    Log::Error(where + error + "; using the built-in bindings");
    return Defaults();
  }
  return s;
}

}  // namespace engine
