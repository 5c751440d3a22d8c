#pragma once
// The road levels of mode 1 are driven in a vehicle picked by level number (2 bus, 4 limousine,
// 6 car, 8 bus); other levels keep the player's machine. Runs when the scene is created, so the
// level manager's spawn step already places the vehicle.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class MiniMap;
class VehicleFollowCamera;
}  // namespace engine

class SetVehical : public engine::Behaviour {
  NAVAL_COMPONENT(SetVehical, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> Car;
  engine::Ref<engine::GameObject> Bus;
  engine::Ref<engine::GameObject> Limo;
  engine::Ref<engine::VehicleFollowCamera> vehicleCamera;  // follows the picked vehicle
  engine::Ref<engine::MiniMap> miniMap;                    // centred on the picked vehicle

  // The vehicle of the level, or null for a level without one.
  engine::GameObject* VehicleFor(int level) const;
  // Activates the level's vehicle and makes it the level manager's PlayerMain and the target of
  // the vehicle camera and the mini map.
  void Awake() override;
};
