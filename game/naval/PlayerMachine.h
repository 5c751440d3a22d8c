#pragma once
// The player's machine as the sea forms see it: which of its forms is active (the radar follows
// it; a vessel entering play takes over), whether it is a ship, and the crosshair the ship's aim
// shows. The transformer hub (Character) is the one that answers, so the hub may drive the hulls
// while the hulls reach it through this alone.
namespace engine {
class GameObject;
}

class PlayerMachine {
 public:
  // The level scene's machine: the one recorded when it woke, else the first found in the loaded
  // scenes (then recorded). Null without a world or when the scene has none.
  static PlayerMachine* Find();

  virtual engine::GameObject* ActiveForm() const = 0;
  virtual void SetActiveForm(engine::GameObject* form) = 0;
  // The machine's type label says "Ship": a ship's death then ends the player's form.
  virtual bool IsShip() const = 0;
  virtual void ShowCrosshair(bool shown) = 0;

 protected:
  ~PlayerMachine() = default;
  // The machine records itself when it wakes.
  static void Record(PlayerMachine* machine);
};
