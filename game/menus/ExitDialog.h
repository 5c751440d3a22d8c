#pragma once
// The panel that asks whether to leave, showing one promoted item picked at random each time it
// opens; its picture is a button to the item's page. Its confirm and cancel buttons are scene
// content (confirm calls MainMenu.Exit, cancel hides the panel and answers the back key).
//
// Scene keys: "_adsImage" (the picture element), "adsArray" (the promoted items, at least one).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menus/Ads.h"

namespace engine {
class RawImage;
}

class ExitDialog : public engine::Behaviour {
  NAVAL_COMPONENT(ExitDialog, engine::Behaviour)

 public:
  engine::Ref<engine::RawImage> _adsImage;
  std::vector<Ads> adsArray;
  int random = 0;  // index of the item shown

  void OnAdsButtonClick();
  void OnEnable() override;
};
