/*
 * Builds the robot's pose anew in OnAnimatorMove, in layers. The nodes return to their rest pose,
 * a base of Idle, Walk and Run or of Swim goes on, and aiming, firing, recoil and flinching are
 * blended over it by Lay. WatchTriggers supplies the timing of the short clips by watching other
 * components for changes and restarting a clock for each event. The order of the layers matters,
 * since a later one covers part of what lies below.
 */
#include "game/transformer/RobotClips.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ModelAnimation.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/transformer/Weapon.h"
#include "game/transformer/Weapons.h"
#include "game/transformer/mtp/AnimatorHook.h"
#include "game/transformer/mtp/StatesManager.h"

NAVAL_REFLECT(RobotClips) {
  r.Field("animator", &RobotClips::animator)
      .Field("clips", &RobotClips::clips)
      .Field("walkRate", &RobotClips::walkRate)
      .Field("runRate", &RobotClips::runRate);
}

namespace {

// Wrap(2.5, 2) gives 0.5. A missing clip has length 0, and its clock then stays at 0 instead of
// dividing by zero.
float Wrap(float t, float length) { return length > 0 ? t - length * std::floor(t / length) : 0; }

// Eases `value` toward `target` at `rate` per second.
float Ease(float value, float target, float rate, float dt) {
  // The cap keeps a long frame from overshooting: at rate 10, a dt of 0.02 covers 20% of the gap
  // and a dt of 0.2 or more lands on the target.
  return value + (target - value) * std::min(1.0f, rate * dt);
}

}  // namespace

float RobotClips::Length(const char* clip) const {
  const engine::ModelAnimation* m = clips.get();
  const engine::ModelClip* c = m && m->model ? m->model->FindClip(clip) : nullptr;
  return c ? c->length : 0;
}

void RobotClips::Hold() {
  for (Held& h : held_)
    if (engine::Transform* t = h.node.get()) {
      h.position = t->localPosition();
      h.rotation = t->localRotation();
    }
}

// Sample writes straight to the nodes, so the pose below is saved first and then blended back in.
// At weight 0.7 a node ends 70% of the way to the clip, and one the clip leaves alone stays put
// because both ends are equal. Near-full weights skip the blend and near-zero ones skip the clip.
void RobotClips::Lay(const char* clip, float seconds, float weight) {
  engine::ModelAnimation* m = clips.get();
  if (!m || weight <= 0.001f) return;
  if (weight >= 0.999f) {
    m->Sample(clip, seconds);
    return;
  }
  Hold();
  m->Sample(clip, seconds);
  for (const Held& h : held_)
    if (engine::Transform* t = h.node.get()) {
      t->SetLocalPosition(engine::Vector3::Lerp(h.position, t->localPosition(), weight));
      t->SetLocalRotation(engine::Quaternion::Slerp(h.rotation, t->localRotation(), weight));
    }
}

void RobotClips::WatchTriggers(float dt) {
  // The clocks count up from 99 and an event sets its clock to 0. OnAnimatorMove plays a clip
  // while its clock is below the clip's length, so a missing clip of length 0 is left out.
  fireTime_ += dt, hitTime_ += dt, rightKick_ += dt, leftKick_ += dt;
  if (const auto* hook = GetComponent<MTP::AnimatorHook>()) {
    // Reacts to the change from false to true, so a flag that stays up for several frames counts
    // as one shot.
    if (hook->recoilInit && !wasRecoiling_) {
      fireTime_ = 0;
      const MTP::StatesManager* st = GetComponent<MTP::StatesManager>();
      const bool main = !st || !st->weaponManager.curWeapon || st->weaponManager.curWeapon == st->weaponManager.mainWeapon;
      plasma_ = !main;
    }
    wasRecoiling_ = hook->recoilInit;
  }
  // A shoulder gun fired when its clock started again.
  for (std::size_t i = 0; i < shoulderGuns_.size(); ++i)
    if (const Weapons* gun = shoulderGuns_[i].get()) {
      // A timer falling from 0.9 to 0.02 between frames marks a shot. Guns that are a Weapon kick
      // the left side, other Weapons the right.
      if (gun->timer < gunTimers_[i]) (dynamic_cast<const Weapon*>(gun) ? leftKick_ : rightKick_) = 0;
      gunTimers_[i] = gun->timer;
    }
  if (AllRef* refs = AllRef::instance())
    if (const Health* health = refs->PlayerHealth.get()) {
      const float now = health->CurrentHealth();
      // lastHealth_ starts at -1, so the first reading is not taken for a loss; healing just
      // updates it.
      if (lastHealth_ >= 0 && now < lastHealth_) hitTime_ = 0;
      lastHealth_ = now;
    }
}

void RobotClips::OnAnimatorMove() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!clips) clips = GetComponentInChildren<engine::ModelAnimation>();
  engine::Animator* a = animator.get();
  engine::ModelAnimation* m = clips.get();
  if (!a || !m || !m->model || !a->hasController()) return;
  // Runs once, before any Sample call here, so rest_ records the untouched model. gunTimers_
  // shares its indices with shoulderGuns_ and starts from the current timers, which avoids a false
  // kick on the first frame.
  if (!found_) {
    found_ = true;
    m->Stop();
    for (int i = 0; i < static_cast<int>(m->model->nodes.size()); ++i)
      if (engine::Transform* t = m->transform()->Find(m->model->NodePath(i))) {
        held_.push_back({t, {}, {}});
        rest_.push_back({t, t->localPosition(), t->localRotation()});
      }
    for (Weapons* gun : GetComponentsInChildren<Weapons>(true)) {
      shoulderGuns_.emplace_back(gun);
      gunTimers_.push_back(gun->timer);
    }
  }
  // Every clip starts from the model as built: the animator puts back only the bones it was asked
  // for, and a clip's last key must not linger on a node the next clip leaves alone.
  for (const Held& r : rest_)
    if (engine::Transform* t = r.node.get()) {
      t->SetLocalPosition(r.position);
      t->SetLocalRotation(r.rotation);
    }
  const float dt = engine::Time::deltaTime();
  WatchTriggers(dt);
  const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  // The state's progress in seconds: 0.5 through a 2 second state gives 1.0.
  const float stateTime = state.normalizedTime * state.length;
  // Death returns early, so no aim, recoil or flinch is laid over it.
  if (state.IsName("Death")) {
    m->Sample("Death", stateTime);
    return;
  }

  const float amount = engine::Mathf::Clamp01(a->GetFloat("moveAmount"));
  const MTP::StatesManager* st = GetComponent<MTP::StatesManager>();
  const bool running = st && st->states.isRunning;
  idleTime_ = Wrap(idleTime_ + dt, Length("Idle"));
  if (state.IsName("Swim")) {
    // In water the stride clock counts seconds of the Swim clip, and the 0.6 keeps the robot
    // paddling with the stick at rest.
    strideTime_ = Wrap(strideTime_ + dt * (0.6f + amount), Length("Swim"));
    m->Sample("Swim", strideTime_);
  } else {
    runWeight_ = Ease(runWeight_, running && amount > 0.1f ? 1.0f : 0.0f, 6, dt);
    // One stride clock for both gaits, counted in parts of a period so a blend keeps the feet in step.
    const float walk = Length("Walk"), run = Length("Run");
    // Dividing by the clip length turns a clip speed into periods per second. At stride 0.5, a 1.2
    // second Walk is sampled at 0.6 and a 0.8 second Run at 0.4, both halfway through.
    const float rate = amount * engine::Mathf::Lerp(walk > 0 ? walkRate / walk : 0, run > 0 ? runRate / run : 0, runWeight_);
    strideTime_ = Wrap(strideTime_ + dt * rate, 1.0f);
    m->Sample("Idle", idleTime_);
    // The gait reaches full weight at a third of the stick; at 0.2 it has 0.6 and the rest is
    // Idle.
    Lay("Walk", strideTime_ * walk, std::min(1.0f, amount * 3));
    Lay("Run", strideTime_ * run, runWeight_ * std::min(1.0f, amount * 3));
    if (state.IsName("Switch")) Lay("Switch", stateTime, 1);
  }

  aimWeight_ = Ease(aimWeight_, st && st->states.isAiming ? 1.0f : 0.0f, 10, dt);
  // Sampling at the clip's own length holds its end pose, so aimWeight_ alone raises and lowers
  // the arms.
  Lay("Aim", Length("Aim"), aimWeight_);
  // A shot shows at half weight or more even when the robot is not aiming.
  if (fireTime_ < (plasma_ ? Length("FirePlasma") : Length("FireLaser")))
    Lay(plasma_ ? "FirePlasma" : "FireLaser", fireTime_, std::max(aimWeight_, 0.5f));
  if (rightKick_ < Length("RecoilRight")) Lay("RecoilRight", rightKick_, 0.7f);
  if (leftKick_ < Length("RecoilLeft")) Lay("RecoilLeft", leftKick_, 0.7f);
  if (hitTime_ < Length("Hit")) Lay("Hit", hitTime_, 0.8f);
}
