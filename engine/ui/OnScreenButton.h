#pragma once
// A HUD button that works like a key: held while a finger is on it, it holds the named input
// button (Input::GetButton / GetButtonDown / GetButtonUp), for controls that game code polls by
// name ("Fire1", "Jump").
//
// Scene keys and defaults: "buttonName" ("Fire1").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class OnScreenButton : public Behaviour, public IPointerHandler {
  NAVAL_COMPONENT(OnScreenButton, Behaviour)

 public:
  std::string buttonName = "Fire1";

  bool isHeld() const { return held_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  bool held_ = false;
};

}  // namespace engine
