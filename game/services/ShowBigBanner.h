#pragma once
// Put on a panel that covers the big banner's place: when the panel closes, the big banner comes
// back at the left in the menu layout.
#include "engine/core/Behaviour.h"

class ShowBigBanner : public engine::Behaviour {
  NAVAL_COMPONENT(ShowBigBanner, engine::Behaviour)

 public:
  void OnDisable() override;
};
