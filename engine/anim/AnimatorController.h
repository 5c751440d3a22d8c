#pragma once
// A state machine of animations (layer 0): states with a length, parameters, transitions between
// states and the behaviours attached to states. Headless there are no poses: a state is its clock.
//
// Loaded by name from assets/anim/<name>.json ("SwimmingAnimator", "TPSAnimatorContoller"):
//   {
//     "defaultState": "Idle",                        // the first state when absent
//     "parameters": [ {"name": "onGround", "type": "bool", "default": true},
//                     {"name": "forward", "type": "float"}, {"name": "weaponType", "type": "int"},
//                     {"name": "Jump", "type": "trigger"} ],
//     "states": [ {"name": "Idle", "length": 2.0, "loop": true, "speed": 1,
//                  "behaviours": [ {"type": "MTP.ChangeStateBool", "stateName": "x", "state": true} ]} ],
//     "transitions": [ {"from": "Idle", "to": "Run", "duration": 0.1,          // "from": "Any" or omitted: any state
//                       "hasExitTime": false, "exitTime": 1,
//                       "conditions": [ {"parameter": "forward", "mode": "Greater", "threshold": 0.1} ]} ]
//   }
// State keys: "length" seconds at speed 1 (1; 0 for a state without motion, over as soon as it
// starts), "loop" (false), "speed" (1). Transition "duration" is
// in seconds. Condition modes: "If", "IfNot" (bool and trigger), "Greater", "Less" (float, int),
// "Equals", "NotEqual" (int). A fault in the file gives one error line naming the file and the entry;
// a file that cannot be read at all yields no controller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorStateTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float duration = 0;                         // seconds of cross-fade
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state from which it may fire
};

// A behaviour attached to a state in the file: its registered type name and its field values (JSON
// object text), turned into one instance per animator (see StateMachineBehaviour.h).
struct StateBehaviourDesc {
  std::string type;
  std::string fieldsJson = "{}";
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  float speed = 1;
  std::vector<StateBehaviourDesc> behaviours;
};

class AnimatorController : public Asset {
 public:
  static const char* AssetTypeName() { return "AnimatorController"; }
  // Assets::Load under this type: cached, one error line naming it when missing.
  static std::shared_ptr<AnimatorController> Load(const std::string& name);
  // Reads controller JSON text; `source` names it in error lines. None when it cannot be read at all.
  static std::shared_ptr<AnimatorController> FromJson(const std::string& text, const std::string& source);

  std::string defaultState;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorControllerParameter* FindParameter(std::string_view name) const;
};

// The name game code knows the asset by.
using RuntimeAnimatorController = AnimatorController;

}  // namespace engine
