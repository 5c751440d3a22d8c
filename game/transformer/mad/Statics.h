/*
 * Keeps each animator, input and tag spelling in one place, so code that drives the animator
 * passes a ready integer and code that reads input passes the text itself. Nothing here holds
 * state or has to be called first.
 */
#pragma once
// The names the climbing character uses: animator parameters (as hashes, computed once), input
// axes and buttons, and tags. Constants only.
#include <string_view>

#include "engine/anim/Animator.h"

namespace MAD {

// Several names differ only in their first letter and mean different things: `horizontal`,
// `vertical` and `jump` are integer hashes for the animator, while `Horizontal`, `Vertical` and
// `Jump` are text for the input system.
struct Statics {
  // Animator parameters.
  static inline const int horizontal = engine::Animator::StringToHash("horizontal");
  static inline const int vertical = engine::Animator::StringToHash("vertical");
  static inline const int special = engine::Animator::StringToHash("special");
  static inline const int specialType = engine::Animator::StringToHash("specialType");
  static inline const int onLocomotion = engine::Animator::StringToHash("onLocomotion");
  static inline const int jumpType = engine::Animator::StringToHash("jumpType");
  static inline const int jump = engine::Animator::StringToHash("jump");
  static inline const int onAir = engine::Animator::StringToHash("onAir");
  static inline const int mirrorJump = engine::Animator::StringToHash("mirrorJump");
  static inline const int scaling = engine::Animator::StringToHash("scaling");
  static inline const int airTime = engine::Animator::StringToHash("airTime");
  static inline const int attack = engine::Animator::StringToHash("attack");
  static inline const int onCombat = engine::Animator::StringToHash("onCombat");
  static inline const int isDead = engine::Animator::StringToHash("isDead");
  // The member name and the hashed text differ here, so a search for the parameter must use
  // "TriggerReaction"; `interaction` below likewise hashes "interact".
  static inline const int hitReaction = engine::Animator::StringToHash("TriggerReaction");
  static inline const int interaction = engine::Animator::StringToHash("interact");
  static inline const int hasHammer = engine::Animator::StringToHash("hasHammer");
  static inline const int footSteps = engine::Animator::StringToHash("footSteps");

  // Input names.
  static constexpr std::string_view Horizontal = "Horizontal";
  static constexpr std::string_view Vertical = "Vertical";
  static constexpr std::string_view Jump = "Jump";
  static constexpr std::string_view attackInput = "Fire1";
  static constexpr std::string_view interactInput = "Fire2";

  // Tags.
  static constexpr std::string_view player = "Player";
  static constexpr std::string_view enemy = "Enemy";

  // Special moves, by the "specialType" the animator reads.
  enum class AnimSpecials : int32_t { run = 10, runToStop = 11, jump_idle = 21, runJump = 22 };
  // The enum is scoped and does not convert to int by itself, so this cast supplies the number to
  // write: runToStop gives 11, runJump gives 22.
  static int GetSpecialType(AnimSpecials i) { return static_cast<int>(i); }
};

}  // namespace MAD
