/*
 * Plays a controller's states on a clock, tells state behaviours of enter, update and exit, and
 * bends the bones toward IK goals. The controller is bound lazily: accessors call Sync first, so
 * assigning the field takes effect at the next call or update. Requests to play or fade change
 * only the bookkeeping; UpdateStates later delivers the enters and exits. Each frame UpdateStates
 * must run before ApplyIK, because it puts the bones back to their rest pose and IK then bends
 * them from there. Bones are found by name on first use, and their pose at that moment becomes the
 * rest pose.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

NAVAL_REFLECT(Animator) {
  r.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
      .Field("avatar", &Animator::avatar)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("applyRootMotion", &Animator::applyRootMotion);
}

namespace {
using Type = AnimatorControllerParameterType;

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float: return "float";
    case Type::Int: return "int";
    case Type::Bool: return "bool";
    case Type::Trigger: return "trigger";
  }
  return "?";
}

// Depth first, so with duplicate names the first match in child order wins, even one deeper than a
// later sibling. The root itself is not tested.
Transform* FindDescendant(Transform* root, const std::string& name) {
  for (Transform* child : root->children()) {
    if (child->gameObject()->name == name) return child;
    if (Transform* t = FindDescendant(child, name)) return t;
  }
  return nullptr;
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Remembers the full text, so a call repeated every frame logs one line per animator, while
// another parameter or state name still gets its own.
void Animator::WarnOnce(const std::string& text) const {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::Warning("Animator on '" + gameObject()->name + "': " + text);
}

// ---- [controller] ---------------------------------------------------------------------------

void Animator::Sync() const {
  // Runs on nearly every access, so the usual case must be this one comparison. Code that sets the
  // controller and then a parameter in the same frame relies on it: the parameter set is already
  // the new one.
  if (runtimeAnimatorController == bound_) return;
  bound_ = runtimeAnimatorController;
  // A new controller starts over, as when an animator first wakes: parameters at their defaults, the
  // default state from its beginning, fresh behaviour instances from the file.
  params_.clear();
  // Exits still owed to the old controller's states are dropped, not delivered: they refer to
  // states of a controller that is being let go.
  pendingExits_.clear();
  inTransition_ = false;
  current_ = {};
  currentEntered_ = false;
  // Behaviours added by code through AddStateBehaviour stay attached across controllers and are
  // matched by state name again.
  std::erase_if(behaviours_, [](const AttachedBehaviour& b) { return b.fromController; });
  if (!bound_) return;
  for (const AnimatorControllerParameter& p : bound_->parameters) {
    Param param;
    param.type = p.type;
    param.name = p.name;
    param.f = p.defaultFloat;
    param.i = p.defaultInt;
    param.b = p.defaultBool;
    params_[StringToHash(p.name)] = param;
  }
  // Only recorded here; its enter is told in the next UpdateStates.
  current_.state = bound_->FindState(bound_->defaultState);
  for (const AnimatorState& s : bound_->states)
    for (const StateBehaviourDesc& d : s.behaviours) {
      std::string error;
      std::shared_ptr<StateMachineBehaviour> b = StateMachineBehaviour::Create(d.type, d.fieldsJson, error);
      if (!error.empty())
        Log::Error("AnimatorController \"" + bound_->name + "\": state \"" + s.name + "\": behaviour " + d.type + ": " +
                   error);
      if (b) behaviours_.push_back({s.name, std::move(b), true});
    }
}

// True only when there is a state to play, so a controller whose default state is not found counts
// as none.
bool Animator::hasController() const {
  Sync();
  return current_.state != nullptr;
}

// ---- [parameters] ---------------------------------------------------------------------------

Animator::Param* Animator::FindParam(int id, Type type, std::string_view name) const {
  Sync();
  if (!bound_) return nullptr;  // no controller: the missing asset was reported when it was loaded
  auto it = params_.find(id);
  std::string label = name.empty() ? "hash " + std::to_string(id) : "'" + std::string(name) + "'";
  if (it == params_.end()) {
    WarnOnce("parameter " + label + " does not exist");
    return nullptr;
  }
  // Bools and triggers share the same flag and may be used through each other's calls: SetBool on
  // a trigger works, but a float asked for as an int is refused with a warning.
  bool boolish = (type == Type::Bool || type == Type::Trigger) &&
                 (it->second.type == Type::Bool || it->second.type == Type::Trigger);
  if (it->second.type != type && !boolish) {
    WarnOnce("parameter " + label + " is a " + TypeName(it->second.type) + ", not a " + TypeName(type));
    return nullptr;
  }
  return &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(StringToHash(name), Type::Bool, name)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (Param* p = FindParam(id, Type::Bool, {})) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  Param* p = FindParam(StringToHash(name), Type::Bool, name);
  return p && p->b;
}
bool Animator::GetBool(int id) const {
  Param* p = FindParam(id, Type::Bool, {});
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(StringToHash(name), Type::Int, name)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (Param* p = FindParam(id, Type::Int, {})) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  Param* p = FindParam(StringToHash(name), Type::Int, name);
  return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
  Param* p = FindParam(id, Type::Int, {});
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(StringToHash(name), Type::Float, name)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (Param* p = FindParam(id, Type::Float, {})) p->f = value;
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Param* p = FindParam(StringToHash(name), Type::Float, name);
  if (!p) return;
  // Without a damp time the value is set at once. Otherwise each call moves it one step closer,
  // with the speed kept in the parameter between calls, so the caller must repeat the call every
  // frame to arrive.
  if (dampTime <= 0) p->f = value;
  else p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  Param* p = FindParam(id, Type::Float, {});
  if (!p) return;
  if (dampTime <= 0) p->f = value;
  else p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}
float Animator::GetFloat(std::string_view name) const {
  Param* p = FindParam(StringToHash(name), Type::Float, name);
  return p ? p->f : 0;
}
float Animator::GetFloat(int id) const {
  Param* p = FindParam(id, Type::Float, {});
  return p ? p->f : 0;
}
// The flag stays up until a transition that tests it is taken or ResetTrigger clears it. Set
// during a fade, it waits, since transitions are not checked until the fade ends.
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(StringToHash(name), Type::Trigger, name)) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (Param* p = FindParam(id, Type::Trigger, {})) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(StringToHash(name), Type::Trigger, name)) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (Param* p = FindParam(id, Type::Trigger, {})) p->b = false;
}
bool Animator::HasParameter(std::string_view name) const {
  Sync();
  return params_.count(StringToHash(name)) > 0;
}

// ---- [states] -------------------------------------------------------------------------------

const AnimatorState* Animator::StateOrWarn(std::string_view name, int layer) const {
  Sync();
  if (!bound_) return nullptr;
  // Layer -1 stands for "no particular layer" and is accepted like 0.
  if (layer != -1 && layer != 0) {
    WarnOnce("layer " + std::to_string(layer) + " does not exist (controllers have layer 0 only)");
    return nullptr;
  }
  const AnimatorState* s = bound_->FindState(name);
  if (!s) WarnOnce("state '" + std::string(name) + "' could not be found");
  return s;
}

// The old state (and a fade's target) are told of their exit on the next update, the new one of its
// enter: behaviours always run inside the animator's update, whoever asked for the switch.
void Animator::Switch(const AnimatorState* state, float time) {
  // An exit is owed only to a state that was told of its enter. A state replaced before its first
  // update gets neither call, so behaviours see the two in pairs here.
  if (currentEntered_) pendingExits_.push_back(current_);
  if (inTransition_ && nextEntered_) pendingExits_.push_back(next_);
  inTransition_ = false;
  current_ = {state, time};
  currentEntered_ = false;
}

void Animator::Fade(const AnimatorState* state, float duration, float time) {
  // A cut needs no second state, and handling it here keeps a zero-length fade from playing two
  // states for a frame.
  if (duration <= 0) {
    Switch(state, time);
    return;
  }
  if (inTransition_) {
    // A fade over a fade: the first one is taken as finished.
    if (currentEntered_) pendingExits_.push_back(current_);
    // The target keeps its time and its entered flag as it becomes the current state, so if its
    // enter is still owed, the next update tells it.
    current_ = next_;
    currentEntered_ = nextEntered_;
  }
  next_ = {state, time};
  nextEntered_ = false;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  inTransition_ = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // The start is a share of the state's length: 0.5 in a state of 4 seconds begins at 2 seconds.
  if (const AnimatorState* s = StateOrWarn(stateName, layer)) Switch(s, normalizedTime * s->length);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  const AnimatorState* s = StateOrWarn(stateName, layer);
  if (!s) return;
  // The fade is measured in lengths of the state being left, the offset in lengths of the new one.
  // Leaving a 2 second state with 0.25 fades over 0.5 seconds; an offset of 0.5 into a 4 second
  // state starts at 2 seconds. With no current state the fade becomes a cut.
  float from = current_.state ? current_.state->length : 0;
  Fade(s, normalizedTransitionDuration * from, normalizedTimeOffset * s->length);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer, float fixedTimeOffset) {
  if (const AnimatorState* s = StateOrWarn(stateName, layer)) Fade(s, fixedDuration, fixedTimeOffset);
}

// The normalized time is not wrapped for looping states: 3 seconds into a 2 second loop reads 1.5,
// one full round and a half. An empty slot gives the default info.
AnimatorStateInfo Animator::Describe(const Playing& p) const {
  AnimatorStateInfo info;
  if (!p.state) return info;
  info.name = p.state->name;
  info.shortNameHash = StringToHash(p.state->name);
  info.fullPathHash = StringToHash("Base Layer." + p.state->name);
  info.length = p.state->length;
  // A state without length (no motion) is over as soon as it starts.
  info.normalizedTime = p.state->length > 0 ? p.time / p.state->length : 1;
  info.speed = p.state->speed;
  info.speedMultiplier = speed;
  info.loop = p.state->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  Sync();
  if (layer != 0) return {};
  return Describe(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  Sync();
  if (layer != 0 || !inTransition_) return {};
  return Describe(next_);
}

bool Animator::IsInTransition(int layer) const {
  Sync();
  return layer == 0 && inTransition_;
}

// All conditions must hold, so an empty list passes. A condition on an unknown parameter fails
// without a warning, and its transition is then never taken.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = params_.find(StringToHash(c.parameter));
    if (it == params_.end()) return false;
    const Param& p = it->second;
    float value = p.type == Type::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::CheckTransitions() {
  // One transition at a time: while a fade runs, nothing else is considered, though Play and
  // CrossFade can still interrupt it.
  if (inTransition_ || !current_.state) return;
  // Transitions from any state are tried first, then the current state's own, each in file order.
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorStateTransition& t : bound_->transitions) {
      bool any = t.from.empty();
      if (any != (pass == 0)) continue;
      if (!any && t.from != current_.state->name) continue;
      if (any && t.to == current_.state->name) continue;  // would restart itself every frame
      // Since the time is not wrapped, an exit time of 0.9 in a 2 second state is met from 1.8
      // seconds on, and stays met in later rounds of a loop.
      if (t.hasExitTime && Describe(current_).normalizedTime < t.exitTime) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // could never wait for anything
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only once the whole transition is taken; one whose other conditions
      // fail leaves them raised for a later frame. Plain bools keep their value.
      for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(StringToHash(c.parameter));
        if (it != params_.end() && it->second.type == Type::Trigger) it->second.b = false;
      }
      Fade(bound_->FindState(t.to), t.duration, 0);
      return;
    }
}

void Animator::Notify(const Playing& p, Phase phase) {
  if (!p.state) return;
  // Described once, so each behaviour gets the same picture of the state even if an earlier one
  // switches the animator.
  AnimatorStateInfo info = Describe(p);
  // A behaviour may change the animator (even its controller): walk a copy of the list.
  std::vector<std::shared_ptr<StateMachineBehaviour>> targets;
  // The shared pointers also keep a behaviour alive through its call if a controller change
  // removes it from the list.
  for (const AttachedBehaviour& b : behaviours_)
    if (b.stateName == p.state->name) targets.push_back(b.behaviour);
  for (const auto& b : targets) {
    switch (phase) {
      case Phase::Enter: b->OnStateEnter(*this, info, 0); break;
      case Phase::Update: b->OnStateUpdate(*this, info, 0); break;
      case Phase::Exit: b->OnStateExit(*this, info, 0); break;
    }
  }
}

void Animator::UpdateStates(float dt) {
  Sync();
  // Undoes the last frame's IK before anything else. Otherwise each frame would bend the limbs
  // from an already bent pose, and the goals' weights would add up. Runs without a controller too,
  // as IK does not need one.
  RestoreRestPose();
  if (!bound_) return;
  // Checked before time moves, so an exit time reached by this frame's step takes effect next
  // frame, while a switch made here has its enter told in this same update.
  CheckTransitions();
  auto controller = bound_;  // a behaviour that swaps the controller ends this update
  // Taken out of the member first: a behaviour that asks for another switch during these calls
  // adds to a fresh list, which waits for the next update.
  auto exits = std::move(pendingExits_);
  pendingExits_.clear();
  for (const Playing& p : exits) Notify(p, Phase::Exit);
  if (!currentEntered_ && current_.state) {
    // Marked before the call, so that a switch asked for inside the enter sees this state as
    // entered and owes it an exit.
    currentEntered_ = true;
    Notify(current_, Phase::Enter);
  }
  if (inTransition_ && !nextEntered_) {
    nextEntered_ = true;
    Notify(next_, Phase::Enter);
  }
  // Both are compared because assigning the field does not rebind by itself; bound_ changes only
  // once some call has run Sync.
  if (bound_ != controller || runtimeAnimatorController != controller) return;

  // A negative animator speed holds time still instead of running it back. With dt 0.1, speed 2
  // and a state speed of 0.5, the step is 0.2 and the state moves by 0.1.
  float step = std::max(0.0f, dt * speed);
  if (current_.state) current_.time += step * current_.state->speed;
  if (inTransition_) {
    next_.time += step * next_.state->speed;
    // Fades follow the animator's speed but not the states': at speed 2 a fade of 1 second takes
    // half a second of frame time.
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_) {
      // The swap is finished before the exit is told, so a behaviour that queries the animator
      // there already finds the new state as the current one and no transition.
      Playing left = current_;
      current_ = next_;
      currentEntered_ = true;
      inTransition_ = false;
      Notify(left, Phase::Exit);
    }
  }
  // The exit call may have rebound the animator; its states then belong to another controller
  // whose enter has not been told yet.
  if (bound_ != controller) return;
  Notify(current_, Phase::Update);
  if (inTransition_) Notify(next_, Phase::Update);
}

// The state name is not checked: a behaviour for a name the controller lacks stays attached and is
// not called. A null behaviour is ignored.
void Animator::AddStateBehaviour(std::string stateName, std::shared_ptr<StateMachineBehaviour> behaviour) {
  if (behaviour) behaviours_.push_back({std::move(stateName), std::move(behaviour), false});
}

// ---- [rig] ----------------------------------------------------------------------------------

bool Animator::isHuman() const {
  const Avatar* a = avatar ? avatar.get() : Avatar::Humanoid().get();
  return a->isHuman;
}

// Concerns the bones only; states and parameters go on as they were. Bones are looked up again
// when next needed.
void Animator::Rebind() { ResetBones(); }

void Animator::ResetBones() const {
  // Must come before the records are cleared, or the next lookup would take a pose bent by IK for
  // the rest pose.
  RestoreRestPose();
  rest_.clear();
  bones_ = {};
}

Transform* Animator::Bone(HumanBodyBones bone) const {
  int slot = static_cast<int>(bone);
  if (slot < 0 || slot >= kHumanBoneSlots) return nullptr;
  // An animator without an avatar uses the standard humanoid bone names. A change of avatar drops
  // the found bones, since the same slot may now name another one.
  std::shared_ptr<Avatar> a = avatar ? avatar : Avatar::Humanoid();
  if (a != boundAvatar_) {
    ResetBones();
    boundAvatar_ = a;
  }
  if (Transform* t = bones_[slot].get()) return t;
  // Looked up again while missing: the model may have been put under the animator since.
  const std::string& name = a->boneNames[slot];
  if (name.empty()) return nullptr;
  Transform* t = FindDescendant(transform(), name);
  if (t) {
    bones_[slot] = t;
    // Recorded once, when the bone is found. From then on each update writes this local pose back,
    // so a rotation that game code gives the bone lasts only until the next update.
    rest_.push_back({t, t->localPosition(), t->localRotation()});
  }
  return t;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const { return Bone(bone); }

// Position and rotation only; scale is left alone. Being local, they can be written in any order
// of parents and children. Destroyed bones are skipped.
void Animator::RestoreRestPose() const {
  for (const RestPose& r : rest_)
    if (Transform* t = r.bone.get()) {
      t->SetLocalPosition(r.localPosition);
      t->SetLocalRotation(r.localRotation);
    }
}

// ---- [IK] -----------------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 p) { goals_[static_cast<int>(goal)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion q) { goals_[static_cast<int>(goal)].rotation = q; }
// Goals and weights stay set from frame to frame; a limb is let go by setting its weights back to
// 0.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
  goals_[static_cast<int>(goal)].positionWeight = Mathf::Clamp01(w);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
  goals_[static_cast<int>(goal)].rotationWeight = Mathf::Clamp01(w);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].rotationWeight; }
void Animator::SetLookAtPosition(Vector3 p) { lookAtPosition_ = p; }
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  lookAtWeight_ = Mathf::Clamp01(weight);
  lookAtBody_ = Mathf::Clamp01(bodyWeight);
  lookAtHead_ = Mathf::Clamp01(headWeight);
  lookAtEyes_ = Mathf::Clamp01(eyesWeight);
  lookAtClamp_ = Mathf::Clamp01(clampWeight);
}

namespace {
// A unit vector at right angles to `u`, toward `hint` where it can.
Vector3 Perpendicular(Vector3 u, Vector3 hint) {
  Vector3 w = Vector3::ProjectOnPlane(hint, u);
  // A straight limb has its hint along `u` and leaves nothing to project, so the world's up
  // decides the bend. If the limb is vertical as well, right does; it cannot be parallel too.
  if (w.sqrMagnitude() < 1e-10f) w = Vector3::ProjectOnPlane(Vector3::up(), u);
  if (w.sqrMagnitude() < 1e-10f) w = Vector3::ProjectOnPlane(Vector3::right(), u);
  return w.normalized();
}
}  // namespace

// Two-bone reach: bend the middle joint until the limb spans the distance to the target, then swing
// the whole limb from its root onto the target. The bend stays in the limb's current plane.
void Animator::SolveLimb(AvatarIKGoal goalId, HumanBodyBones upperId, HumanBodyBones lowerId, HumanBodyBones endId) {
  const Goal& goal = goals_[static_cast<int>(goalId)];
  // Returns before any bone is looked up, so limbs that IK does not use get no rest pose and stay
  // free for others to move.
  if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) return;
  Transform* end = Bone(endId);
  if (!end) return;
  Transform* upper = Bone(upperId);
  Transform* lower = Bone(lowerId);
  if (goal.positionWeight > 0) {
    // The weight moves the target, not the result: at 0.5 the limb reaches for the point halfway
    // between its present end and the goal.
    Vector3 target = Vector3::Lerp(end->position(), goal.position, goal.positionWeight);
    // The turns below count on each bone carrying the next. Where the chain is missing or broken,
    // the end bone alone is moved to the target.
    if (upper && lower && end->IsChildOf(lower) && lower->IsChildOf(upper)) {
      Vector3 a = upper->position(), b = lower->position(), c = end->position();
      float lab = (b - a).magnitude(), lbc = (c - b).magnitude();
      if (lab > 1e-6f && lbc > 1e-6f) {
        // Kept just inside what the two bones can form, so the triangle never goes flat. Bones of
        // 0.3 and 0.25 reach from 0.0501 to 0.5499; a target farther away is pointed at but not
        // touched.
        float reach = Mathf::Clamp((target - a).magnitude(), std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
        // The law of cosines for the angle between the bones. Two bones of length 1 with a reach
        // of 1.414 give a cosine of about 0, a right angle at the joint; near full reach it nears
        // 180 degrees.
        float cosB = Mathf::Clamp((lab * lab + lbc * lbc - reach * reach) / (2 * lab * lbc), -1.0f, 1.0f);
        float angleB = std::acos(cosB);  // wanted inner angle at the middle joint
        Vector3 u = (a - b).normalized();
        Vector3 w = Perpendicular(u, c - b);
        Vector3 newBc = u * std::cos(angleB) + w * std::sin(angleB);
        lower->SetRotation(Quaternion::FromToRotation((c - b).normalized(), newBc) * lower->rotation());
        // Read again because turning the lower bone has moved the end; the swing has to start from
        // where it is now.
        Vector3 c2 = end->position();
        upper->SetRotation(Quaternion::FromToRotation(c2 - a, target - a) * upper->rotation());
      }
    } else {
      end->SetPosition(target);
    }
  }
  // Last, because turning the bones above also turns the end bone, which would undo a rotation set
  // earlier.
  if (goal.rotationWeight > 0) end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
}

// Turns the chest (by the body share) and then the head toward the look-at point; the bones' forward
// (+Z) is taken as the way they face. Eyes are not modelled.
void Animator::SolveLookAt() {
  if (lookAtWeight_ <= 0) return;
  Transform* head = Bone(HumanBodyBones::Head);
  if (!head) return;
  // A clamp of 0 allows the full 180 degrees, 0.5 allows 90, and 1 allows no turn at all.
  float maxAngle = (1 - lookAtClamp_) * 180;
  auto turn = [&](Transform* bone, float share) {
    if (!bone || share <= 0) return;
    // Measured from the head on every call, for the chest as well. The head's own turn thus covers
    // only what the chest's turn has left over.
    Vector3 to = lookAtPosition_ - head->position();
    if (to.sqrMagnitude() < 1e-10f) return;
    Vector3 fwd = head->forward();
    Quaternion full = Quaternion::FromToRotation(fwd, to);
    float angle = Quaternion::Angle(Quaternion::identity(), full);
    // Scales the turn down to the allowed angle. With 120 degrees needed and 90 allowed the limit
    // is 0.75, so a share of 1 turns 90 degrees and a share of 0.5 turns 45.
    float limit = angle > maxAngle && angle > 0 ? maxAngle / angle : 1;
    Quaternion part = Quaternion::Slerp(Quaternion::identity(), full, limit * share);
    bone->SetRotation(part * bone->rotation());
  };
  Transform* chest = Bone(HumanBodyBones::Chest);
  // A rig without a chest bone turns at the spine instead.
  if (!chest) chest = Bone(HumanBodyBones::Spine);
  // The chest takes at most half of the turn, and goes first because it carries the head along
  // when the head hangs below it.
  turn(chest, lookAtWeight_ * lookAtBody_ * 0.5f);
  turn(head, lookAtWeight_ * lookAtHead_);
}

// The look-at comes before the hands because turning the chest moves the arms below it; hands
// solved earlier would be pulled off their goals.
void Animator::ApplyIK() {
  SolveLimb(AvatarIKGoal::LeftFoot, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot);
  SolveLimb(AvatarIKGoal::RightFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg,
            HumanBodyBones::RightFoot);
  SolveLookAt();
  SolveLimb(AvatarIKGoal::LeftHand, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand);
  SolveLimb(AvatarIKGoal::RightHand, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm,
            HumanBodyBones::RightHand);
}

// ---- [lifecycle] ----------------------------------------------------------------------------

void Animator::OnEnable() { World::Current().GetSystem<AnimationSystem>().Register(this); }

// States, parameters and owed exits are kept as well, so an animator enabled again goes on from
// where it stopped.
void Animator::OnDisable() {
  // The bones stay where they are: a ragdoll takes over from the last pose.
  World::Current().GetSystem<AnimationSystem>().Unregister(this);
}

}  // namespace engine
