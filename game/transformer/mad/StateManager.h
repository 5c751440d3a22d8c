#pragma once
// The climbing runner's core: builds the character from its model template, keeps it on the
// ground with a five-ray search, probes ahead for climbable walls and obstacles, counts time in
// the air and picks the landing animation, and plants the feet by IK. It moves nothing by
// itself: an owner (MAD::Runner) samples input, fills the move fields, calls Init() once and
// Tick() every frame.
//
// Scene keys (defaults): "modelPrefabs" the model template; "droundDistance" ground ray length
// (0.6); "groundOffset" body origin above the ground point (0); "airTimeThreshhold" seconds in the
// air before a landing animation (0.8); "gravityMultiplier" extra downward force in the air (0);
// "footOffset" foot height above the ground (0); "ignoreLayers" what the ground rays hit
// (everything); "useFootIk", "onLocomotion" (false); "isPlayer" (false).
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace MAD {

class StateManager : public engine::Behaviour {
  NAVAL_COMPONENT(StateManager, engine::Behaviour)

 public:
  enum class CharStates : int32_t { idle = 0, moving = 1, onAir = 2, hold = 3 };

  // A fall this long or longer lands hard ("jumpType" 3), seconds.
  static constexpr float kHardLandingTime = 2.5f;

  engine::Ref<engine::GameObject> modelPrefabs;
  bool inGame = false;
  bool isPlayer = false;
  float droundDistance = 0.6f;
  float groundOffset = 0;
  float distanceTocheck = 1.3f;
  float walkSpeed = 4;
  float runSpeed = 6;
  float jumpForce = 15;
  float airTimeThreshhold = 0.8f;
  float gravityMultiplier = 0;
  float footOffset = 0;

  float horizontal = 0;
  float vertical = 0;
  bool jumpInput = false;
  bool attackInput = false;
  bool autoRun = false;
  bool useFootIk = false;
  bool obsticleForward = false;
  bool groundForward = false;
  float groundAngle = 0;
  bool onCombat = false;

  CharStates curState = CharStates::idle;

  bool onGround = false;
  bool run = false;
  bool walk = false;
  bool onLocomotion = false;
  bool onAngle_MoveDir = false;
  bool jumping = false;
  bool canJump = false;

  engine::Ref<engine::GameObject> activeModel;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> rBody;
  engine::Ref<engine::CapsuleCollider> capCollider;

  engine::Vector3 moveDirection;
  float airTime = 0;
  float momentum = 0;
  bool prevGround = false;

  engine::LayerMask ignoreLayers = engine::LayerMask::Everything();
  engine::LayerMask obsticalLayer = engine::LayerMask::Nothing();
  engine::LayerMask climbLayer = engine::LayerMask::Nothing();

  void Init();
  void Tick();
  void FixedTick() {}

  void OnAnimatorIK(int layer) override;

  // The five-ray ground search; snaps the body onto the ground it finds.
  bool OnGround();
  // After a scaling move: back to idle a second later.
  engine::Routine BackToIdle();

 private:
  void ProbeAhead(engine::Vector3 origin, engine::Vector3 forward, float distance, float extra,
                  engine::LayerMask mask);
  void AirTimeStep();
  void PlaceFoot(engine::HumanBodyBones bone, engine::AvatarIKGoal goal);
};

}  // namespace MAD
