#pragma once
// Plays an AnimatorController on an object: parameters, the current state and its clock, cross-fades,
// state behaviours, a humanoid rig of named bone transforms and IK goals applied to those bones.
//
// Scene keys and defaults:
//   "runtimeAnimatorController": controller name (none: the animator idles, reports no state)
//   "avatar": avatar name (none: the built-in Humanoid names)   "speed": clock multiplier (1)
//   "updateMode": 0 game time, 1 physics (treated as game time), 2 real time (0)
//   "applyRootMotion": kept for scenes; root motion is never applied (false)
//
// Each frame, after Update and the routines, the AnimationSystem (AnimationSystem.h) updates every
// enabled animator: bones return to their rest pose, transitions are checked, the clock advances
// (dt x speed x state speed; scaled game time, so a time scale of 0 holds it), state behaviours run;
// then OnAnimatorMove() and OnAnimatorIK(0) are called on the components of the animator's object that
// override them, and the IK goals and look-at set there move the bones.
//
// Play and zero-length cross-fades switch state at once, so a query right after the call reports the
// new state at the asked time. A cross-fade with a duration starts a transition: the current state
// stays the old one (IsInTransition true, the target is GetNextAnimatorStateInfo) until the fade ends.
//
// Unknown parameter or state names give one warning line per animator and name; the call does nothing.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator final : public Component {
  NAVAL_COMPONENT(Animator, Component)

 public:
  Animator();
  ~Animator() override;

  // Assign freely; the animator starts the new controller's default state on its next use.
  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  std::shared_ptr<Avatar> avatar;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool applyRootMotion = false;

  // Stable 32-bit hash of a parameter or state name (the same everywhere, every run).
  static int StringToHash(std::string_view name);

  // ---- parameters ----
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Eases toward `value` (critically damped, smoothing time dampTime s) over deltaTime s.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  // A trigger stays set until a transition that tests it fires (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool HasParameter(std::string_view name) const;

  // ---- states ----
  // Jumps to a state at `normalizedTime` (0: its start). layer: -1 or 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Fades to a state over a part of the current state's length (0: switch at once).
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0);
  // Fades over `fixedDuration` seconds; the target starts `fixedTimeOffset` seconds in.
  void CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer = -1, float fixedTimeOffset = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being faded to (empty name when not in a transition).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // True when a controller is assigned and has at least one state.
  bool hasController() const;

  // ---- state behaviours ----
  void AddStateBehaviour(std::string stateName, std::shared_ptr<StateMachineBehaviour> behaviour);
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_)
      if (T* t = dynamic_cast<T*>(b.behaviour.get())) return t;
    return nullptr;
  }

  // ---- humanoid rig ----
  bool isHuman() const;
  // The bone's transform among this object's descendants (none when not mapped or not found).
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  // Re-reads the bones and their rest pose (after the model under the animator changed).
  void Rebind();

  // ---- IK (set inside OnAnimatorIK; applied to the bones right after it) ----
  void SetIKPosition(AvatarIKGoal goal, Vector3 worldPosition);
  void SetIKRotation(AvatarIKGoal goal, Quaternion worldRotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // 0..1
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  void SetLookAtPosition(Vector3 worldPosition);
  // weight: overall 0..1; bodyWeight: share taken by spine and chest; headWeight, eyesWeight: share of
  // head and eyes; clampWeight: 0 free .. 1 no turn at all beyond straight ahead (0.5 = 90 degrees).
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);

  // ---- driven by the AnimationSystem (tests may call them to step one animator) ----
  // Rest pose, transitions, clock and behaviours for `dt` seconds of the animator's own time base.
  void UpdateStates(float dt);
  // Moves the bones toward the IK goals and the look-at target by their weights. Goals and weights
  // persist until changed (a hand released by weight 0 stays released).
  void ApplyIK();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    std::string name;
    float f = 0;
    int i = 0;
    bool b = false;      // bools and triggers
    float velocity = 0;  // state of the damped SetFloat
  };
  struct Playing {
    const AnimatorState* state = nullptr;
    float time = 0;  // seconds of state time (already scaled by the speeds)
  };
  struct AttachedBehaviour {
    std::string stateName;
    std::shared_ptr<StateMachineBehaviour> behaviour;
    bool fromController = false;
  };
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  struct RestPose {
    Ref<Transform> bone;
    Vector3 localPosition;
    Quaternion localRotation;
  };
  enum class Phase { Enter, Update, Exit };

  // Applies a newly assigned controller or avatar (the fields are public, so this runs on every use).
  void Sync() const;
  Param* FindParam(int id, AnimatorControllerParameterType type, std::string_view name) const;
  void WarnOnce(const std::string& text) const;
  const AnimatorState* StateOrWarn(std::string_view name, int layer) const;
  void Switch(const AnimatorState* state, float time);
  void Fade(const AnimatorState* state, float duration, float time);
  void CheckTransitions();
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void Notify(const Playing& p, Phase phase);
  AnimatorStateInfo Describe(const Playing& p) const;
  void RestoreRestPose() const;
  void ResetBones() const;
  Transform* Bone(HumanBodyBones bone) const;
  void SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end);
  void SolveLookAt();

  mutable std::shared_ptr<AnimatorController> bound_;
  mutable std::map<int, Param> params_;
  mutable Playing current_;
  mutable Playing next_;          // target of the running fade
  mutable float fadeDuration_ = 0;
  mutable float fadeElapsed_ = 0;
  mutable bool inTransition_ = false;
  mutable bool currentEntered_ = false;  // OnStateEnter of current_ has run
  mutable bool nextEntered_ = false;
  mutable std::vector<Playing> pendingExits_;  // states left outside an update, told on the next one
  mutable std::vector<AttachedBehaviour> behaviours_;
  mutable std::vector<std::string> warned_;
  mutable std::shared_ptr<Avatar> boundAvatar_;
  mutable std::array<Ref<Transform>, kHumanBoneSlots> bones_;
  mutable std::vector<RestPose> rest_;
  std::array<Goal, 4> goals_;
  Vector3 lookAtPosition_;
  float lookAtWeight_ = 0, lookAtBody_ = 0, lookAtHead_ = 1, lookAtEyes_ = 0, lookAtClamp_ = 0.5f;
};

}  // namespace engine
