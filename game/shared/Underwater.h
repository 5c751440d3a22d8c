#pragma once
// The forms of the player's machine that can be under the sea: each measures its own height
// against the sea surface in Tick(), which it runs regularly.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}

class Underwater : public engine::Behaviour {
  NAVAL_COMPONENT(Underwater, engine::Behaviour)

 public:
  bool underwater = false;   // at or below waterHeight
  float waterHeight = 0;     // world height of the sea surface (scene data)
  engine::Ref<engine::Component> underwaterSphereRenderer;  // authored, not read by the game

  virtual void Tick() = 0;

 protected:
  // Sets `underwater` from a world height.
  void Measure(float height) { underwater = height <= waterHeight; }
};
