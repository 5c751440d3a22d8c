#pragma once
// Code that runs when an animator enters, stays in or leaves a state. Each animator holds its own
// instances: the ones named in its controller file (made fresh whenever a controller is assigned) and
// the ones added in code with Animator::AddStateBehaviour.
//
// A behaviour type that controller files may name registers once, in its .cpp:
//   struct ChangeStateBool : engine::StateMachineBehaviour {
//     std::string stateName; bool state = false;
//     static void Reflect(engine::Reflector<ChangeStateBool>& r);   // the fields a file may set
//     void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo&, int) override;
//   };
//   #include "engine/anim/StateBehaviourImpl.h"
//   NAVAL_STATE_BEHAVIOUR(MTP::ChangeStateBool, "MTP.ChangeStateBool", MTP_ChangeStateBool)
//   void ChangeStateBool::Reflect(engine::Reflector<ChangeStateBool>& r) { r.Field("stateName", ...); }
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // Called during the animator's update, in the order: exits of the state left, then enters.
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // Every animator update while the state plays (after the enter of its first frame).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

  // Makes an instance from a type name and a JSON object of field values. `error` gets the reason
  // when it answers none (unknown type, bad field).
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const std::string& fieldsJson, std::string& error)>;
  static void Register(std::string typeName, Factory factory);
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName, const std::string& fieldsJson,
                                                       std::string& error);
};

}  // namespace engine
