#pragma once
// The machine shown while it transforms: each part slides, turns and grows from its place in the
// ship to its place in the robot (or back) as the model's animator plays "ShipToRobot" or
// "RobotToShip", and the figure (a model's clips) plays its clip of the state's name over the
// state's length. Any other state leaves the parts where they are.
//
// Scene keys: animator (default: the one on this object), parts (list of {"part": transform,
// "ship": pose, "robot": pose}, a pose being {"position", "rotation" (Euler degrees), "scale"},
// local to the part's parent), figure (a ModelAnimation with the clips ShipToRobot and RobotToShip).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class ModelAnimation;
}  // namespace engine

struct PartPose {
  engine::Vector3 position;
  engine::Vector3 rotation;  // Euler degrees
  engine::Vector3 scale = engine::Vector3::one();
  static void Reflect(engine::Reflector<PartPose>& r);
};

struct TransformingPart {
  engine::Ref<engine::Transform> part;
  PartPose ship;
  PartPose robot;
  static void Reflect(engine::Reflector<TransformingPart>& r);
};

class TransformationModel : public engine::Behaviour {
  NAVAL_COMPONENT(TransformationModel, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;
  std::vector<TransformingPart> parts;
  engine::Ref<engine::ModelAnimation> figure;

  // Places every part at `shipToRobot` (0 ship .. 1 robot) of the way between its two poses.
  void Pose(float shipToRobot);

  void Awake() override;
  void LateUpdate() override;
};
