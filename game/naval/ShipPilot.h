#pragma once
// The computer at a hull's helm as the hull sees it: one frame of orders, run by the hull before it
// moves, and the target its missiles fly at when the scene gives the hull none. AIBattleShip is the
// one that answers, so the pilot may drive the hull while the hull reaches it through this alone.
namespace engine {
class Transform;
}

class ShipPilot {
 public:
  // One frame of orders: fills the hull's InputHandler.
  virtual void Tick() = 0;
  // The pilot's target; null while it has none.
  virtual engine::Transform* PilotTarget() const = 0;

 protected:
  ~ShipPilot() = default;
};
