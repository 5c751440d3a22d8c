/*
 * Turns the JSON text of an animator controller into an AnimatorController and hands it to the
 * asset system through a loader registered at start-up. FromJson parses the text, then reads
 * parameters, states and transitions in that order, because transitions are checked against the
 * names already collected. A shared Reader logs faults with their place in the file and leaves the
 * target value alone, so a faulty entry costs a default or that entry, not the whole controller.
 * Null comes back only when there is no file, no text or no JSON object at the root.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using nlohmann::json;

// Reads the keys of one file, reporting each fault once with its place and going on with defaults.
class Reader {
 public:
  explicit Reader(std::string where) : where_(std::move(where)) {}
  void Error(const std::string& at, const std::string& what) { Log::Error(where_ + ": " + at + ": " + what); }

  // Leaves `out` untouched when the key is absent or faulty, so the caller's initial value acts as
  // the default. `positive` still lets zero through: a length of 0 is accepted, -1 is reported and
  // the default stays.
  void Number(const json& obj, const char* key, float& out, const std::string& at, bool positive = false) {
    if (!obj.contains(key)) return;
    const json& v = obj[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || (positive && v.get<double>() < 0)) {
      Error(at + "." + key, positive ? "expected a number of zero or more" : "expected a number");
      return;
    }
    out = v.get<float>();
  }
  void Bool(const json& obj, const char* key, bool& out, const std::string& at) {
    if (!obj.contains(key)) return;
    if (!obj[key].is_boolean()) {
      Error(at + "." + key, "expected true or false");
      return;
    }
    out = obj[key].get<bool>();
  }
  // Returns true only when `out` was written. An optional key may hold an empty string, while a
  // required one counts "" as a fault. A missing key is reported at the enclosing object, a wrong
  // value at the key itself.
  bool String(const json& obj, const char* key, std::string& out, const std::string& at, bool required) {
    if (!obj.contains(key)) {
      if (required) Error(at, std::string("missing \"") + key + "\"");
      return false;
    }
    if (!obj[key].is_string() || (required && obj[key].get<std::string>().empty())) {
      Error(at + "." + key, "expected a name");
      return false;
    }
    out = obj[key].get<std::string>();
    return true;
  }
  // Null means nothing to read, whether the key is absent (silent) or not a list (reported). The
  // result points into `root` and must not outlive it.
  const json* List(const json& root, const char* key) {
    if (!root.contains(key)) return nullptr;
    if (!root[key].is_array()) {
      Error(key, "expected a list");
      return nullptr;
    }
    return &root[key];
  }

 private:
  std::string where_;
};

// Matching is case-sensitive, and `out` keeps its value when the name is unknown.
bool ParseParameterType(const std::string& s, AnimatorControllerParameterType& out) {
  if (s == "float") out = AnimatorControllerParameterType::Float;
  else if (s == "int") out = AnimatorControllerParameterType::Int;
  else if (s == "bool") out = AnimatorControllerParameterType::Bool;
  else if (s == "trigger") out = AnimatorControllerParameterType::Trigger;
  else return false;
  return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
  static const std::pair<const char*, AnimatorConditionMode> modes[] = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  for (const auto& [name, mode] : modes)
    if (s == name) {
      out = mode;
      return true;
    }
  return false;
}

void ReadParameters(Reader& r, const json& root, AnimatorController& c) {
  const json* list = r.List(root, "parameters");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& p = (*list)[i];
    std::string at = "parameters[" + std::to_string(i) + "]";
    if (!p.is_object()) {
      r.Error(at, "expected an object");
      continue;
    }
    AnimatorControllerParameter param;
    // String has already logged the reason, so the entry is dropped without a second message.
    if (!r.String(p, "name", param.name, at, true)) continue;
    // Stands when "type" is absent, and also when it is not a string, which String reports.
    std::string type = "float";
    r.String(p, "type", type, at, false);
    if (!ParseParameterType(type, param.type)) {
      r.Error(at + ".type", "\"" + type + "\" is not one of float, int, bool, trigger");
      continue;
    }
    // Checked before adding, so names stay unique and FindParameter has a single answer. The first
    // declaration wins even if the later one has another type.
    if (c.FindParameter(param.name)) {
      r.Error(at + ".name", "parameter \"" + param.name + "\" is declared twice; the first one counts");
      continue;
    }
    // A default of the wrong type is reported but the parameter is kept with its built-in default;
    // dropping it would also drop the transitions that test it. An int takes 2 but not 2.0, which
    // the parser stores as a floating-point number, while a float takes both.
    if (p.contains("default")) {
      const json& d = p["default"];
      bool isBool = param.type == AnimatorControllerParameterType::Bool ||
                    param.type == AnimatorControllerParameterType::Trigger;
      if (isBool && d.is_boolean()) param.defaultBool = d.get<bool>();
      else if (param.type == AnimatorControllerParameterType::Int && d.is_number_integer()) param.defaultInt = d.get<int>();
      else if (param.type == AnimatorControllerParameterType::Float && d.is_number() && std::isfinite(d.get<double>()))
        param.defaultFloat = d.get<float>();
      else r.Error(at + ".default", "does not match the type " + type);
    }
    c.parameters.push_back(std::move(param));
  }
}

void ReadStates(Reader& r, const json& root, AnimatorController& c) {
  const json* list = r.List(root, "states");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& s = (*list)[i];
    std::string at = "states[" + std::to_string(i) + "]";
    if (!s.is_object()) {
      r.Error(at, "expected an object");
      continue;
    }
    AnimatorState state;
    if (!r.String(s, "name", state.name, at, true)) continue;
    if (c.FindState(state.name)) {
      r.Error(at + ".name", "state \"" + state.name + "\" is declared twice; the first one counts");
      continue;
    }
    r.Number(s, "length", state.length, at, true);
    // Unlike the length, the speed may be negative.
    r.Number(s, "speed", state.speed, at);
    r.Bool(s, "loop", state.loop, at);
    if (s.contains("behaviours")) {
      const json& bs = s["behaviours"];
      if (!bs.is_array()) r.Error(at + ".behaviours", "expected a list");
      // The array test is repeated in the loop condition because size() also gives a count for
      // objects and plain values, and indexing those by number would throw.
      for (size_t k = 0; bs.is_array() && k < bs.size(); ++k) {
        std::string bat = at + ".behaviours[" + std::to_string(k) + "]";
        StateBehaviourDesc desc;
        if (!bs[k].is_object()) {
          r.Error(bat, "expected an object");
          continue;
        }
        if (!r.String(bs[k], "type", desc.type, bat, true)) continue;
        // Keeps the whole object as text, "type" included, so the behaviour's own fields are
        // carried along without being interpreted here.
        desc.fieldsJson = bs[k].dump();
        state.behaviours.push_back(std::move(desc));
      }
    }
    c.states.push_back(std::move(state));
  }
}

void ReadTransitions(Reader& r, const json& root, AnimatorController& c) {
  const json* list = r.List(root, "transitions");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& t = (*list)[i];
    std::string at = "transitions[" + std::to_string(i) + "]";
    if (!t.is_object()) {
      r.Error(at, "expected an object");
      continue;
    }
    AnimatorStateTransition tr;
    r.String(t, "from", tr.from, at, false);
    // An empty source stands for any state, the same as leaving "from" out. A state that is itself
    // called "Any" therefore cannot be named as a source.
    if (tr.from == "Any" || tr.from == "Any State") tr.from.clear();
    if (!r.String(t, "to", tr.to, at, true)) continue;
    // Both ends must name states that were kept, so a transition in the finished controller has no
    // dangling target. With states Idle and Walk, a transition to "Run" is reported and left out.
    if (!c.FindState(tr.to)) {
      r.Error(at + ".to", "no state \"" + tr.to + "\"");
      continue;
    }
    if (!tr.from.empty() && !c.FindState(tr.from)) {
      r.Error(at + ".from", "no state \"" + tr.from + "\"");
      continue;
    }
    // A faulty duration or exit time only falls back to its default; the transition itself
    // survives.
    r.Number(t, "duration", tr.duration, at, true);
    r.Bool(t, "hasExitTime", tr.hasExitTime, at);
    r.Number(t, "exitTime", tr.exitTime, at, true);
    bool ok = true;
    if (t.contains("conditions")) {
      const json& cs = t["conditions"];
      if (!cs.is_array()) {
        r.Error(at + ".conditions", "expected a list");
        ok = false;
      }
      for (size_t k = 0; ok && k < cs.size(); ++k) {
        std::string cat = at + ".conditions[" + std::to_string(k) + "]";
        AnimatorCondition cond;
        std::string mode = "If";
        // The object test comes first so that String runs only on objects. String logs its own
        // faults, which is why the branch below adds a message for the non-object case alone.
        if (!cs[k].is_object() || !r.String(cs[k], "parameter", cond.parameter, cat, true)) {
          if (!cs[k].is_object()) r.Error(cat, "expected an object");
          ok = false;
          break;
        }
        r.String(cs[k], "mode", mode, cat, false);
        if (!ParseMode(mode, cond.mode)) {
          r.Error(cat + ".mode", "\"" + mode + "\" is not one of If, IfNot, Greater, Less, Equals, NotEqual");
          ok = false;
          break;
        }
        // A parameter rejected earlier is missing here too. If "Speed" was declared with type
        // "double", ReadParameters dropped it, and a transition testing "Speed" is now dropped
        // with its own message.
        if (!c.FindParameter(cond.parameter)) {
          r.Error(cat + ".parameter", "no parameter \"" + cond.parameter + "\"");
          ok = false;
          break;
        }
        r.Number(cs[k], "threshold", cond.threshold, cat);
        tr.conditions.push_back(std::move(cond));
      }
    }
    // A transition with a broken condition would fire when it should not: it is left out entirely.
    if (ok) c.transitions.push_back(std::move(tr));
  }
}

// Maps an asset name to its JSON file under the "anim" kind. The name and path are passed on as
// the source, so they open each message logged while reading.
std::shared_ptr<Asset> LoadController(const std::string& name) {
  auto file = AssetFiles::PathFor(AnimatorController::AssetTypeName(), "anim", name + ".json");
  if (!file) return nullptr;
  auto text = AssetFiles::ReadText(*file);
  if (!text) return nullptr;
  return AnimatorController::FromJson(*text, "AnimatorController \"" + name + "\" (" + file->string() + ")");
}

// The initialiser exists for its side effect: it registers the loader during static
// initialisation, without a call from elsewhere. RegisterLoader must therefore be usable that
// early.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(AnimatorController::AssetTypeName(), &LoadController);
  return true;
}();

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
  return Assets::Load<AnimatorController>(name);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, const std::string& source) {
  // The last argument turns parser exceptions off, so malformed text gives a discarded value,
  // which is tested next.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error(source + ": not a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  Reader r(source);
  // The order matters: ReadTransitions looks up both states and parameters, so running it earlier
  // would reject valid transitions as naming unknown ones.
  ReadParameters(r, root, *c);
  ReadStates(r, root, *c);
  ReadTransitions(r, root, *c);
  if (root.contains("defaultState")) {
    if (!root["defaultState"].is_string() || !c->FindState(root["defaultState"].get<std::string>())) {
      r.Error("defaultState", "no state " + root["defaultState"].dump() + "; the first state is the default");
    } else {
      c->defaultState = root["defaultState"].get<std::string>();
    }
  }
  // Covers both an absent and a rejected "defaultState", so it has to follow that check. With
  // states Idle and Walk and a default of "Run", the error is logged and Idle is used. The name
  // stays empty only when there are no states.
  if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
  // Reported but not fatal: the caller still receives a controller, so a non-null result does not
  // promise a state to play.
  if (c->states.empty()) r.Error("states", "the controller has no states; its animators stay idle");
  return c;
}

// Exact, case-sensitive linear search; null when nothing matches. The pointer refers to an element
// of the controller's own list, so it holds only while the controller lives and its states are not
// added to or removed.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Follows the same rules as FindState, including how long the returned pointer stays valid.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorControllerParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
