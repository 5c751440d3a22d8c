#pragma once
// What an animator reports about a state it plays (GetCurrentAnimatorStateInfo(0)).
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  std::string name;         // empty: no state (no controller)
  int shortNameHash = 0;    // Animator::StringToHash(name)
  int fullPathHash = 0;     // Animator::StringToHash("Base Layer." + name)
  // Elapsed time over the state's length: reaches 1 after `length` seconds of (scaled) animator time
  // at speed 1; keeps counting past 1 (a looping state's whole part is the number of loops done).
  float normalizedTime = 0;
  float length = 0;         // seconds at speed 1
  float speed = 1;          // the state's own speed
  float speedMultiplier = 1;  // the animator's speed
  bool loop = false;

  // True for the state's own name or its full path "Base Layer.<name>".
  bool IsName(std::string_view stateName) const;
};

}  // namespace engine
